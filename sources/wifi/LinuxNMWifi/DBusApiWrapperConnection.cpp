// Activation and deactivation of a network's connection: the settings are
// registered, NetworkManager is asked to activate them on the network's
// device for its access point, and at the end to deactivate the active
// connection, after which the settings are deleted.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/LinuxNMExtendedData.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include "toolkit/core/ILogger.h"

namespace LinuxNMWifi {

namespace {

Toolkit::smart_ptr<LinuxNMExtendedData, Toolkit::smart_ptr_policy> ExtendedData(const Wifi::Network& network)
{
    return network.GetExtendedData().DynamicCast<LinuxNMExtendedData>();
}

TString<char> DevicePath(const Wifi::Network& network)
{
    Wifi::NetworkAdapterPtr adapter = network.GetFirstAdapter();
    const NetworkAdapter* ours = adapter ? dynamic_cast<const NetworkAdapter*>(adapter.get()) : nullptr;
    return ours ? ours->GetDevicePath() : TString<char>();
}

} // namespace

bool DBusApiWrapper::Connect(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
{
    // A registration the settings service refused is over: nothing to wait
    // for.
    if (!RegisterSystemSetting(network, profile))
        return false;
    const TString<char> path = GetRegisteredSystemSetting();
    if (path.empty())
        return false;
    Toolkit::smart_ptr<DBusConnectOperation> job(new DBusConnectOperation(network, path));
    DoOperation(DBusOperationPtr(job));
    if (job->m_bResult)
        return true;
    UnregisterSystemSetting(path);
    return false;
}

bool DBusApiWrapper::DoConnect(const Wifi::Network& network, const TString<char>& settingPath)
{
    auto data = ExtendedData(network);
    if (!data)
        return false;
    data->SetSettingPath(settingPath);
    const TString<char> setting = data->GetSettingPath();
    const TString<char> device = DevicePath(network);
    if (setting.empty() || device.empty())
        return false;
    DBusGProxy* proxy = NetworkManagerProxy();
    if (!proxy)
        return false;
    GError* error = nullptr;
    char* active = nullptr;
    const bool ok = dbus_g_proxy_call(proxy, "ActivateConnection", &error, G_TYPE_STRING,
                                      c_szDbusNetworkManagerSystemSettingsDest, DBUS_TYPE_G_OBJECT_PATH, setting.c_str(),
                                      DBUS_TYPE_G_OBJECT_PATH, device.c_str(), DBUS_TYPE_G_OBJECT_PATH,
                                      data->GetAccessPointPath().c_str(), G_TYPE_INVALID, DBUS_TYPE_G_OBJECT_PATH,
                                      &active, G_TYPE_INVALID) &&
                    active;
    if (ok) {
        data->SetActiveConnectionPath(active);
        KX_LOG_INFO("active connection : " << TString<char>(active) << " on " << network.GetSSID());
        // NetworkManager waits for nobody: the activation may have gone far,
        // or be over, before this answer is read.
        FollowActivation(active, device);
    } else {
        data->SetActiveConnectionPath(TString<char>());
        data->SetSettingPath(TString<char>());
    }
    g_free(active);
    LogError("DoConnect", error);
    DeleteProxy(proxy);
    return ok;
}

bool DBusApiWrapper::Disconnect(const TString<char>& activeConnectionPath)
{
    Toolkit::smart_ptr<DBusDisconnectOperation> job(new DBusDisconnectOperation(activeConnectionPath));
    DoOperation(DBusOperationPtr(job));
    return job->m_bResult;
}

bool DBusApiWrapper::Disconnect(const Wifi::Network& network)
{
    Toolkit::smart_ptr<DBusDisconnectNetworkOperation> job(new DBusDisconnectNetworkOperation(network));
    DoOperation(DBusOperationPtr(job));
    return job->m_bResult;
}

bool DBusApiWrapper::DoDisconnect(const TString<char>& activeConnectionPath)
{
    if (activeConnectionPath.empty())
        return false;
    DBusGProxy* proxy = NetworkManagerProxy();
    if (!proxy)
        return false;
    GError* error = nullptr;
    const bool ok = dbus_g_proxy_call(proxy, "DeactivateConnection", &error, DBUS_TYPE_G_OBJECT_PATH,
                                      activeConnectionPath.c_str(), G_TYPE_INVALID, G_TYPE_INVALID);
    LogError("DoDisconnect", error);
    DeleteProxy(proxy);
    return ok;
}

bool DBusApiWrapper::DoDisconnect(const Wifi::Network& network)
{
    auto data = ExtendedData(network);
    if (!data)
        return false;
    const bool ok = DoDisconnect(data->GetActiveConnectionPath());
    DoUnregisterSystemSetting(data->GetSettingPath());
    data->SetSettingPath(TString<char>());
    return ok;
}

} // namespace LinuxNMWifi
