#include "connection/LinuxPPPConnection/PppConnectionRun.h"

#include "connection/LinuxPPPConnection/DialupPlan.h"
#include "connection/LinuxPPPConnection/WvdialConfig.h"
#include "toolkit/ILogger.h"

namespace Connection {

void RunPppConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                      const ConnectionProfile& profile, const TString<wchar_t>& port, ComCore::ATProtocol& at,
                      ComCore::DialupProtocol& dialup, DialupSession& session,
                      const DialupPrograms& programs, bool useSudo)
{
    if (hooks.report(c_uStatusStarted)) {
        hooks.report(c_uStatusEnded);
        return;
    }
    // Everything checked before the modem or a program sees any of it.
    DialupPlan plan;
    if (!MakeDialupPlan(parameters, profile, port, true, plan)) {
        hooks.report(c_uStatusFailedInitializing);
        return;
    }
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
    if (!session.Start(PppdCommand(programs, useSudo, arguments), plan.values.password)) {
        KX_LOG_ERROR("Unable to fork");
        hooks.report(c_uStatusEnded);
        dialup.Close();
        return;
    }
    session.Run(hooks);
    hooks.report(c_uStatusEnded);
    // Back to AT use before the channel's after-job step.
    dialup.Close();
}

void RunWvdialConnection(const DialupSession::Hooks& hooks, const Devices::Parameters& parameters,
                         const ConnectionProfile& profile, const TString<wchar_t>& port, const std::string& folder,
                         ComCore::DialupProtocol& dialup, DialupSession& session, const DialupPrograms& programs,
                         bool useSudo)
{
    if (hooks.report(c_uStatusStarted)) {
        hooks.report(c_uStatusEnded);
        return;
    }
    DialupPlan plan;
    if (!MakeDialupPlan(parameters, profile, port, false, plan)) {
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
    if (!session.Start(WvdialCommand(programs, useSudo, file.Path()), std::string())) {
        KX_LOG_ERROR("Unable to fork");
        hooks.report(c_uStatusEnded);
        dialup.Close();
        return;
    }
    session.Run(hooks);
    hooks.report(c_uStatusEnded);
    dialup.Close();
}

} // namespace Connection
