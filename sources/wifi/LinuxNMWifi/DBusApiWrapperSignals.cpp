// NetworkManager's signals, turned into the wrapper's events on the worker:
// devices and access points that come and go (a rescan), the wireless
// switch and sleep (drop every network), a device's state (the connection
// job's status) and the active connections' list.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/AccessPointReading.h"
#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "wifi/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <dbus/dbus-glib-lowlevel.h>

namespace LinuxNMWifi {

namespace {

// NetworkManager's sleep state.
const unsigned int c_uAsleepState = 1;

} // namespace

// A device state learned from a signal and one read by FollowActivation both pass through here, so
// they give the same status. The three working steps fold into one: 4, 5 and 7 give Associating, 6
// gives Authenticating and 8 gives Connected. A number outside the table, such as 3 or 10, counts
// as Disconnected and never as an error.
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

// Subscribes to one device once. Without a connection, for a device that is not wireless or for a
// path already held it does nothing, so callers may pass whatever device they hear of, even twice.
void DBusApiWrapper::AddInterfaceSignalsListener(const TString<char>& devicePath)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    if (!m_pConnection || GetInterfaceType(devicePath) != c_uWirelessDeviceType ||
        m_deviceProxies.count(devicePath))
        return;
    // A proxy speaks for one interface of an object, and the signals needed here live on two:
    // access points on the wireless one, StateChanged on the general device one.
    DBusGProxy* wireless = CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(),
                                       c_szDbusNetworkManagerDeviceWifiInterface);
    DBusGProxy* device = CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(),
                                     c_szDbusNetworkManagerDeviceInterface);
    // Both proxies are kept or neither, so an entry in m_deviceProxies has two usable pointers.
    if (!wireless || !device) {
        DeleteProxy(wireless);
        DeleteProxy(device);
        return;
    }
    // The state handler's user data is the text of the map's own key, not of the devicePath
    // argument, which may go after this call. The key stays in place until its entry is erased, so
    // that handler has to go before the entry does.
    auto entry = m_deviceProxies.insert(std::make_pair(devicePath, DeviceProxies{wireless, device})).first;
    void* path = const_cast<char*>(entry->first.c_str());
    // dbus-glib wants the argument types of a signal declared before a handler is connected to it,
    // and a marshaller registered for those types (see RegisterMarshallers).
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

// Undoes AddInterfaceSignalsListener for one device; an unknown path is ignored.
// DeleteEventsProxies calls this with m_devicesMutex already held and it is locked again here, so
// that mutex has to be recursive.
void DBusApiWrapper::RemoveInterfaceSignalsListener(const TString<char>& devicePath)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    auto entry = m_deviceProxies.find(devicePath);
    if (entry == m_deviceProxies.end())
        return;
    DeviceProxies proxies = entry->second;
    DisconnectHandler(proxies.m_pWirelessProxy, G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointAdded), nullptr);
    DisconnectHandler(proxies.m_pWirelessProxy, G_CALLBACK(&DBusApiWrapper::OnDbusAccessPointRemoved), nullptr);
    // The same key pointer that was given at connection is needed to find this handler, which is
    // why the entry is erased only at the end.
    DisconnectHandler(proxies.m_pDeviceProxy, G_CALLBACK(&DBusApiWrapper::OnInterfaceStateChanged),
                      const_cast<char*>(entry->first.c_str()));
    DeleteProxy(proxies.m_pWirelessProxy);
    DeleteProxy(proxies.m_pDeviceProxy);
    m_deviceProxies.erase(entry);
}

// A refresh is asked for whatever the kind of device; the listener call then leaves out those that
// are not wireless. The wrapper comes from GetInstance and not from the user data, so a signal
// that arrives when there is no wrapper is dropped.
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

// The access point's path is not used: no list is kept here, and one that comes or goes just asks
// for a new reading of the networks.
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

// The signal carries the new state before the old one, and only the new one decides the status. It
// does not name its device: the path is the user data set in AddInterfaceSignalsListener.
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

