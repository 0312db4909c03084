// NetworkManager's signals, turned into the wrapper's events on the worker:
// devices and access points that come and go (a rescan), the wireless
// switch and sleep (drop every network), a device's state (the connection
// job's status) and the active connections' list.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/AccessPointReading.h"
#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

namespace LinuxNMWifi {

namespace {

// NetworkManager's sleep state.
const unsigned int c_uAsleepState = 1;

} // namespace

Wifi::ConnectionStatus DBusApiWrapper::MapDeviceState(unsigned int state)
{
    switch (state) {
    case 4: // prepare
    case 5: // config
    case 7: // IP config
        return Wifi::Associating;
    case 6: // need auth
        return Wifi::Authenticating;
    case 8: // activated
        return Wifi::Connected;
    case 9: // failed
        return Wifi::Error;
    default: // unknown, unmanaged, unavailable, disconnected, or newer
        return Wifi::Disconnected;
    }
}

void DBusApiWrapper::AddInterfaceSignalsListener(const TString<char>& devicePath)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    if (!m_pConnection || GetInterfaceType(devicePath) != c_uWirelessDeviceType ||
        m_deviceProxies.count(devicePath))
        return;
    DBusGProxy* wireless = CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(),
                                       c_szDbusNetworkManagerDeviceWifiInterface);
    DBusGProxy* device = CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(),
                                     c_szDbusNetworkManagerDeviceInterface);
    if (!wireless || !device) {
        DeleteProxy(wireless);
        DeleteProxy(device);
        return;
    }
    auto entry = m_deviceProxies.insert(std::make_pair(devicePath, DeviceProxies{wireless, device})).first;
    void* path = const_cast<char*>(entry->first.c_str());
    dbus_g_proxy_add_signal(wireless, c_szAccessPointAddedSignal, DBUS_TYPE_G_OBJECT_PATH, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(wireless, c_szAccessPointAddedSignal,
                                G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointAdded), m_pConnection, nullptr);
    dbus_g_proxy_add_signal(wireless, c_szAccessPointRemovedSignal, DBUS_TYPE_G_OBJECT_PATH, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(wireless, c_szAccessPointRemovedSignal,
                                G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointRemoved), m_pConnection, nullptr);
    dbus_g_proxy_add_signal(device, c_szStateChangedSignal, G_TYPE_UINT, G_TYPE_UINT, G_TYPE_UINT, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(device, c_szStateChangedSignal, G_CALLBACK(&DBusApiWrapper::OnInterfaceStateChanged),
                                path, nullptr);
}

void DBusApiWrapper::RemoveInterfaceSignalsListener(const TString<char>& devicePath)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    auto entry = m_deviceProxies.find(devicePath);
    if (entry == m_deviceProxies.end())
        return;
    DeviceProxies proxies = entry->second;
    DisconnectHandler(proxies.m_pWirelessProxy, G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointAdded), nullptr);
    DisconnectHandler(proxies.m_pWirelessProxy, G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointRemoved), nullptr);
    DisconnectHandler(proxies.m_pDeviceProxy, G_CALLBACK(&DBusApiWrapper::OnInterfaceStateChanged),
                      const_cast<char*>(entry->first.c_str()));
    DeleteProxy(proxies.m_pWirelessProxy);
    DeleteProxy(proxies.m_pDeviceProxy);
    m_deviceProxies.erase(entry);
}

void DBusApiWrapper::OnDbusDeviceAdded(DBusGProxy*, const char* devicePath, void*)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !devicePath)
        return;
    Toolkit::Guarded("OnDbusDeviceAdded", [&] {
        wrapper->SendRefreshNeeded();
        wrapper->AddInterfaceSignalsListener(devicePath);
    });
}

void DBusApiWrapper::OnDbusDeviceRemoved(DBusGProxy*, const char* devicePath, void*)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !devicePath)
        return;
    Toolkit::Guarded("OnDbusDeviceRemoved", [&] {
        wrapper->SendRefreshNeeded();
        wrapper->RemoveInterfaceSignalsListener(devicePath);
    });
}

void DBusApiWrapper::OnDbusAccessPointAdded(DBusGProxy*, const char*, void*)
{
    if (Ptr wrapper = GetInstance())
        Toolkit::Guarded("OnDbusAccessPointAdded", [&] { wrapper->SendRefreshNeeded(); });
}

