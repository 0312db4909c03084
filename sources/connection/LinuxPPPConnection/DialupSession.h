// One dial-up child's run once the port is handed over: the output loop
// that turns its lines into statuses, and its end. The PPP job (pppd's
// standard output, a report of 0 on each pass, 300 ms pauses, connected
// once the interface has an address) and the wvdial job (wvdial's standard
// error, the status re-sent on each pass, 100 ms pauses) share it; the job
// supplies its reports through the hooks.
//
// Ending: a program still running when the loop ends is signalled
// (SIGTERM) unless it announced its own end ("Connection terminated",
// "Disconnecting") and ends within a grace period. Through sudo the signals
// go to the program itself, and the run ends only once it is gone too. Every
// wait is bounded: SIGTERM, `endWaitMs`, SIGKILL (the program and what runs
// below it), `endWaitMs`, then the run gives up, logged, and ends all the
// same. The child is reaped only after its end, so Cancel never signals a
// process the system may have given its id to.
//
// A sudo that refuses to start the program (no rule without a password)
// ends at once with status 1 and its reason on its standard error, which
// the run reads with the program's output: the run then reports 14 and
// logs sudo's words, so the failure is not taken for one of the dialling.
//
// A program that ended by itself, nobody having asked, says why: pppd in
// its exit status, wvdial in its line on its pppd's end, sudo in its words
// when it found no program. The run keeps that as the end's cause and
// logs it once; the job reports it beside its last status.
#pragma once

#include "connection/ConnectionTypes.h"
#include "connection/LinuxPPPConnection/DialupChild.h"
#include "connection/LinuxPPPConnection/DialupOutput.h"
#include "toolkit/core/Mutex.h"

#include <functional>
#include <memory>
#include <string>

namespace Connection {

class DialupSession
{
public:
    enum class Kind
    {
        Pppd,
        Wvdial
    };

    struct Hooks
    {
        // UpdateStatus(n, true): true when the job is asked to stop.
        std::function<bool(ConnectionStatus)> report;
        // The job's cancel request, tested without waiting.
        std::function<bool()> cancelRequested;
        // The job's stored status, read under its status lock.
        std::function<ConnectionStatus()> storedStatus;
        // Whether the interface has an address (PPP only; defaults to
        // InterfaceHasAddress).
        std::function<bool(const std::string&)> hasAddress;
        // Tells the job why it ends, before its last report (may be empty).
        std::function<void(ConnectionCause)> cause;
    };

    struct Timing
    {
        unsigned int pauseMs;
        unsigned int ownEndGraceMs = 5000;  // after the child announced its end
        unsigned int endWaitMs = 10000;     // after SIGTERM, before SIGKILL
    };

    DialupSession(Kind kind, const DialupPrograms& programs, bool useSudo);

    // Starts the child; false, nothing started, when that fails.
    bool Start(const DialupCommand& command, const std::string& input);
    // The output loop, then the end of the child (signalled when needed,
    // waited for within bounds, reaped). Returns once the child is gone:
    // true; false when the run gave up on a program that outlived SIGKILL
    // (sudo refused to kill it) and may still hold the port.
    bool Run(const Hooks& hooks);
    // From any thread: signals the program while it runs (SIGTERM for
    // pppd, SIGINT for wvdial) and reports 7; nothing once it is gone. True
    // when it still ran (signalled, or already on its way out).
    bool Cancel(const std::function<bool(ConnectionStatus)>& report);

    const std::string& InterfaceName() const { return m_Interface; }
    // Once Run returned: why the program ended when nobody asked it to
    // (its exit status; wvdial's line on its pppd; sudo that found no
    // program), logged once; 0 when it was stopped or said nothing.
    ConnectionCause EndCause() const { return m_Cause; }
    // After a failed Start: the errno of the program's exec; 0 when the
    // start failed before it (pipe, fork).
    int StartError() const { return m_nStartError; }
    // The child (sudo, or the program itself), and the program (0 while
    // not known).
    int Pid() const;
    int ProgramPid() const;
    void SetTiming(const Timing& timing) { m_Timing = timing; }

private:
    // One complete line; `ownEnd` set when the child announced its end.
    void ReadInput(const std::string& line, const Hooks& hooks, bool& ownEnd);
    // False when the program still runs after the last bounded wait.
    bool EndChild(bool ownEnd);
    // After the end: true when sudo refused to start the program, logged.
    bool RefusedBySudo(const DialupChild& child) const;
    ConnectionCause CauseOfEnd(const DialupChild& child) const;

    Kind m_Kind;
    Timing m_Timing;
    std::string m_Interface;
    std::string m_SudoWords;  // sudo's refusal, as it wrote it
    bool m_bSudoFoundNoProgram = false;  // those words: no program to start
    int m_nWvdialPppdStatus = -1;
    int m_nStartError = 0;
    ConnectionCause m_Cause = c_uCauseNone;
    PppOutputPatterns m_PppPatterns;
    WvdialOutputPatterns m_WvdialPatterns;
    mutable Toolkit::Mutex m_Lock;
    std::unique_ptr<DialupChild> m_pChild;
    DialupPrograms m_Programs;
    bool m_bUseSudo;
};

} // namespace Connection
