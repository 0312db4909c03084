#include "connection/LinuxPPPConnection/DialupSession.h"

#include "connection/LinuxPPPConnection/InterfaceCounters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <csignal>
#include <unistd.h>

namespace Connection {

DialupSession::DialupSession(Kind kind, const DialupPrograms& programs, bool useSudo)
    : m_Kind(kind), m_Programs(programs), m_bUseSudo(useSudo)
{
    m_Timing.pauseMs = kind == Kind::Pppd ? 300 : 100;
}

bool DialupSession::Start(const DialupCommand& command, const std::string& input)
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_pChild)
        return false;
    std::unique_ptr<DialupChild> child(new DialupChild(m_Programs, m_bUseSudo));
    // pppd's standard error (sudo's words, pppd's option errors) is read
    // with its output; wvdial's output is its standard error.
    if (!child->Start(command, m_Kind == Kind::Pppd ? STDOUT_FILENO : STDERR_FILENO, input, m_Kind == Kind::Pppd)) {
        m_nStartError = child->StartError();
        return false;
    }
    m_pChild = std::move(child);
    return true;
}

int DialupSession::Pid() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_pChild ? m_pChild->Pid() : 0;
}

int DialupSession::ProgramPid() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_pChild ? m_pChild->ProgramPid() : 0;
}

void DialupSession::ReadInput(const std::string& line, const Hooks& hooks, bool& ownEnd)
{
    // Told once, at the end, when it is sudo's refusal indeed.
    if (m_bUseSudo && m_SudoWords.empty() && (IsSudoRefusal(line) || IsSudoProgramMissing(line))) {
        m_SudoWords = line;
        m_bSudoFoundNoProgram = IsSudoProgramMissing(line);
        return;
    }
    // The program's and its chat's messages, kept for whoever reads the log.
    KX_LOG_INFO("Dial-up: " << line.c_str());
    if (m_Kind == Kind::Wvdial && WvdialPppdExitStatus(line) >= 0)
        m_nWvdialPppdStatus = WvdialPppdExitStatus(line);
    if (hooks.cancelRequested()) {
        hooks.report(c_uStatusDisconnecting);
        return;
    }
    ConnectionStatus status = c_uStatusNone;
    if (m_Kind == Kind::Pppd) {
        status = m_PppPatterns.Classify(line, m_Interface);
    } else {
        bool goOn = true;
        status = m_WvdialPatterns.Classify(line, goOn);
    }
    if (status == c_uStatusNone)
        return;
    if (status == c_uStatusDisconnecting)
        ownEnd = true;
    hooks.report(status);
}

bool DialupSession::Run(const Hooks& hooks)
{
    DialupChild* child = nullptr;
    {
        Toolkit::MutexLocker lock(m_Lock);
        child = m_pChild.get();
    }
    if (!child)
        return true;
    std::function<bool(const std::string&)> hasAddress = hooks.hasAddress;
    if (!hasAddress)
        hasAddress = InterfaceHasAddress;

    DialupLineReader reader(m_Kind == Kind::Pppd);
    ConnectionStatus copy = hooks.storedStatus();
    bool reportedDisconnecting = false;
    bool ownEnd = false;
    while (!child->HasEnded() && copy != c_uStatusEnded && copy <= 9) {
        if (hooks.report(m_Kind == Kind::Pppd ? c_uStatusNone : copy)) {
            // Asked to stop, maybe before the cancel could say so itself
            // (it finds the program gone then): the run says it.
            if (!reportedDisconnecting)
                hooks.report(c_uStatusDisconnecting);
            break;
        }
        unsigned char byte = 0;
        if (child->ReadByte(byte, 50) == 1) {
            if (reader.Feed(byte)) {
                ReadInput(reader.Line(), hooks, ownEnd);
                copy = hooks.storedStatus();
            }
            continue;
        }
        Toolkit::Thread::Sleep(m_Timing.pauseMs);
        // Known early, the program can be stopped even if sudo goes first.
        child->FindProgram();
        copy = hooks.storedStatus();
        if (m_Kind == Kind::Pppd && copy == c_uStatusAuthenticating && hasAddress(m_Interface)) {
            hooks.report(c_uStatusConnected);
            copy = c_uStatusConnected;
        }
        if (hooks.cancelRequested() && !reportedDisconnecting) {
            hooks.report(c_uStatusDisconnecting);
            reportedDisconnecting = true;
        }
    }
    // Nobody asked for this end: the program's own reason tells its cause.
    const bool ownAccord = child->HasEnded() && !hooks.cancelRequested();
    // A child that ended on its own may have printed its last lines (the
    // reason of a failure among them) after the last pass: they still count.
    if (child->HasEnded()) {
        unsigned char byte = 0;
        while (!IsFinalStatus(hooks.storedStatus()) && child->ReadByte(byte, 0) == 1) {
            if (reader.Feed(byte))
                ReadInput(reader.Line(), hooks, ownEnd);
        }
    }
    const bool gone = EndChild(ownEnd);
    if (RefusedBySudo(*child))
        hooks.report(c_uStatusNeedAdminCredentials);
    else if (ownAccord)
        m_Cause = CauseOfEnd(*child);
    return gone;
}

