#include "UI/plugins/wifi3gconnect/ConnectionOperation.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/MainState.h"
#include "UI/plugins/wifi3gconnect/Support.h"

#include "preferences/AppPreferences.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "voravezivazo/VoravEzivazoManager.h"
#include "wifi/ConnectionProfilesManager.h"

namespace Wifi3GConnect {

namespace {

Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> StrategyManager()
{
    return Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
}

} // namespace

const TString<char> NetworkConnectionOperation::c_strNetworkConnectionHive = "wifi3g.net.cnx.success";

ConnectionOperation::ConnectionOperation() : Toolkit::BackgroundOperation(0) {}

void ConnectionOperation::DoOperation()
{
    Toolkit::Guarded("the mobile connection", [] {
        KX_LOG_INFO("WIFI3G begin 3G connection");
        Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = StrategyManager();
        if (!manager)
            return;
        const VoravEzivazo::ConnectionError error = manager->Connect();
        // Interrupted: a disconnection stopped it; the panel says so.
        if (error == VoravEzivazo::NoError || error == VoravEzivazo::Interrupted)
            return;
        // The report sets the error screen's texts, which the GUI thread
        // reads: set here, they raced a screen still showing them.
        if (MainControllerPtr controller = CurrentMainController())
            RunOnGuiThread("the mobile connection's failure", [controller, error] { controller->Connection3GFailed(error); });
    });
}

NetworkConnectionOperation::NetworkConnectionOperation(VoravEzivazo::NetworkPtr network)
    : Toolkit::BackgroundOperation(0), m_pNetwork(network)
{
}

void NetworkConnectionOperation::DoOperation()
{
    VoravEzivazo::ConnectionError result = VoravEzivazo::GeneralFailure;
    Toolkit::Guarded("the Wi-Fi connection", [&] { result = Run(); });
    Toolkit::Guarded("the end of the Wi-Fi connection", [&] {
        if (MainControllerPtr controller = CurrentMainController())
            controller->ConnectionWifiEnded(m_pNetwork, result);
    });
}

VoravEzivazo::ConnectionError NetworkConnectionOperation::Run()
{
    VoravEzivazo::ConnectionError result = VoravEzivazo::GeneralFailure;
    if (!m_pNetwork)
        return result;
    const TString<wchar_t> name = m_pNetwork->GetName();
    KX_LOG_INFO("WIFI3G NetworkConnectionOperation begin connection of network[" << name << "]");
    if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = StrategyManager())
        result = manager->Connect(m_pNetwork);

    const TString<char> entry = Toolkit::UTF8::ToUTF8(name);
    Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open(c_strNetworkConnectionHive);
    bool connectedBefore = false;
    if (hive)
        connectedBefore = hive->ContainsKey(entry);
    else
        KX_LOG_INFO("WIFI3G NetworkConnectionOperation unable to open preferences dictionnary ["
                    << c_strNetworkConnectionHive << "]");
    if (connectedBefore)
        return result;
    if (result == VoravEzivazo::NoError) {
        if (hive)
            hive->Set(entry, true);
        return result;
    }
    KX_LOG_INFO("WIFI3G NetworkConnectionOperation error connecting, deleting profile");
    Wifi::ConnectionProfilesManagerPtr profiles = Toolkit::Instance<Wifi::ConnectionProfilesManager>();
    if (!profiles)
        return result;
    Wifi::ConnectionProfilesManager::ProfileList list;
    profiles->GetProfiles(name, list);
    if (!list.empty() && list.front() && !list.front()->IsHidden() && !list.front()->IsBuiltIn())
        profiles->DeleteProfile(name);
    return result;
}

DisconnectionOperation::DisconnectionOperation() : Toolkit::BackgroundOperation(0) {}

void DisconnectionOperation::DoOperation()
{
    Toolkit::Guarded("the disconnection", [] {
        KX_LOG_INFO("WIFI3G end 3G connection");
        if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = StrategyManager())
            manager->Disconnect();
    });
}

} // namespace Wifi3GConnect
