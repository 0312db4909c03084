#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"

#include "wifi/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <dbus/dbus-glib-lowlevel.h>

#include <algorithm>

namespace LinuxNMWifi {

const char* const DBusApiWrapper::c_szDbusNetworkManagerDest = "org.freedesktop.NetworkManager";
const char* const DBusApiWrapper::c_szDbusNetworkManagerInterface = "org.freedesktop.NetworkManager";
const char* const DBusApiWrapper::c_szDbusNetworkManagerObject = "/org/freedesktop/NetworkManager";
const char* const DBusApiWrapper::c_szDbusPropertiesInterface = "org.freedesktop.DBus.Properties";
const char* const DBusApiWrapper::c_szDbusGetMethod = "Get";
const char* const DBusApiWrapper::c_szDbusGetAllMethod = "GetAll";
const char* const DBusApiWrapper::c_szDbusNetworkManagerDeviceInterface = "org.freedesktop.NetworkManager.Device";
const char* const DBusApiWrapper::c_szDbusNetworkManagerDeviceWifiInterface =
    "org.freedesktop.NetworkManager.Device.Wireless";
const char* const DBusApiWrapper::c_szDbusNetworkManagerAccessPointInterface =
    "org.freedesktop.NetworkManager.AccessPoint";
const char* const DBusApiWrapper::c_szDbusNetowrkManagerConnectionActiveInterface =
    "org.freedesktop.NetworkManager.Connection.Active";
const char* const DBusApiWrapper::c_szDeviceAddedSignal = "DeviceAdded";
const char* const DBusApiWrapper::c_szDeviceRemovedSignal = "DeviceRemoved";
const char* const DBusApiWrapper::c_szAccessPointAddedSignal = "AccessPointAdded";
const char* const DBusApiWrapper::c_szAccessPointRemovedSignal = "AccessPointRemoved";
const char* const DBusApiWrapper::c_szStateChangedSignal = "StateChanged";
const char* const DBusApiWrapper::c_szPropertiesChangedSignal = "PropertiesChanged";
const char* const DBusApiWrapper::c_szActiveConnectionsKey = "ActiveConnections";
const char* const DBusApiWrapper::c_szWirelessEnabledKey = "WirelessEnabled";
const char* const DBusApiWrapper::c_szStateKey = "State";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSystemSettingsDest =
    "org.freedesktop.NetworkManagerSystemSettings";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSystemSettingsObject = "/org/freedesktop/NetworkManagerSettings";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSettingsInterface = "org.freedesktop.NetworkManagerSettings";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSystemSettingsInterface =
    "org.freedesktop.NetworkManagerSettings.System";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSettingsConnectionInterface =
    "org.freedesktop.NetworkManagerSettings.Connection";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSettingsNewConnectionSignal = "NewConnection";
const char* const DBusApiWrapper::c_szDbusNetworkManagerSettingsDeleteMethod = "Delete";
const char* const DBusApiWrapper::c_szConnectionProfileUpdatedSignal = "Updated";
const char* const DBusApiWrapper::c_szConnectionProfileRemovedSignal = "Removed";
const char* const DBusApiWrapper::c_szDbusHalDest = "org.freedesktop.Hal";
const char* const DBusApiWrapper::c_szDbusHalDeviceInterface = "org.freedesktop.Hal.Device";
const char* const DBusApiWrapper::c_szDbusHalDeviceGetStringPropertyMethod = "GetPropertyString";
const char* const DBusApiWrapper::c_szHalIfaceProperty = "net.interface";
const char* const DBusApiWrapper::c_szDbusNetworkManagerDeviceInterfaceProperty = "Interface";
const char* const DBusApiWrapper::c_szDbusNetworkManagerDeviceUdiProperty = "Udi";
const unsigned int DBusApiWrapper::c_uWaitProfileTimeout = 20000;

DBusApiWrapper::Ptr DBusApiWrapper::s_pInstance;

namespace {

// Guards s_pInstance: the library's threads read it while Release clears it.
Toolkit::Mutex& InstanceMutex()
{
    static Toolkit::Mutex s_Mutex;
    return s_Mutex;
}

} // namespace

DBusApiWrapper::DBusApiWrapper()
    : m_pContext(nullptr),
      m_pTickSource(nullptr),
      m_pMainLoop(nullptr),
      m_pConnection(nullptr),
      m_settingRegisteredEvent(true, false),
      m_loopReadyEvent(false, false),
      m_ulActiveConnectionSerial(0),
      m_pNetworkManagerProxy(nullptr),
      m_pSettingsProxy(nullptr),
      m_workerState(WorkerIdle),
      m_bStopped(false),
      m_workerDecidedEvent(false, false),
      m_bResubscribePosted(false)
{
    RegisterMarshallers();
}

DBusApiWrapper::~DBusApiWrapper()
{
    Stop();
    if (m_pMainLoop)
        g_main_loop_unref(m_pMainLoop);
    if (m_pContext)
        g_main_context_unref(m_pContext);
}

DBusApiWrapper::Ptr DBusApiWrapper::GetInstance()
{
    Toolkit::MutexLocker lock(InstanceMutex());
    return s_pInstance;
}

void DBusApiWrapper::SetInstance(Ptr instance)
{
    Ptr previous;
    {
        Toolkit::MutexLocker lock(InstanceMutex());
        previous = s_pInstance;
        s_pInstance = instance;
    }
    // `previous` may be the last reference: the wrapper goes here, outside
    // the lock that GetInstance takes.
}

void DBusApiWrapper::SetWorkerState(WorkerState state)
{
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        m_workerState = state;
    }
    if (state != WorkerStarting)
        m_workerDecidedEvent.Signal();
}

