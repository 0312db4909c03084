#include "connection/LinuxPPPConnection/PppConnectionRun.h"

#include "connection/LinuxPPPConnection/DialupPlan.h"
#include "connection/LinuxPPPConnection/WvdialConfig.h"
#include "toolkit/core/ILogger.h"

#include <cstring>

namespace Connection {

namespace {

// Reports the start and makes the plan; false when the run ended there
// (stop asked: 8; no plan: 11). Everything is checked before the modem or a
// program sees any of it.
bool Begin(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters, const ConnectionProfile& profile,
           const TString<wchar_t>& port, bool needContextCommand, DialupPlan& plan)
{
    if (hooks.report(c_uStatusStarted)) {
        hooks.report(c_uStatusEnded);
        return false;
    }
    if (!MakeDialupPlan(parameters, profile, port, needContextCommand, plan)) {
        hooks.report(c_uStatusFailedInitializing);
        return false;
    }
    return true;
}

// The Debian package that holds a dial-up program.
std::string PackageOf(const std::string& program)
{
    const std::string name = program.substr(program.rfind('/') + 1);
    return name == "wvdial" || name == "sudo" ? name : "ppp";
}

// The end of a run nobody asked for, told with its cause: the cause
// first, then the status of its stage (8 when there is no cause, which
// the module reads by the stage it came in).
void ReportEnd(const DialupSession::Hooks& hooks, ConnectionCause cause)
{
    if (cause == c_uCauseNone) {
        hooks.report(c_uStatusEnded);
        return;
    }
    if (hooks.cause)
        hooks.cause(cause);
    hooks.report(StatusOfCause(cause));
}

// The child from its start to its end, then its end and the port back to
// AT use (before the channel's after-job step). A program the run gave up
// on may still hold the port: AT commands there would reach its link, so
// the port stays closed to AT use.
void RunChild(const DialupSession::Hooks& hooks, DialupSession& session, const DialupCommand& command,
              const std::string& input, ComCore::DialupProtocol& dialup)
{
    if (!session.Start(command, input)) {
        ConnectionCause cause = c_uCauseNone;
        if (const int error = session.StartError()) {
            KX_LOG_ERROR("Unable to start " << command.program.c_str() << ": " << std::strerror(error)
                                            << " (install the package " << PackageOf(command.program).c_str() << ")");
            cause = c_uCauseProgramMissing;
        } else {
            KX_LOG_ERROR("Unable to fork");
        }
        ReportEnd(hooks, cause);
        dialup.Close();
        return;
    }
    const bool gone = session.Run(hooks);
    ReportEnd(hooks, session.EndCause());
    if (gone)
        dialup.Close();
    else
        KX_LOG_ERROR("The port stays with dial-up program " << session.ProgramPid() << ", closed to AT commands");
}

// A port out of step (the late answer of a command on its way, a message
// body's prompt left open) goes to wvdial only once back in step: its
// commands would meet that answer, or become the body. False when the
// modem does not answer.
bool BackInStepForHandOver(const Devices::Parameters& parameters, ComCore::DialupProtocol& dialup)
{
    const unsigned int c_uWriteMs = 1000;
    ComCore::ATProtocol at(parameters.GetCommunicationSettings().m_pATProtocolConfiguration);
    at.lowerChannel = dialup.lowerChannel;
    return at.GetBackInStep(c_uWriteMs);
}

} // namespace

void RunPppConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                      const ConnectionProfile& profile, const TString<wchar_t>& port, ComCore::ATProtocol& at,
                      ComCore::DialupProtocol& dialup, DialupSession& session,
                      const DialupPrograms& programs, bool useSudo)
{
    DialupPlan plan;
    if (!Begin(hooks, parameters, profile, port, true, plan))
        return;
    if (!at.Open()) {
        KX_LOG_ERROR("Unable to open ATProtocol");
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
    if (!at.SendCommand(*plan.contextCommand)) {
        KX_LOG_ERROR("Unable to send command " << plan.contextCommand->GetLogText().c_str() << " - "
                                               << static_cast<int>(at.error.code) << " - " << at.error.systemError);
        at.Close();
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
    at.Close();
    if (!dialup.Open()) {
        KX_LOG_ERROR("Unable to open DialupProtocol");
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
    if (hooks.report(c_uStatusDialing)) {
        hooks.report(c_uStatusEnded);
        dialup.Close();
        return;
    }
    const std::vector<std::string> arguments =
        BuildPppdArguments(BuildChatScript(plan.values.dialNumber), plan.port, plan.values.user);
    RunChild(hooks, session, PppdCommand(programs, useSudo, arguments), plan.values.password, dialup);
}

void RunWvdialConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                         const ConnectionProfile& profile, const TString<wchar_t>& port, const std::string& folder,
                         ComCore::DialupProtocol& dialup, DialupSession& session, const DialupPrograms& programs,
                         bool useSudo)
{
    DialupPlan plan;
    if (!Begin(hooks, parameters, profile, port, false, plan))
        return;
    if (!BackInStepForHandOver(parameters, dialup)) {
        KX_LOG_ERROR("The modem does not answer since a command ended without its reply: not handed to wvdial");
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
    if (!dialup.Open()) {
        KX_LOG_ERROR("Unable to open DialupProtocol");
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
    // Removed when the run is over, whatever its end.
    WvdialConfigFile file(folder);
    if (!file.Write(BuildWvdialConfig(plan.port, plan.context, plan.values))) {
        hooks.report(c_uStatusFailedInitializing);
        dialup.Close();
        return;
    }
    RunChild(hooks, session, WvdialCommand(programs, useSudo, file.Path()), std::string(), dialup);
}

} // namespace Connection
