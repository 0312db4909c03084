// The dial-up program as a child process. It is started from an argument
// vector with only descriptors 0-2: standard input reads the given input
// (pppd's password) and then end of file, one output stream goes to a pipe
// the job reads.
//
// Through sudo the child is sudo, which forks the program and waits for it
// (with a monitor process in between when it uses a pseudo-terminal). The
// program itself, found below the child by walking the process table, is
// what is signalled, and what must be gone before the run may end: a
// SIGKILL to sudo alone would leave a root pppd holding the link and the
// port.
//
// Ends are events, not polls: each process is watched through a pidfd
// (polled at 10 ms only on kernels without one). The child is reaped only
// after its end, so until Reap its id cannot be given to another process,
// and every wait is bounded.
//
// Threads: the job's thread runs the child; Signal may come from any
// thread (Cancel). The object's lock guards its state.
#pragma once

#include "connection/LinuxPPPConnection/DialupPrograms.h"
#include "connection/LinuxPPPConnection/DialupProcesses.h"
#include "toolkit/core/Mutex.h"

#include <string>
#include <vector>

namespace Connection {

class DialupChild
{
public:
    // `programs` names sudo for the signals of a child started through it.
    DialupChild(const DialupPrograms& programs, bool throughSudo);
    // A child still running is killed; reaped when it ends within a bound
    // (logged otherwise).
    ~DialupChild();

    // Starts the command; its stream `outputStream` (1 or 2) goes to the pipe
    // of OutputFd(), the other one stays the caller's unless `bothStreams`
    // sends it there too. False, nothing started, when a pipe or the fork
    // fails, the input is too long for a pipe, or the program cannot be
    // executed (the child ends then; StartError tells why). One start per
    // object.
    bool Start(const DialupCommand& command, int outputStream, const std::string& input, bool bothStreams = false);

    int Pid() const { return m_nPid; }
    // The dial-up program itself: the child, or the process sudo runs for
    // it (0 while it is not known).
    int ProgramPid() const;
    int OutputFd() const { return m_nOutput; }
    // True once the started child has ended (it may not be reaped yet).
    bool HasEnded() const;
    // Waits at most `milliseconds` for the child's end.
    bool WaitEnded(unsigned int milliseconds) const;
    // True once the child and the program have both ended.
    bool IsGone() const;
    // Waits at most `milliseconds` until IsGone.
    bool WaitGone(unsigned int milliseconds) const;
    // One byte of output: 1 read, 0 nothing within `microseconds`, -1 end
    // of stream or error.
    int ReadByte(unsigned char& byte, int microseconds);

    // Through sudo: looks for the program below the child until it is
    // found; true once it is known.
    bool FindProgram();
    // Sends `signal` to the program (or, while it is not known, to the
    // child): directly, or "sudo -n kill -<signal> <pid>" for a child
    // started through sudo. Only while the child is unreaped and the target
    // runs; false otherwise or when the signal could not be sent.
    bool Signal(int signal);
    // SIGKILL to the program and every process below it (its connect
    // script with chat), the same way. False when nothing could be sent.
    bool Kill();
    // Once the child has ended: reaps it and closes the pipe; no signal is
    // sent afterwards. False, nothing done, while it still runs.
    bool Reap();
    // The errno of the exec that failed in the last Start; 0 otherwise.
    int StartError() const;
    // Once reaped: the status the child exited with; -1 before, and for a
    // child ended by a signal.
    int ExitStatus() const;

    DialupChild(const DialupChild&) = delete;
    DialupChild& operator=(const DialupChild&) = delete;

private:
    bool FindProgramLocked();
    bool SignalPids(int signal, const std::vector<int>& pids);
    bool WaitFor(bool programToo, unsigned int milliseconds) const;

    DialupPrograms m_Programs;
    bool m_bThroughSudo;
    int m_nPid = 0;
    int m_nOutput = -1;
    int m_nOutputWrite = -1;  // kept open: the end is learned from the handle
    bool m_bReaped = false;
    int m_nExitStatus = -1;
    int m_nStartError = 0;
    mutable Toolkit::Mutex m_Lock;
    detail::ProcessHandle m_Child;
    detail::ProcessHandle m_Program;  // through sudo, once found
};

// Runs a short command (no output kept) and waits at most `milliseconds`
// for it; its exit status, -1 when it could not run or took longer (it is
// then killed, and reaped when it ends within a short bound).
int RunDialupHelper(const DialupCommand& command, unsigned int milliseconds);

} // namespace Connection