bool DBusApiWrapper::StopRequested()
{
    Toolkit::MutexLocker lock(m_operationsMutex);
    return m_bStopped;
}

bool DBusApiWrapper::DoOperation(DBusOperationPtr job, const Deadline& deadline)
{
    if (!job)
        return true;
    // A worker still opening its connection answers soon: wait for it,
    // within a bound, instead of refusing the first requests.
    bool starting;
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        starting = !m_bStopped && m_workerState == WorkerStarting;
    }
    if (starting)
        m_workerDecidedEvent.Wait(std::min(Wifi::Delays::Get().workerStartWait, deadline.Left()));
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        if (m_bStopped || m_workerState != WorkerAccepting)
            return !deadline.Passed();
        m_operations.push_back(job);
    }
    // The queue is served in order whichever source runs it first.
    Post(&DBusApiWrapper::RunQueued);
    // Stop signals every job it drops, and a running job ends with its
    // bounded D-Bus calls.
    return job->m_done.Wait(deadline.Left());
}

DBusOperationPtr DBusApiWrapper::GetOperation()
{
    Toolkit::MutexLocker lock(m_operationsMutex);
    // Once stopping, what is still queued is dropped by Stop, unrun.
    if (m_bStopped || m_operations.empty())
        return DBusOperationPtr();
    DBusOperationPtr job = m_operations.front();
    m_operations.pop_front();
    return job;
}

gboolean DBusApiWrapper::OnGlibDoWork(gpointer)
{
    Ptr wrapper = GetInstance();
    if (!wrapper)
        return TRUE;
    for (DBusOperationPtr job = wrapper->GetOperation(); job; job = wrapper->GetOperation()) {
        Toolkit::Guarded("OnGlibDoWork", [&] { job->DoOperation(); });
        job->m_done.Signal();
    }
    return TRUE;
}

gboolean DBusApiWrapper::RunQueued(gpointer)
{
    OnGlibDoWork(nullptr);
    return FALSE;
}

void DBusApiWrapper::Post(GSourceFunc function)
{
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        if (!m_pContext || !m_pMainLoop)
            return;
        context = g_main_context_ref(m_pContext);
        loop = m_pMainLoop;
    }
    // The loop lives as long as the wrapper; a source left when the worker
    // has ended never runs and goes with the context.
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, function, loop, nullptr);
    g_source_attach(source, context);
    g_source_unref(source);
    g_main_context_unref(context);
}

