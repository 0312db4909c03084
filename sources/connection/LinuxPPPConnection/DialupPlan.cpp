#include "connection/LinuxPPPConnection/DialupPlan.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

namespace Connection {

bool MakeDialupPlan(const Devices::Parameters& parameters, const ConnectionProfile& profile,
                    const TString<wchar_t>& port, bool needContextCommand, DialupPlan& plan)
{
    const Devices::ConnectionSettings& settings = parameters.GetConnectionSettings();
    plan.context = settings.m_uContext;
    plan.port = Toolkit::UTF8::ToUTF8(port);
    plan.values.apn = Toolkit::UTF8::ToUTF8(profile.GetAPN());
    plan.values.user = Toolkit::UTF8::ToUTF8(profile.GetUser());
    plan.values.password = Toolkit::UTF8::ToUTF8(profile.GetPassword());
    plan.values.dns = Toolkit::UTF8::ToUTF8(profile.GetDns());
    plan.values.secondaryDns = Toolkit::UTF8::ToUTF8(profile.GetSecondaryDns());
    TString<wchar_t> number;
    if (!settings.GetDialNumber(number, plan.context)) {
        KX_LOG_ERROR("No dial number in the model");
        return false;
    }
    plan.values.dialNumber = Toolkit::UTF8::ToUTF8(number);
    plan.values.checkDialNumber = true;
    if (RefusedProfileValue(plan.values))
        return false;
    if (needContextCommand) {
        plan.contextCommand = parameters.GetATCmdSettings().GetCommand(Devices::ATCmdId::CGDCONT_S);
        if (plan.contextCommand.IsNull()) {
            KX_LOG_ERROR("No CGDCONT_S command in the model");
            return false;
        }
        plan.contextCommand->SetParam("context", TString<char>(plan.context));
        plan.contextCommand->SetParam("apn", plan.values.apn);
    }
    return true;
}

} // namespace Connection