// The map holds the properties that changed, so a missing key means "as before" and is skipped.
// The three keys are looked at independently: a map that both switches wireless off and reports
// sleep asks for the drop twice.
void DBusApiWrapper::OnNetworkManagerPropertiesChanged(DBusGProxy*, GHashTable* properties, void* connection)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !properties)
        return;
    Toolkit::Guarded("OnNetworkManagerPropertiesChanged", [&] {
        // An empty list and a missing one differ: the empty list is a reading, and ends the listed
        // connections, while without the key MapPaths returns false and nothing is touched.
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
        // The type is tested before the value is taken, because g_value_get_uint is valid only for
        // a value that holds an unsigned int.
        const GValue* value = MapValue(properties, c_szStateKey);
        if (value && G_VALUE_HOLDS_UINT(value) && (state = g_value_get_uint(value)) == c_uAsleepState)
            wrapper->SendNetworksDropRequested();
    });
}

// Brings the followed active connections in line with NetworkManager's list. For example, with A
// held as listed and B held as not yet listed, a list of just C adds C, removes A and keeps B.
// Once a list has named B, it is marked as listed and a later list without it ends it.
void DBusApiWrapper::TrackActiveConnections(const std::set<TString<char>>& listed, DBusGConnection* connection)
{
    Toolkit::MutexLocker lock(m_activeConnectionsMutex);
    for (const TString<char>& path : listed) {
        auto entry = m_activeConnectionProxies.find(path);
        if (entry != m_activeConnectionProxies.end())
            entry->second.listed = true;
        // One that cannot be made is tried again at the next change.
        else
            AddActiveConnectionProxy(path, connection, true);
    }
    // An active connection this plug-in just made may not be listed yet: a
    // list NetworkManager sent before it existed does not end it (a reading
    // of its state tells when it is gone unlisted).
    std::vector<TString<char>> gone;
    // The paths are gathered first because RemoveActiveConnectionProxy erases from the map this
    // loop walks.
    for (const auto& entry : m_activeConnectionProxies)
        if (entry.second.listed && !listed.count(entry.first))
            gone.push_back(entry.first);
    for (const TString<char>& path : gone)
        RemoveActiveConnectionProxy(path);
}

