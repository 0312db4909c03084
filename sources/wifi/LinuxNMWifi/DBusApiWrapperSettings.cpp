// Connection settings in NetworkManager's system settings service: a
// connection description registered for a network, its object path learnt
// from the service's "NewConnection", and its deletion when the connection
// ends. The plug-in only ever deletes connections it made itself (their
// uuids are in OwnedConnections), and recognises its new connection by the
// uuid it generated, never by whatever the service announces next.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "wifi/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

namespace LinuxNMWifi {

namespace {

TString<char> SettingsUuid(GHashTable* settings)
{
    return HashText(settings, c_szConnectionSetting, "uuid");
}

} // namespace

bool DBusApiWrapper::RegisterSystemSetting(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
{
    Toolkit::smart_ptr<DBusRegisterSystemSettingOperation> job(new DBusRegisterSystemSettingOperation(network, profile));
    DoOperation(DBusOperationPtr(job));
    return job->m_bResult;
}

void DBusApiWrapper::UnregisterSystemSetting(const TString<char>& path)
{
    DoOperation(DBusOperationPtr(new DBusUnregisterSystemSettingOperation(path)));
}

GHashTable* DBusApiWrapper::GetSettings(DBusGProxy* proxy, const TString<char>& path)
{
    GError* error = nullptr;
    GHashTable* settings = nullptr;
    if (!dbus_g_proxy_call(proxy, "GetSettings", &error, G_TYPE_INVALID, SettingsHashType(), &settings,
                           G_TYPE_INVALID)) {
        KX_LOG_WARNING("Unable to get settings for connection object : " << path);
        settings = nullptr;
    }
    LogError("DoRegisterSystemSetting", error);
    return settings;
}

bool DBusApiWrapper::DoRegisterSystemSetting(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
{
    m_settingRegisteredEvent.Reset();
    if (!profile)
        return false;
    TString<char> id, uuid;
    GHashTable* hash = gnetwork_manager_connection_get_settings(network, profile, id, uuid);
    if (!hash)
        return false;
    RemoveOwnConnections();

    DBusGProxy* proxy = CreateProxy(m_pConnection, c_szDbusNetworkManagerSystemSettingsDest,
                                    c_szDbusNetworkManagerSystemSettingsObject,
                                    c_szDbusNetworkManagerSystemSettingsInterface);
    if (!proxy) {
        g_hash_table_destroy(hash);
        return false;
    }
    // Noted before it exists: a crash from here on leaves a connection (with
    // its key) that the next run finds and removes.
    m_ownConnections.Add(uuid);
    {
        Toolkit::MutexLocker lock(m_registeredSettingMutex);
        m_pendingUuid = uuid;
    }
    GError* error = nullptr;
    const bool added = dbus_g_proxy_call(proxy, "AddConnection", &error, SettingsHashType(), hash, G_TYPE_INVALID,
                                         G_TYPE_INVALID);
    LogError("DoRegisterSystemSetting", error);
    if (!added) {
        Toolkit::MutexLocker lock(m_registeredSettingMutex);
        m_pendingUuid.clear();
        m_ownConnections.Remove(uuid);
    }
    DeleteProxy(proxy);
    g_hash_table_destroy(hash);
    return added;
}

void DBusApiWrapper::RemoveOwnConnections()
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    if (m_ownConnections.All().empty())
        return;
    for (const auto& entry : std::map<TString<char>, DBusGProxy*>(m_connectionProfileProxies)) {
        GHashTable* settings = GetSettings(entry.second, entry.first);
        if (!settings)
            continue;
        const TString<char> uuid = SettingsUuid(settings);
        const TString<char> id = HashText(settings, c_szConnectionSetting, "id");
        g_hash_table_destroy(settings);
        if (uuid.empty() || !m_ownConnections.Contains(uuid))
            continue;
        GError* error = nullptr;
        if (dbus_g_proxy_call(entry.second, c_szDbusNetworkManagerSettingsDeleteMethod, &error, G_TYPE_INVALID,
                              G_TYPE_INVALID)) {
            KX_LOG_INFO("Existing profile : " << entry.first << " : " << id << " deleted");
            m_ownConnections.Remove(uuid);
        } else {
            KX_LOG_WARNING("Existing profile : " << entry.first << " : " << id << " NOT deleted");
        }
        LogError("DoRegisterSystemSetting", error);
    }
}

TString<char> DBusApiWrapper::GetRegisteredSystemSetting()
{
    if (m_settingRegisteredEvent.Wait(Wifi::Delays::Get().registrationWait)) {
        Toolkit::MutexLocker lock(m_registeredSettingMutex);
        return m_registeredSettingPath;
    }
    KX_LOG_ERROR("Profile creation timeout");
    Toolkit::MutexLocker lock(m_registeredSettingMutex);
    // Published after all, it is deleted when it appears.
    if (!m_pendingUuid.empty())
        m_abandonedUuids.insert(m_pendingUuid);
    m_pendingUuid.clear();
    return TString<char>();
}

void DBusApiWrapper::DoUnregisterSystemSetting(const TString<char>& path)
{
    if (path.empty())
        return;
    DBusGProxy* proxy = SettingsConnectionProxy(path);
    if (!proxy)
        return;
    TString<char> uuid;
    if (GHashTable* settings = GetSettings(proxy, path)) {
        uuid = SettingsUuid(settings);
        g_hash_table_destroy(settings);
    }
    // Only a connection known to be ours goes: one whose uuid cannot be
    // read may be anyone's.
    if (uuid.empty() || !m_ownConnections.Contains(uuid)) {
        KX_LOG_WARNING("Not deleting a connection this program did not make, or cannot tell : " << path);
        DeleteProxy(proxy);
        return;
    }
    GError* error = nullptr;
    if (dbus_g_proxy_call(proxy, c_szDbusNetworkManagerSettingsDeleteMethod, &error, G_TYPE_INVALID, G_TYPE_INVALID))
        m_ownConnections.Remove(uuid);
    LogError("DoUnregisterSystemSetting", error);
    DeleteProxy(proxy);
}

void DBusApiWrapper::DeleteSettingsConnection(const TString<char>& path, const TString<char>& uuid)
{
    DBusGProxy* proxy = SettingsConnectionProxy(path);
    if (!proxy)
        return;
    GError* error = nullptr;
    if (dbus_g_proxy_call(proxy, c_szDbusNetworkManagerSettingsDeleteMethod, &error, G_TYPE_INVALID, G_TYPE_INVALID)) {
        KX_LOG_INFO("Late profile : " << path << " deleted");
        m_ownConnections.Remove(uuid);
    }
    LogError("DeleteSettingsConnection", error);
    DeleteProxy(proxy);
}

void DBusApiWrapper::GetConnectionProfilesObjects(std::vector<TString<char>>& out)
{
    out.clear();
    DBusGProxy* proxy = CreateProxy(m_pConnection, c_szDbusNetworkManagerSystemSettingsDest,
                                    c_szDbusNetworkManagerSystemSettingsObject, c_szDbusNetworkManagerSettingsInterface);
    if (!proxy)
        return;
    GError* error = nullptr;
    GPtrArray* paths = nullptr;
    if (dbus_g_proxy_call(proxy, "ListConnections", &error, G_TYPE_INVALID, ObjectPathArrayType(), &paths,
                          G_TYPE_INVALID) &&
        paths) {
        for (guint i = 0; i < paths->len; ++i)
            out.push_back(static_cast<const char*>(g_ptr_array_index(paths, i)));
        g_boxed_free(ObjectPathArrayType(), paths);
    }
    g_clear_error(&error);
    DeleteProxy(proxy);
}

void DBusApiWrapper::AddConnectionProfileSignalsListener(const TString<char>& path)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    if (m_connectionProfileProxies.count(path) || !m_pConnection) {
        KX_LOG_WARNING("Proxy already exist " << path);
        return;
    }
    DBusGProxy* proxy = SettingsConnectionProxy(path);
    if (!proxy) {
        KX_LOG_WARNING("No proxy " << path);
        return;
    }
    auto entry = m_connectionProfileProxies.insert(std::make_pair(path, proxy)).first;
    dbus_g_proxy_add_signal(proxy, c_szConnectionProfileUpdatedSignal, SettingsHashType(), G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(proxy, c_szConnectionProfileUpdatedSignal,
                                G_CALLBACK(&DBusApiWrapper::OnDbusConnectionProfileUpdated),
                                const_cast<char*>(entry->first.c_str()), nullptr);
    dbus_g_proxy_add_signal(proxy, c_szConnectionProfileRemovedSignal, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(proxy, c_szConnectionProfileRemovedSignal,
                                G_CALLBACK(&DBusApiWrapper::OnDbusConnectionProfileRemoved), m_pConnection, nullptr);
}

void DBusApiWrapper::RemoveConnectionProfileSignalsListener(const TString<char>& path)
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    auto entry = m_connectionProfileProxies.find(path);
    if (entry == m_connectionProfileProxies.end()) {
        KX_LOG_WARNING("Proxy does not exist " << path);
        return;
    }
    DisconnectHandler(entry->second, G_CALLBACK(&DBusApiWrapper::OnDbusConnectionProfileUpdated),
                      const_cast<char*>(entry->first.c_str()));
    DisconnectHandler(entry->second, G_CALLBACK(&DBusApiWrapper::OnDbusConnectionProfileRemoved), m_pConnection);
    DeleteProxy(entry->second);
    m_connectionProfileProxies.erase(entry);
}

void DBusApiWrapper::OnSettingsConnectionSeen(const TString<char>& path, GHashTable* settings)
{
    // Under m_registeredSettingMutex.
    const TString<char> uuid = SettingsUuid(settings);
    if (uuid.empty())
        return;
    if (uuid == m_pendingUuid) {
        m_registeredSettingPath = path;
        m_pendingUuid.clear();
        m_settingRegisteredEvent.Signal();
    } else if (m_abandonedUuids.erase(uuid)) {
        DeleteSettingsConnection(path, uuid);
    }
}

bool DBusApiWrapper::IsOwnRegistration(const TString<char>& path, GHashTable* settings)
{
    return !m_pendingUuid.empty() && SettingsUuid(settings) == m_pendingUuid;
}

void DBusApiWrapper::OnDbusNetworkManagerSettingsNewConnection(DBusGProxy*, const char* path, void*)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !path)
        return;
    Toolkit::Guarded("OnDbusNetworkManagerSettingsNewConnection", [&] {
        Toolkit::MutexLocker lock(wrapper->m_registeredSettingMutex);
        wrapper->AddConnectionProfileSignalsListener(path);
        if (wrapper->m_pendingUuid.empty() && wrapper->m_abandonedUuids.empty())
            return;
        GHashTable* settings = nullptr;
        {
            Toolkit::MutexLocker devices(wrapper->m_devicesMutex);
            auto entry = wrapper->m_connectionProfileProxies.find(path);
            if (entry != wrapper->m_connectionProfileProxies.end())
                settings = wrapper->GetSettings(entry->second, path);
        }
        if (settings) {
            wrapper->OnSettingsConnectionSeen(path, settings);
            g_hash_table_destroy(settings);
        }
    });
}

void DBusApiWrapper::OnDbusConnectionProfileUpdated(DBusGProxy*, GHashTable* settings, void* path)
{
    Ptr wrapper = GetInstance();
    if (!wrapper || !path || !settings)
        return;
    Toolkit::Guarded("OnDbusConnectionProfileUpdated", [&] {
        Toolkit::MutexLocker lock(wrapper->m_registeredSettingMutex);
        const TString<char> connectionPath(static_cast<const char*>(path));
        if (wrapper->IsOwnRegistration(connectionPath, settings))
            wrapper->OnSettingsConnectionSeen(connectionPath, settings);
    });
}

void DBusApiWrapper::OnDbusConnectionProfileRemoved(DBusGProxy* proxy, void*)
{
    Ptr wrapper = GetInstance();
    const char* path = proxy ? dbus_g_proxy_get_path(proxy) : nullptr;
    if (!wrapper || !path)
        return;
    const TString<char> connectionPath(path);
    Toolkit::Guarded("OnDbusConnectionProfileRemoved",
            [&] { wrapper->RemoveConnectionProfileSignalsListener(connectionPath); });
}

} // namespace LinuxNMWifi
