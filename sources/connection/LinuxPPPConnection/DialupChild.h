// The dial-up program as a child process. It is started from an argument
// vector with only descriptors 0-2: standard input reads the given input
// (pppd's password) and then end of file, one output stream goes to a pipe
// the job reads. A watcher thread notes the child's end without reaping it,
// so until Reap the child's id cannot be given to another process, and a
// signal is sent only in that time.
#pragma once

#include "connection/LinuxPPPConnection/DialupPrograms.h"
#include "connection/WaitProcess.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <string>

namespace Connection {

class DialupChild
{
public:
    // `programs` names sudo for the signals of a child started through it.
    DialupChild(const DialupPrograms& programs, bool throughSudo);
    // A child still running is killed, then reaped.
    ~DialupChild();

    // Starts the command; its stream `outputStream` (1 or 2) goes to the pipe
    // of OutputFd(), the other one stays the caller's. False, nothing
    // started, when a pipe or the fork fails or the input is too long for a
    // pipe. A program that cannot be executed ends the child at once with
    // the status 126. One start per object.
    bool Start(const DialupCommand& command, int outputStream, const std::string& input);

    int Pid() const { return m_nPid; }
    int OutputFd() const { return m_nOutput; }
    // True once the started child has ended (it may not be reaped yet).
    bool HasEnded() const;
    // Waits at most `milliseconds` for the end.
    bool WaitEnded(unsigned int milliseconds) const;
    // One byte of output: 1 read, 0 nothing within `microseconds`, -1 end
    // of stream or error.
    int ReadByte(unsigned char& byte, int microseconds);

    // Sends `signal`: directly, or "sudo -n kill -<signal> <pid>" for a child
    // started through sudo. Only while the child is unreaped; false before
    // the start, after Reap, or when the signal could not be sent.
    bool Signal(int signal);
    // After the end: reaps the child and closes the pipe. No signal is sent
    // afterwards.
    void Reap();

    DialupChild(const DialupChild&) = delete;
    DialupChild& operator=(const DialupChild&) = delete;

private:
    DialupPrograms m_Programs;
    bool m_bThroughSudo;
    int m_nPid = 0;
    int m_nOutput = -1;
    int m_nOutputWrite = -1;  // kept open: the end is learned from the watcher
    bool m_bReaped = false;
    mutable Toolkit::Mutex m_Lock;
    Toolkit::smart_ptr<WaitProcess> m_pWatcher;
};

// Runs a short command (no output kept) and waits at most `milliseconds`
// for it; its exit status, -1 when it could not run or took longer (it is
// then killed).
int RunDialupHelper(const DialupCommand& command, unsigned int milliseconds);

} // namespace Connection