// The caller holds m_activeConnectionsMutex and has checked that the path is not in the map:
// insert would keep an existing entry, and the new proxy would then belong to nobody. The listed
// flag tells whether NetworkManager's list has named the connection yet.
bool DBusApiWrapper::AddActiveConnectionProxy(const TString<char>& path, DBusGConnection* connection, bool listed)
{
    DBusGProxy* proxy = CreateProxy(connection, c_szDbusNetworkManagerDest, path.c_str(),
                                    c_szDbusNetowrkManagerConnectionActiveInterface);
    if (!proxy)
        return false;
    // Each entry gets a new serial, so a path that is used again can be told from its former use.
    // If the entry with serial 3 goes and the path comes back as 4, an answer to a question asked
    // for 3 is ignored in OnActiveStateRead.
    auto entry =
        m_activeConnectionProxies.insert(std::make_pair(path, ActiveConnectionProxy{proxy, listed, ++m_ulActiveConnectionSerial}))
            .first;
    dbus_g_proxy_add_signal(proxy, c_szPropertiesChangedSignal, PropertiesMapType(), G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(proxy, c_szPropertiesChangedSignal,
                                G_CALLBACK(&DBusApiWrapper::OnActiveConnectionPropertiesChanged),
                                const_cast<char*>(entry->first.c_str()), nullptr);
    return true;
}

// The caller holds m_activeConnectionsMutex and passes a path of its own, not the map's key. The
// handler is disconnected first, since its user data is the key that goes with the entry.
void DBusApiWrapper::RemoveActiveConnectionProxy(const TString<char>& path)
{
    auto entry = m_activeConnectionProxies.find(path);
    if (entry == m_activeConnectionProxies.end())
        return;
    DisconnectHandler(entry->second.proxy, G_CALLBACK(&DBusApiWrapper::OnActiveConnectionPropertiesChanged),
                      const_cast<char*>(entry->first.c_str()));
    // No more signals will be heard for this path, so its end is told here, whichever way it came
    // about.
    SendActiveConnectionStateChanged(path, ActiveConnectionUnknown);
    DeleteProxy(entry->second.proxy);
    m_activeConnectionProxies.erase(entry);
}

// Unlike TrackActiveConnections, this also ends the entries that were never listed: it is called
// when their NetworkManager has left the bus.
void DBusApiWrapper::DropActiveConnections()
{
    Toolkit::MutexLocker lock(m_activeConnectionsMutex);
    std::vector<TString<char>> all;
    for (const auto& entry : m_activeConnectionProxies)
        all.push_back(entry.first);
    for (const TString<char>& path : all)
        RemoveActiveConnectionProxy(path);
}

// Follows an activation from the moment its path is known: first the proxy that hears changes,
// then one question each for the present state of the active connection and of its device. Both
// questions are asynchronous, so this returns before the answers come.
void DBusApiWrapper::FollowActivation(const TString<char>& activePath, const TString<char>& devicePath)
{
    unsigned long serial = 0;
    {
        Toolkit::MutexLocker lock(m_activeConnectionsMutex);
        auto entry = m_activeConnectionProxies.find(activePath);
        // A signal may have brought the path in already through TrackActiveConnections; that entry
        // is then used with its own serial. A new one starts as not listed, so that an older list
        // does not end it.
        if (entry == m_activeConnectionProxies.end() && AddActiveConnectionProxy(activePath, m_pConnection, false))
            entry = m_activeConnectionProxies.find(activePath);
        if (entry != m_activeConnectionProxies.end())
            serial = entry->second.serial;
    }
    DBusConnection* connection = m_pConnection ? dbus_g_connection_get_connection(m_pConnection) : nullptr;
    const int timeout = static_cast<int>(Wifi::Delays::Get().callTimeout);
    // The match for its signal went to the bus before these questions:
    // what changes after the answers is heard, what changed before is in
    // them.
    ReadUIntProperty(connection, c_szDbusNetworkManagerDest, activePath.c_str(),
                     c_szDbusNetowrkManagerConnectionActiveInterface, c_szStateKey, timeout,
                     [activePath, serial](const UIntReading& reading) {
                         // The answer comes in a later dispatch, so the callback holds its own
                         // path and serial and looks the wrapper up again; by then it may be gone.
                         if (Ptr wrapper = GetInstance())
                             Toolkit::Guarded("OnActiveStateRead", [&] {
                                 wrapper->OnActiveStateRead(activePath, serial, reading.answered, reading.exists,
                                                            reading.value);
                             });
                     });
    ReadUIntProperty(connection, c_szDbusNetworkManagerDest, devicePath.c_str(), c_szDbusNetworkManagerDeviceInterface,
                     c_szStateKey, timeout, [devicePath](const UIntReading& reading) {
                         if (Ptr wrapper = GetInstance())
                             Toolkit::Guarded("OnDeviceStateRead", [&] {
                                 // For a device, an error and a missing answer are treated alike:
                                 // there is no reading. For the active connection above they are
                                 // passed separately, because there an object that does not exist
                                 // means its end.
                                 wrapper->OnDeviceStateRead(devicePath, reading.answered && reading.exists,
                                                            reading.value);
                             });
                     });
}

// Without an answer nothing is known, so the entry stays and its signals go on deciding.
void DBusApiWrapper::OnActiveStateRead(const TString<char>& path, unsigned long serial, bool answered, bool exists,
                                       unsigned int state)
{
    if (!answered)
        return;
    Toolkit::MutexLocker lock(m_activeConnectionsMutex);
    auto entry = m_activeConnectionProxies.find(path);
    // The entry may have been removed, or removed and made again for another activation, while the
    // question was under way.
    if (entry == m_activeConnectionProxies.end() || entry->second.serial != serial)
        return;
    if (!exists) {
        // Over before NetworkManager ever listed it.
        KX_LOG_INFO(path << " is gone");
        RemoveActiveConnectionProxy(path);
        return;
    }
    KX_LOG_INFO(path << " is in state " << state);
    // 0 is also the state of one whose device has not started yet.
    if (state == ActiveConnectionActivating || state == ActiveConnectionActivated)
        SendActiveConnectionStateChanged(path, static_cast<ActiveConnectionStatus>(state));
}

// The state read is sent just like a signalled change, so a status that a signal has already
// brought may be sent a second time.
void DBusApiWrapper::OnDeviceStateRead(const TString<char>& devicePath, bool read, unsigned int state)
{
    if (!read)
        return;
    const Wifi::ConnectionStatus status = MapDeviceState(state);
    KX_LOG_INFO(devicePath << " is in state " << state << ", " << static_cast<unsigned int>(status));
    SendConnectionStatusChanged(devicePath, status);
}

// Only a change that carries the state matters; others, such as a new default route, are left out.
// Here any number is passed on, 0 included, while OnActiveStateRead lets just two states through.
void DBusApiWrapper::OnActiveConnectionPropertiesChanged(DBusGProxy*, GHashTable* properties, void* path)
{
    Ptr wrapper = GetInstance();
    unsigned int state = 0;
    // MapValue takes a null map, so properties needs no test of its own.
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