ConnectionCause DialupSession::CauseOfEnd(const DialupChild& child) const
{
    const char* program = m_Kind == Kind::Pppd ? "pppd" : "wvdial";
    if (!m_SudoWords.empty() && m_bSudoFoundNoProgram && child.ProgramPid() == 0) {
        KX_LOG_ERROR("sudo could not start " << program << " (install the package "
                                             << (m_Kind == Kind::Pppd ? "ppp" : "wvdial") << "): "
                                             << m_SudoWords.c_str());
        return c_uCauseProgramMissing;
    }
    // wvdial tells how its pppd ended; its own status says nothing more.
    const int status = m_Kind == Kind::Pppd ? child.ExitStatus() : m_nWvdialPppdStatus;
    if (status < 0)
        return c_uCauseNone;
    const ProgramEnd end = PppdExitCause(status);
    if (end.cause == c_uCauseNone)
        return c_uCauseNone;
    // Its own words are the "Dial-up:" lines just before.
    KX_LOG_ERROR((m_Kind == Kind::Pppd ? "pppd" : "wvdial's pppd") << " ended with status " << status << ": "
                                                                    << end.reason);
    return end.cause;
}

bool DialupSession::RefusedBySudo(const DialupChild& child) const
{
    if (m_SudoWords.empty() || m_bSudoFoundNoProgram)
        return false;
    const char* program = m_Kind == Kind::Pppd ? "pppd" : "wvdial";
    // Status 1 before the program ran: sudo's own end, not the program's.
    if (child.ExitStatus() != 1 || child.ProgramPid() != 0) {
        KX_LOG_INFO("Dial-up: " << m_SudoWords.c_str());
        return false;
    }
    KX_LOG_ERROR("sudo refused to start " << program << " (the connection needs a sudo rule that lets this user run "
                                          << program << " without a password): " << m_SudoWords.c_str());
    return true;
}

bool DialupSession::EndChild(bool ownEnd)
{
    DialupChild* child = m_pChild.get();
    // Through sudo the program is looked for before anything else: sudo
    // may end first and leave it running.
    child->FindProgram();
    // A child that announced its own end is given time to finish; any other
    // that still runs is stopped now, whatever status the loop ended on.
    if (!child->IsGone() && !(ownEnd && child->WaitGone(m_Timing.ownEndGraceMs)))
        child->Signal(SIGTERM);
    bool gone = true;
    if (!child->WaitGone(m_Timing.endWaitMs)) {
        KX_LOG_ERROR("Dial-up program " << child->ProgramPid() << " did not end on its signal, killing it");
        child->Kill();
        gone = child->WaitGone(m_Timing.endWaitMs);
        if (!gone)
            KX_LOG_ERROR("Dial-up program " << child->ProgramPid()
                                            << " still runs after SIGKILL; given up, the connection is ended");
    }
    // Reaped under the lock that Cancel takes: from here on nothing is
    // signalled. A child that still runs is left (its id stays reserved).
    Toolkit::MutexLocker lock(m_Lock);
    child->Reap();
    return gone;
}

bool DialupSession::Cancel(const std::function<bool(ConnectionStatus)>& report)
{
    Toolkit::MutexLocker lock(m_Lock);
    const bool running = m_pChild && !m_pChild->IsGone();
    if (!running)
        return false;
    // Told before the signal and under the lock the run's reap takes, so
    // the run's end (8) always comes after it (told later, it was the
    // job's last status).
    if (report)
        report(c_uStatusDisconnecting);
    // The program may end between the look and the signal (the run's own
    // end, seeing the cancel request first, signals it too): it was
    // running all the same, and is on its way out.
    m_pChild->Signal(m_Kind == Kind::Pppd ? SIGTERM : SIGINT);
    return true;
}

} // namespace Connection