void DBusApiWrapper::OnDbusAccessPointRemoved(DBusGProxy*, const char*, void*)
{
    if (Ptr wrapper = GetInstance())
        Toolkit::Guarded("OnDbusAccessPointRemoved", [&] { wrapper->SendRefreshNeeded(); });
}

void DBusApiWrapper::OnInterfaceStateChanged(DBusGProxy*, unsigned int newState, unsigned int oldState,
                                             unsigned int reason, void* devicePath)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !devicePath)
        return;
    const Wifi::ConnectionStatus status = MapDeviceState(newState);
    KX_LOG_INFO(newState << ", " << oldState << ", " << reason << ", " << static_cast<unsigned int>(status));
    const TString<char> path(static_cast<const char*>(devicePath));
    Toolkit::Guarded("OnInterfaceStateChanged", [&] { wrapper->SendConnectionStatusChanged(path, status); });
}

void DBusApiWrapper::OnNetworkManagerPropertiesChanged(DBusGProxy*, GHashTable* properties, void* connection)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !properties)
        return;
    Toolkit::Guarded("OnNetworkManagerPropertiesChanged", [&] {
        std::vector<TString<char>> listed;
        if (MapPaths(properties, c_szActiveConnectionsKey, listed))
            wrapper->TrackActiveConnections(std::set<TString<char>>(listed.begin(), listed.end()),
                                            static_cast<DBusGConnection*>(connection));
        bool enabled;
        if (MapBool(properties, c_szWirelessEnabledKey, enabled)) {
            if (enabled)
                wrapper->SendRefreshNeeded();
            else
                wrapper->SendNetworksDropRequested();
        }
        unsigned int state;
        const GValue* value = MapValue(properties, c_szStateKey);
        if (value && G_VALUE_HOLDS_UINT(value) && (state = g_value_get_uint(value)) == c_uAsleepState)
            wrapper->SendNetworksDropRequested();
    });
}

void DBusApiWrapper::TrackActiveConnections(const std::set<TString<char>>& listed, DBusGConnection* connection)
{
    Toolkit::MutexLocker lock(m_activeConnectionsMutex);
    for (const TString<char>& path : listed) {
        if (m_activeConnectionProxies.count(path))
            continue;
        DBusGProxy* proxy = CreateProxy(connection, c_szDbusNetworkManagerDest, path.c_str(),
                                        c_szDbusNetowrkManagerConnectionActiveInterface);
        // One that cannot be made is tried again at the next change.
        if (!proxy)
            continue;
        auto entry = m_activeConnectionProxies.insert(std::make_pair(path, proxy)).first;
        dbus_g_proxy_add_signal(proxy, c_szPropertiesChangedSignal, PropertiesMapType(), G_TYPE_INVALID);
        dbus_g_proxy_connect_signal(proxy, c_szPropertiesChangedSignal,
                                    G_CALLBACK(&DBusApiWrapper::OnActiveConnectionPropertiesChanged),
                                    const_cast<char*>(entry->first.c_str()), nullptr);
    }
    std::vector<TString<char>> gone;
    for (const auto& entry : m_activeConnectionProxies)
        if (!listed.count(entry.first))
            gone.push_back(entry.first);
    for (const TString<char>& path : gone) {
        auto entry = m_activeConnectionProxies.find(path);
        DisconnectHandler(entry->second, G_CALLBACK(&DBusApiWrapper::OnActiveConnectionPropertiesChanged),
                          const_cast<char*>(entry->first.c_str()));
        SendActiveConnectionStateChanged(path, ActiveConnectionUnknown);
        DeleteProxy(entry->second);
        m_activeConnectionProxies.erase(entry);
    }
}

void DBusApiWrapper::OnActiveConnectionPropertiesChanged(DBusGProxy*, GHashTable* properties, void* path)
{
    Ptr wrapper = GetInstance();
    unsigned int state = 0;
    const GValue* value = MapValue(properties, c_szStateKey);
    if (!wrapper || !path || !value || !G_VALUE_HOLDS_UINT(value))
        return;
    state = g_value_get_uint(value);
    const TString<char> activePath(static_cast<const char*>(path));
    Toolkit::Guarded("OnActiveConnectionPropertiesChanged", [&] {
        wrapper->SendActiveConnectionStateChanged(activePath, static_cast<ActiveConnectionStatus>(state));
    });
}

} // namespace LinuxNMWifi
