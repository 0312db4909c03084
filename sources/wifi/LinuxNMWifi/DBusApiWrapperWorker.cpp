// The wrapper's worker thread: its main loop on a private context, the bus
// connection and its rebuilding, the signal subscriptions of NetworkManager
// and of its settings service, and the end of it all in Stop.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "wifi/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/PrivateBus.h"

#include <dbus/dbus-glib-lowlevel.h>

#include <cstring>

namespace LinuxNMWifi {

namespace {

// Each attempt comes after one pause, so a lost bus is waited for during at most five pauses plus
// the time the openings take.
const int c_nReconnectAttempts = 5;

// The bus watches owner changes of these names for us.
const char* const c_aszWatchedNames[] = {DBusApiWrapper::c_szDbusNetworkManagerDest,
                                         DBusApiWrapper::c_szDbusNetworkManagerSystemSettingsDest};

// A match rule belongs to the connection it was sent on, so this has to be called for every
// connection opened. The arg0 part keeps the bus from waking us for the owner changes of all other
// names.
void WatchOwners(DBusConnection* connection)
{
    for (const char* name : c_aszWatchedNames) {
        const std::string rule = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS + "',interface='" +
                                 DBUS_INTERFACE_DBUS + "',member='NameOwnerChanged',arg0='" + name + "'";
        // No error holder: the rule is sent without waiting for the bus.
        dbus_bus_add_match(connection, rule.c_str(), nullptr);
    }
}

} // namespace

// Works once: it needs the idle state, and neither success nor failure leads back to it. After a
// failed Run the state is WorkerEnded, so a second call returns false without trying.
bool DBusApiWrapper::Start()
{
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        if (m_bStopped || m_workerState != WorkerIdle)
            return false;
        m_workerState = WorkerStarting;
    }
    // Called without the lock, since DoWork takes the same mutex on the new thread.
    if (Run())
        return true;
    SetWorkerState(WorkerEnded);
    return false;
}

// The order matters: the flag, then the wake-ups, then the wait for the thread, and only then the
// jobs that are left. A second call returns at once, even if the first is still waiting.
void DBusApiWrapper::Stop()
{
    {
        Toolkit::MutexLocker lock(m_operationsMutex);
        if (m_bStopped)
            return;
        m_bStopped = true;
    }
    KX_LOG_INFO("Stopping the D-Bus worker");
    // An idle source quits the loop even before it runs; a worker not that
    // far yet sees the stop flag instead.
    Post(&DBusApiWrapper::QuitLoop);
    // Releases anyone who waits for the worker's decision, also when the worker never came far
    // enough to signal it.
    m_workerDecidedEvent.Signal();
    Wait();
    std::deque<DBusOperationPtr> dropped;
    {
        // The jobs are taken out under the lock but signalled outside it, so a caller that wakes
        // up can take the mutex without waiting for the whole queue.
        Toolkit::MutexLocker lock(m_operationsMutex);
        dropped.swap(m_operations);
        m_workerState = WorkerEnded;
    }
    // These jobs were never run; the signal only frees the callers waiting for them.
    for (DBusOperationPtr& job : dropped)
        job->m_done.Signal();
}

// Runs on the worker as an idle source of its context. FALSE removes the source after this one
// call.
gboolean DBusApiWrapper::QuitLoop(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return FALSE;
}

// The life of the worker: it builds the loop, opens the bus, subscribes, runs until QuitLoop, then
// takes it all down in reverse. Proxies and connection are made and ended on this thread, the one
// that dispatches their signals.
int DBusApiWrapper::DoWork()
{
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    g_main_context_push_thread_default(context);
    {
        // Other threads reach the context and the loop through Post, so both are published
        // together under the mutex.
        Toolkit::MutexLocker lock(m_operationsMutex);
        m_pContext = context;
        m_pMainLoop = loop;
    }
    m_pTickSource = g_timeout_source_new(Wifi::Delays::Get().workerTick);
    g_source_set_callback(m_pTickSource, &DBusApiWrapper::OnGlibDoWork, nullptr, nullptr);
    g_source_attach(m_pTickSource, context);
    // Has to come before OpenDbusConnection, which waits for this event on this same thread and
    // would otherwise wait for ever. It is waited for again at each reconnect, so it must stay
    // signalled.
    m_loopReadyEvent.Signal();

    m_pConnection = StopRequested() ? nullptr : OpenDbusConnection();
    if (!m_pConnection) {
        KX_LOG_ERROR("No DBUS connection");
    } else if (CreateEventsProxies()) {
        // The stop flag is read and the state set under one lock, so Stop cannot fall between
        // them. If Stop came first, run is false and the loop is not entered; if it comes later,
        // its idle source ends the loop.
        bool run;
        {
            Toolkit::MutexLocker lock(m_operationsMutex);
            run = !m_bStopped;
            if (run)
                m_workerState = WorkerAccepting;
        }
        m_workerDecidedEvent.Signal();
        if (run)
            g_main_loop_run(loop);
        // Set before the proxies go, so the state no longer says accepting while they are taken
        // down.
        SetWorkerState(WorkerEnded);
        DeleteEventsProxies();
    }
    // Also reached without a connection or without both proxies, when the loop never ran.
    SetWorkerState(WorkerEnded);
    CloseDbusConnection(m_pConnection);
    m_pConnection = nullptr;
    // Destroying detaches the timer from the context; the unref then gives back the reference held
    // since its creation.
    g_source_destroy(m_pTickSource);
    g_source_unref(m_pTickSource);
    m_pTickSource = nullptr;
    // The wake-ups still attached (none will run now) go with the context;
    // the loop and the context stay referenced until the wrapper goes, as
    // Post may still hold them for a moment.
    g_main_context_pop_thread_default(context);
    return 0;
}