void DBusApiWrapper::CloseDbusConnection(DBusGConnection* connection)
{
    if (!connection)
        return;
    DBusConnection* raw = dbus_g_connection_get_connection(connection);
    if (raw) {
        // Our own close must not come back as a lost connection.
        dbus_connection_remove_filter(raw, &DBusApiWrapper::OnDBusSignal, m_pMainLoop);
        dbus_connection_close(raw);
    }
    dbus_g_connection_unref(connection);
}

DBusGProxy* DBusApiWrapper::CreateProxy(DBusGConnection* connection, const char* busName, const char* objectPath,
                                        const char* interface)
{
    if (!connection)
        return nullptr;
    Toolkit::MutexLocker lock(m_proxyMutex);
    GError* error = nullptr;
    DBusGProxy* proxy = dbus_g_proxy_new_for_name_owner(connection, busName, objectPath, interface, &error);
    if (!proxy) {
        LogError("CreateProxy", error);
        return nullptr;
    }
    dbus_g_proxy_set_default_timeout(proxy, static_cast<int>(Wifi::Delays::Get().callTimeout));
    return proxy;
}

DBusGProxy* DBusApiWrapper::NetworkManagerProxy()
{
    return CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, c_szDbusNetworkManagerObject,
                       c_szDbusNetworkManagerInterface);
}

DBusGProxy* DBusApiWrapper::SettingsConnectionProxy(const TString<char>& path)
{
    return CreateProxy(m_pConnection, c_szDbusNetworkManagerSystemSettingsDest, path.c_str(),
                       c_szDbusNetworkManagerSettingsConnectionInterface);
}

void DBusApiWrapper::DeleteProxy(DBusGProxy* proxy)
{
    if (!proxy)
        return;
    Toolkit::MutexLocker lock(m_proxyMutex);
    g_object_unref(proxy);
}

void DBusApiWrapper::SendRefreshNeeded()
{
    ForEachListener([](ListenerPtr& l) { Toolkit::Guarded("SendRefreshNeeded", [&] { l->OnRefreshNeeded(); }); });
}

void DBusApiWrapper::SendNetworksDropRequested()
{
    ForEachListener(
        [](ListenerPtr& l) { Toolkit::Guarded("SendNetworksDropRequested", [&] { l->OnNetworksDropRequested(); }); });
}

void DBusApiWrapper::SendConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status)
{
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("SendConnectionStatusChanged", [&] { l->OnConnectionStatusChanged(devicePath, status); });
    });
}

void DBusApiWrapper::SendActiveConnectionStateChanged(const TString<char>& path, ActiveConnectionStatus state)
{
    KX_LOG_INFO(path << ", " << static_cast<unsigned int>(state));
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("SendActiveConnectionStateChanged", [&] { l->OnActiveConnectionStateChanged(path, state); });
    });
}

std::vector<TString<char>> DBusApiWrapper::ListenedDevices()
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    std::vector<TString<char>> paths;
    for (const auto& entry : m_deviceProxies)
        paths.push_back(entry.first);
    return paths;
}

std::vector<TString<char>> DBusApiWrapper::ListenedSettingsConnections()
{
    Toolkit::MutexLocker lock(m_devicesMutex);
    std::vector<TString<char>> paths;
    for (const auto& entry : m_connectionProfileProxies)
        paths.push_back(entry.first);
    return paths;
}

size_t DBusApiWrapper::QueueLength()
{
    Toolkit::MutexLocker lock(m_operationsMutex);
    return m_operations.size();
}

std::vector<TString<char>> DBusApiWrapper::TrackedActiveConnections()
{
    Toolkit::MutexLocker lock(m_activeConnectionsMutex);
    std::vector<TString<char>> paths;
    for (const auto& entry : m_activeConnectionProxies)
        paths.push_back(entry.first);
    return paths;
}

} // namespace LinuxNMWifi
