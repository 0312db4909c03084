// A child process for tests: started from an argument vector (never a
// shell line), with extra environment variables, its output going to a
// file; waited for with a deadline, stopped or killed on demand and killed
// at destruction if still running.
//
// The destructor does not run when the test process itself dies (a crash,
// CTest's kill at the time-out). A child started after
// EndWithThisProcess() runs in a process group of its own, which a
// watchdog process kills as soon as this process is gone, however it
// ended; Kill() ends that whole group. The watchdog is not a child of this
// process (a test counting its children does not see it), and it watches
// whichever thread started the child.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kxtest {

class ChildProcess
{
public:
    ChildProcess() {}
    ~ChildProcess();

    // Starts argv[0] (searched on PATH; again once the previous run ended) with `env` added to this process's
    // environment (an empty value unsets the variable). Standard output
    // and error go to `outputFile` (appended; /dev/null when empty); with
    // `stdinPipe`, standard input is a pipe that CloseStdin() closes.
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
               const std::string& outputFile = std::string(), bool stdinPipe = false);
    // For the next Start: the child (and whatever it starts) ends with
    // this process, in a process group of its own.
    void EndWithThisProcess() { m_bEndWithThisProcess = true; }

    pid_t Pid() const { return m_Pid; }
    bool Running();
    // Waits for the end; true with the wait status in `status` when it came
    // before the deadline.
    bool Wait(int& status, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));
    // The exit code, or -1 when it ended by a signal or not in time.
    int WaitExitCode(std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));
    void Signal(int signal);
    // SIGKILL and reap.
    void Kill();
    void CloseStdin();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

private:
    // The child was reaped: the watchdog forgets its group.
    void Reaped();

    pid_t m_Pid = -1;
    bool m_bEndWithThisProcess = false;
    bool m_bOwnGroup = false;
    int m_nStdin = -1;
    bool m_bReaped = false;
    int m_nStatus = 0;
};

// In a forked test child: makes every later fork of this process fail
// (a process limit of 0; root ignores that limit, so root is given up
// first). False when this machine does not allow it; the child then exits
// 77 and the test skips.
bool ForbidNewProcesses();

// Every process's parent, read from /proc; a process that ends while it is
// read is left out, never an error.
std::map<pid_t, pid_t> ProcessParents();

} // namespace kxtest