// Called at the start and from Reconnect. The connection is tied to the worker's private context,
// so its filter and the proxies' signals run on this thread.
DBusGConnection* DBusApiWrapper::OpenDbusConnection()
{
    DBusConnection* connection = Toolkit::OpenPrivateBus(DBUS_BUS_SYSTEM);
    if (!connection)
        return nullptr;
    m_loopReadyEvent.Wait(Toolkit::c_uWaitForever);
    dbus_connection_setup_with_g_main(connection, m_pContext);
    dbus_connection_add_filter(connection, &DBusApiWrapper::OnDBusSignal, m_pMainLoop, nullptr);
    WatchOwners(connection);
    // This is dbus-glib's view of the same connection and not a second one, which is why
    // OnDBusSignal can compare the two.
    return dbus_connection_get_g_connection(connection);
}

// Needs a connection and no proxies left from before, so a new round must start with
// DeleteEventsProxies. True means that both services have a proxy.
bool DBusApiWrapper::CreateEventsProxies()
{
    if (!m_pConnection || m_pNetworkManagerProxy || m_pSettingsProxy)
        return false;
    m_pNetworkManagerProxy = NetworkManagerProxy();
    m_pSettingsProxy = CreateProxy(m_pConnection, c_szDbusNetworkManagerSystemSettingsDest,
                                   c_szDbusNetworkManagerSystemSettingsObject, c_szDbusNetworkManagerSettingsInterface);
    // m_pConnection is the handlers' user data, and DeleteEventsProxies needs the same value to
    // find them again: it has to run before the connection is replaced.
    if (m_pNetworkManagerProxy) {
        dbus_g_proxy_add_signal(m_pNetworkManagerProxy, c_szDeviceAddedSignal, DBUS_TYPE_G_OBJECT_PATH, G_TYPE_INVALID);
        dbus_g_proxy_connect_signal(m_pNetworkManagerProxy, c_szDeviceAddedSignal,
                                    G_CALLBACK(&DBusApiWrapper::OnDbusDeviceAdded), m_pConnection, nullptr);
        dbus_g_proxy_add_signal(m_pNetworkManagerProxy, c_szDeviceRemovedSignal, DBUS_TYPE_G_OBJECT_PATH,
                                G_TYPE_INVALID);
        dbus_g_proxy_connect_signal(m_pNetworkManagerProxy, c_szDeviceRemovedSignal,
                                    G_CALLBACK(&DBusApiWrapper::OnDbusDeviceRemoved), m_pConnection, nullptr);
        dbus_g_proxy_add_signal(m_pNetworkManagerProxy, c_szPropertiesChangedSignal, PropertiesMapType(),
                                G_TYPE_INVALID);
        dbus_g_proxy_connect_signal(m_pNetworkManagerProxy, c_szPropertiesChangedSignal,
                                    G_CALLBACK(&DBusApiWrapper::OnNetworkManagerPropertiesChanged), m_pConnection,
                                    nullptr);
    }
    if (m_pSettingsProxy) {
        dbus_g_proxy_add_signal(m_pSettingsProxy, c_szDbusNetworkManagerSettingsNewConnectionSignal,
                                DBUS_TYPE_G_OBJECT_PATH, G_TYPE_INVALID);
        dbus_g_proxy_connect_signal(m_pSettingsProxy, c_szDbusNetworkManagerSettingsNewConnectionSignal,
                                    G_CALLBACK(&DBusApiWrapper::OnDbusNetworkManagerSettingsNewConnection),
                                    m_pConnection, nullptr);
    }
    // The present devices are read after the subscription to new ones, so a device that arrives in
    // between is not missed. If it turns up in both, AddInterfaceSignalsListener ignores the
    // second.
    std::vector<TString<char>> devices;
    DoGetInterfaces(devices);
    for (const TString<char>& device : devices)
        AddInterfaceSignalsListener(device);
    std::vector<TString<char>> connections;
    GetConnectionProfilesObjects(connections);
    for (const TString<char>& connection : connections)
        AddConnectionProfileSignalsListener(connection);
    return m_pNetworkManagerProxy && m_pSettingsProxy;
}

// Leaves both service proxies null, which CreateEventsProxies needs to work again. It has to run
// while m_pConnection is still the connection the proxies were made on.
void DBusApiWrapper::DeleteEventsProxies()
{
    {
        Toolkit::MutexLocker lock(m_devicesMutex);
        for (const TString<char>& device : ListenedDevices())
            RemoveInterfaceSignalsListener(device);
        for (const TString<char>& connection : ListenedSettingsConnections())
            RemoveConnectionProfileSignalsListener(connection);
    }
    if (m_pNetworkManagerProxy) {
        DisconnectHandler(m_pNetworkManagerProxy, G_CALLBACK(&DBusApiWrapper::OnDbusDeviceAdded), m_pConnection);
        DisconnectHandler(m_pNetworkManagerProxy, G_CALLBACK(&DBusApiWrapper::OnDbusDeviceRemoved), m_pConnection);
        DisconnectHandler(m_pNetworkManagerProxy, G_CALLBACK(&DBusApiWrapper::OnNetworkManagerPropertiesChanged),
                          m_pConnection);
        DeleteProxy(m_pNetworkManagerProxy);
        m_pNetworkManagerProxy = nullptr;
    }
    if (m_pSettingsProxy) {
        DisconnectHandler(m_pSettingsProxy, G_CALLBACK(&DBusApiWrapper::OnDbusNetworkManagerSettingsNewConnection),
                          m_pConnection);
        DeleteProxy(m_pSettingsProxy);
        m_pSettingsProxy = nullptr;
    }
}

// A filter sees each message before the proxies do. NOT_YET_HANDLED lets a message go on to them,
// HANDLED stops it here.
DBusHandlerResult DBusApiWrapper::OnDBusSignal(DBusConnection* connection, DBusMessage* message, void*)
{
    Ptr wrapper = GetInstance();
    if (!wrapper)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
        // The strings belong to the message and are valid only as long as it is.
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                                  DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID))
            Toolkit::Guarded("OnNameOwnerChanged", [&] { wrapper->OnNameOwnerChanged(name, oldOwner, newOwner); });
        // dbus-glib follows owners for its proxies too.
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    // This signal does not come over the bus: libdbus makes it itself when the connection is lost.
    if (!dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected"))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    KX_LOG_WARNING("Disconnected from peer");
    // A late signal of a connection that has already been replaced must not tear down the new one.
    if (!wrapper->m_pConnection || dbus_g_connection_get_connection(wrapper->m_pConnection) != connection)
        return DBUS_HANDLER_RESULT_HANDLED;
    KX_LOG_WARNING("Loop connection lost, reconnecting");
    Toolkit::Guarded("OnDBusSignal", [&] { wrapper->Reconnect(); });
    return DBUS_HANDLER_RESULT_HANDLED;
}

// Runs inside the worker's loop and sleeps there, so ticks and signals wait until it ends. A stop
// request is noticed between attempts. If they all fail, the connection stays null and
// CreateEventsProxies returns at once.
void DBusApiWrapper::Reconnect()
{
    DeleteEventsProxies();
    CloseDbusConnection(m_pConnection);
    m_pConnection = nullptr;
    for (int attempt = 0; attempt < c_nReconnectAttempts && !m_pConnection && !StopRequested(); ++attempt) {
        Toolkit::Thread::Sleep(Wifi::Delays::Get().reconnectPause);
        m_pConnection = OpenDbusConnection();
    }
    KX_LOG_INFO("New connection : " << static_cast<void*>(m_pConnection));
    CreateEventsProxies();
}

// An empty old owner means the name appeared, an empty new one that it vanished. A restart usually
// comes as two calls: from ":1.5" to "" drops the active connections, then from "" to ":1.40" has
// the proxies made again.
void DBusApiWrapper::OnNameOwnerChanged(const char* name, const char* oldOwner, const char* newOwner)
{
    if (!name || !oldOwner || !newOwner)
        return;
    bool watched = false;
    for (const char* watchedName : c_aszWatchedNames)
        watched = watched || std::strcmp(name, watchedName) == 0;
    if (!watched)
        return;
    // The active connections were the old NetworkManager's: a new one
    // numbers its own from the start again, so one of them may come back
    // at a path still followed through a proxy of the old owner.
    if (*oldOwner && std::strcmp(name, c_szDbusNetworkManagerDest) == 0) {
        KX_LOG_INFO(TString<char>(name) << " left " << TString<char>(oldOwner));
        DropActiveConnections();
    }
    if (!*newOwner)
        return;
    KX_LOG_INFO(TString<char>(name) << " now at " << TString<char>(newOwner));
    // The signal proxies are bound to the owner that held the name when they
    // were made: make them anew once the current dispatch is over.
    if (!m_bResubscribePosted) {
        m_bResubscribePosted = true;
        Post(&DBusApiWrapper::Resubscribe);
    }
}

gboolean DBusApiWrapper::Resubscribe(gpointer)
{
    Ptr wrapper = GetInstance();
    if (!wrapper)
        return FALSE;
    // Cleared before the work, so an owner change that comes after this point posts a new round.
    wrapper->m_bResubscribePosted = false;
    Toolkit::Guarded("Resubscribe", [&] {
        wrapper->DeleteEventsProxies();
        wrapper->CreateEventsProxies();
    });
    return FALSE;
}

} // namespace LinuxNMWifi
