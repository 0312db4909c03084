#include "toolkit/system/internal/LinuxSystemNotificationManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadName.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PrivateBus.h"
#include "toolkit/core/UTF8.h"

#include <dbus/dbus-glib-lowlevel.h>
#include <dbus/dbus-glib.h>
#include <glib-object.h>
#include <glib.h>

#include <signal.h>
#include <unistd.h>

namespace Toolkit {

const char* const LinuxSystemNotificationManager::c_szNetworkManagerDestination = "org.freedesktop.NetworkManager";
const char* const LinuxSystemNotificationManager::c_szNetworkManagerObject = "/org/freedesktop/NetworkManager";
const char* const LinuxSystemNotificationManager::c_szNetworkManagerInterface = "org.freedesktop.NetworkManager";
const char* const LinuxSystemNotificationManager::c_szPropertiesChangedSignal = "PropertiesChanged";
const char* const LinuxSystemNotificationManager::c_szStateKey = "State";
const char* const LinuxSystemNotificationManager::c_szConsoleKitManagerDestination = "org.freedesktop.ConsoleKit";
const char* const LinuxSystemNotificationManager::c_szConsoleKitManagerObject = "/org/freedesktop/ConsoleKit/Manager";
const char* const LinuxSystemNotificationManager::c_szConsoleKitInterface = "org.freedesktop.ConsoleKit.Manager";
const char* const LinuxSystemNotificationManager::c_szConsoleKitGetCurrentSessionMethod = "GetCurrentSession";
const char* const LinuxSystemNotificationManager::c_szConsoleKitSessionInterface = "org.freedesktop.ConsoleKit.Session";
const char* const LinuxSystemNotificationManager::c_szConsoleKitSessionActiveChangedSignal = "ActiveChanged";
const char* const LinuxSystemNotificationManager::c_szGnomeSessionManagerDestination = "org.gnome.SessionManager";
const char* const LinuxSystemNotificationManager::c_szGnomeSessionManagerObject = "/org/gnome/SessionManager";
const char* const LinuxSystemNotificationManager::c_szGnomeSessionManagerInterface = "org.gnome.SessionManager";
const char* const LinuxSystemNotificationManager::c_szRegisterClientMethod = "RegisterClient";
const char* const LinuxSystemNotificationManager::c_szUnregisterClientMethod = "UnregisterClient";
const char* const LinuxSystemNotificationManager::c_szGnomeSessionPrivateClientInterface =
    "org.gnome.SessionManager.ClientPrivate";
const char* const LinuxSystemNotificationManager::c_szAcceptEndSessionMethod = "EndSessionResponse";
const char* const LinuxSystemNotificationManager::c_szCGMClientQueryEndSessionSignal = "QueryEndSession";
const char* const LinuxSystemNotificationManager::c_szCGMClientEndSessionSignal = "EndSession";
const char* const LinuxSystemNotificationManager::c_szCGMClientCloseSignal = "Stop";

namespace {

GType PropertiesMapType()
{
    return dbus_g_type_get_map("GHashTable", G_TYPE_STRING, G_TYPE_VALUE);
}

// Marshallers for the signal signatures this manager listens to.
void RegisterMarshallers()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, PropertiesMapType(),
                                      G_TYPE_INVALID);
    dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOOLEAN, G_TYPE_NONE, G_TYPE_BOOLEAN, G_TYPE_INVALID);
    dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__UINT, G_TYPE_NONE, G_TYPE_UINT, G_TYPE_INVALID);
}

void LogAndClear(GError*& error)
{
    KX_LOG_ERROR("Error : " << (error && error->message ? error->message : ""));
    g_clear_error(&error);
}

// Disconnects the handlers `owner` connected to `proxy`, drops the proxy
// and nulls the field. dbus-glib destroys a proxy whose service has left
// the bus (its handlers go with it) and then refuses
// dbus_g_proxy_disconnect_signal on it; matching the handlers through
// GObject works on such a proxy too.
void DropProxy(DBusGProxy*& proxy, void* owner)
{
    if (!proxy)
        return;
    g_signal_handlers_disconnect_by_data(proxy, owner);
    g_object_unref(proxy);
    proxy = nullptr;
}

gboolean QuitLoop(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return FALSE;
}

} // namespace

LinuxSystemNotificationManager::LinuxSystemNotificationManager()
    : m_pSystemBus(nullptr),
      m_pSessionBus(nullptr),
      m_pNetworkManagerProxy(nullptr),
      m_pConsoleKitSessionProxy(nullptr),
      m_pMainLoop(nullptr),
      m_bAsleep(false),
      m_pSessionManagerProxy(nullptr),
      m_pClientProxy(nullptr),
      m_LoopMutex(false),
      m_pContext(nullptr),
      m_bStop(false)
{
    Run();
}

LinuxSystemNotificationManager::~LinuxSystemNotificationManager()
{
    {
        MutexLocker lock(m_LoopMutex);
        m_bStop = true;
        // An idle source quits the loop even when it has not started
        // running yet; a loop not built yet sees the stop flag instead.
        if (m_pContext && m_pMainLoop) {
            GSource* source = g_idle_source_new();
            g_source_set_callback(source, QuitLoop, m_pMainLoop, nullptr);
            g_source_attach(source, m_pContext);
            g_source_unref(source);
        }
    }
    Wait();
}

bool LinuxSystemNotificationManager::StopRequested()
{
    MutexLocker lock(m_LoopMutex);
    return m_bStop;
}

int LinuxSystemNotificationManager::DoWork()
{
    Toolkit::NameThisThread("kx-sys-notify");
    // GLib's type system and threads initialise themselves; dbus-glib's
    // thread support does not.
    dbus_g_thread_init();
    RegisterMarshallers();

    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    g_main_context_push_thread_default(context);
    bool stop;
    {
        MutexLocker lock(m_LoopMutex);
        m_pContext = context;
        m_pMainLoop = loop;
        stop = m_bStop;
    }

    if (!stop) {
        OpenDbusConnection();
        CreateProxy();
        if (!StopRequested())
            g_main_loop_run(loop);
    }

    ReleaseProxy();
    CloseDbusConnection();
    {
        MutexLocker lock(m_LoopMutex);
        m_pMainLoop = nullptr;
        m_pContext = nullptr;
    }
    g_main_context_pop_thread_default(context);
    g_main_loop_unref(loop);
    // Sources the destructor attached after the loop ended go with it.
    g_main_context_unref(context);
    return 0;
}

DBusGConnection* LinuxSystemNotificationManager::OpenDbusConnection(bool system)
{
    // Registers dbus-glib's value types (needed by the proxies' signal
    // signatures), which a private connection does not; the empty address
    // itself never opens.
    DBusGConnection* unused = dbus_g_connection_open("", nullptr);
    if (unused)
        dbus_g_connection_unref(unused);

    DBusConnection* connection = OpenPrivateBus(system ? DBUS_BUS_SYSTEM : DBUS_BUS_SESSION);
    if (!connection)
        return nullptr;
    dbus_connection_setup_with_g_main(connection, m_pContext);
    dbus_connection_add_filter(connection, &LinuxSystemNotificationManager::OnDBusSignal, this, nullptr);
    return dbus_connection_get_g_connection(connection);
}

DBusGConnection* LinuxSystemNotificationManager::OpenDbusConnection()
{
    m_pSystemBus = OpenDbusConnection(true);
    m_pSessionBus = OpenDbusConnection(false);
    return m_pSessionBus;
}

void LinuxSystemNotificationManager::CloseDbusConnection(DBusGConnection* connection)
{
    if (!connection)
        return;
    DBusConnection* raw = dbus_g_connection_get_connection(connection);
    // Our own close must not come back as a lost connection.
    dbus_connection_remove_filter(raw, &LinuxSystemNotificationManager::OnDBusSignal, this);
    dbus_connection_close(raw);
    dbus_g_connection_unref(connection);
}

void LinuxSystemNotificationManager::CloseDbusConnection()
{
    CloseDbusConnection(m_pSystemBus);
    CloseDbusConnection(m_pSessionBus);
    m_pSystemBus = nullptr;
    m_pSessionBus = nullptr;
}

DBusGProxy* LinuxSystemNotificationManager::NewProxy(DBusGConnection* bus, const char* destination, const char* path,
                                                     const char* interface)
{
    GError* error = nullptr;
    DBusGProxy* proxy = dbus_g_proxy_new_for_name_owner(bus, destination, path, interface, &error);
    if (proxy)
        return proxy;
    if (error && error->domain == DBUS_GERROR && error->code == DBUS_GERROR_NAME_HAS_NO_OWNER) {
        if (m_setAbsentServices.insert(destination).second)
            KX_LOG_INFO("No " << destination << " on the bus: its notifications are not followed");
        g_clear_error(&error);
        return nullptr;
    }
    LogAndClear(error);
    return proxy;
}

// Each step may wait on a service's reply; a stop that came meanwhile
// skips the steps left, so that the destructor's wait ends.
void LinuxSystemNotificationManager::CreateProxy()
{
    if (m_pSystemBus && !StopRequested())
        WatchNetworkManager();
    if (m_pSystemBus && !StopRequested())
        WatchConsoleKitSession();
    if (m_pSessionBus && !StopRequested())
        RegisterWithSessionManager();
}

// NetworkManager's "State" property: sleep and resume.
void LinuxSystemNotificationManager::WatchNetworkManager()
{
    m_pNetworkManagerProxy = NewProxy(m_pSystemBus, c_szNetworkManagerDestination, c_szNetworkManagerObject,
                                      c_szNetworkManagerInterface);
    if (!m_pNetworkManagerProxy)
        return;
    dbus_g_proxy_add_signal(m_pNetworkManagerProxy, c_szPropertiesChangedSignal, PropertiesMapType(), G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(m_pNetworkManagerProxy, c_szPropertiesChangedSignal,
                                G_CALLBACK(&LinuxSystemNotificationManager::OnNetworkManagerPropertiesChanged), this,
                                nullptr);
}

// The current ConsoleKit session's "ActiveChanged".
void LinuxSystemNotificationManager::WatchConsoleKitSession()
{
    DBusGProxy* manager = NewProxy(m_pSystemBus, c_szConsoleKitManagerDestination, c_szConsoleKitManagerObject,
                                   c_szConsoleKitInterface);
    if (!manager)
        return;
    char* session = CallForPath(manager, c_szConsoleKitGetCurrentSessionMethod);
    g_object_unref(manager);
    if (!session)
        return;
    m_pConsoleKitSessionProxy =
        NewProxy(m_pSystemBus, c_szConsoleKitManagerDestination, session, c_szConsoleKitSessionInterface);
    g_free(session);
    if (!m_pConsoleKitSessionProxy)
        return;
    dbus_g_proxy_add_signal(m_pConsoleKitSessionProxy, c_szConsoleKitSessionActiveChangedSignal, G_TYPE_BOOLEAN,
                            G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(m_pConsoleKitSessionProxy, c_szConsoleKitSessionActiveChangedSignal,
                                G_CALLBACK(&LinuxSystemNotificationManager::OnCurrentSessionActiveChanged), this,
                                nullptr);
}

// The program registers as a client of the GNOME session manager, whose
// client object then announces the end of the session and asks it to stop.
void LinuxSystemNotificationManager::RegisterWithSessionManager()
{
    m_pSessionManagerProxy = NewProxy(m_pSessionBus, c_szGnomeSessionManagerDestination,
                                      c_szGnomeSessionManagerObject, c_szGnomeSessionManagerInterface);
    if (!m_pSessionManagerProxy)
        return;
    TString<char> application, startupId;
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    if (paths) {
        application = UTF8::ToUTF8(paths->m_strExecutableName);
        startupId = UTF8::ToUTF8(paths->m_strInstanceName);
    }
    GError* error = nullptr;
    char* client = nullptr;
    if (!dbus_g_proxy_call(m_pSessionManagerProxy, c_szRegisterClientMethod, &error, G_TYPE_STRING,
                           application.c_str(), G_TYPE_STRING, startupId.c_str(), G_TYPE_INVALID,
                           DBUS_TYPE_G_OBJECT_PATH, &client, G_TYPE_INVALID)) {
        LogAndClear(error);
        return;
    }
    if (!client)
        return;
    m_pClientProxy =
        NewProxy(m_pSessionBus, c_szGnomeSessionManagerDestination, client, c_szGnomeSessionPrivateClientInterface);
    g_free(client);
    if (!m_pClientProxy)
        return;
    dbus_g_proxy_add_signal(m_pClientProxy, c_szCGMClientQueryEndSessionSignal, G_TYPE_UINT, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(m_pClientProxy, c_szCGMClientQueryEndSessionSignal,
                                G_CALLBACK(&LinuxSystemNotificationManager::OnGnomeManagerQueryEndSession), this,
                                nullptr);
    dbus_g_proxy_add_signal(m_pClientProxy, c_szCGMClientEndSessionSignal, G_TYPE_UINT, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(m_pClientProxy, c_szCGMClientEndSessionSignal,
                                G_CALLBACK(&LinuxSystemNotificationManager::OnGnomeManagerEndSession), this, nullptr);
    dbus_g_proxy_add_signal(m_pClientProxy, c_szCGMClientCloseSignal, G_TYPE_INVALID);
    dbus_g_proxy_connect_signal(m_pClientProxy, c_szCGMClientCloseSignal,
                                G_CALLBACK(&LinuxSystemNotificationManager::OnGnomeManagerClose), this, nullptr);
}

char* LinuxSystemNotificationManager::CallForPath(DBusGProxy* proxy, const char* method)
{
    GError* error = nullptr;
    char* path = nullptr;
    if (!dbus_g_proxy_call(proxy, method, &error, G_TYPE_INVALID, DBUS_TYPE_G_OBJECT_PATH, &path, G_TYPE_INVALID)) {
        LogAndClear(error);
        return nullptr;
    }
    return path;
}

void LinuxSystemNotificationManager::ReleaseProxy()
{
    DropProxy(m_pNetworkManagerProxy, this);
    DropProxy(m_pConsoleKitSessionProxy, this);
    DropProxy(m_pClientProxy, this);
    DropProxy(m_pSessionManagerProxy, this);
}

void LinuxSystemNotificationManager::OnNetworkManagerPropertiesChanged(DBusGProxy*, GHashTable* properties,
                                                                       void* data)
{
    static_cast<LinuxSystemNotificationManager*>(data)->OnPropertiesChanged(properties);
}

void LinuxSystemNotificationManager::OnPropertiesChanged(GHashTable* properties)
{
    if (!properties)
        return;
    const GValue* state = static_cast<const GValue*>(g_hash_table_lookup(properties, c_szStateKey));
    if (!state || !G_VALUE_HOLDS_UINT(state))
        return;
    if (g_value_get_uint(state) == c_uAsleepState) {
        SendEnterSleep();
        m_bAsleep = true;
    } else if (m_bAsleep) {
        SendResume();
        m_bAsleep = false;
    }
}

void LinuxSystemNotificationManager::OnCurrentSessionActiveChanged(DBusGProxy*, int active, void* data)
{
    LinuxSystemNotificationManager* self = static_cast<LinuxSystemNotificationManager*>(data);
    KX_LOG_INFO("Session " << (active ? "" : "in") << "active");
    if (active)
        self->SendUserSessionActive();
    else
        self->SendUserSessionInactive();
}

void LinuxSystemNotificationManager::AnswerEndSession()
{
    KX_LOG_INFO("Query end session");
    if (!m_pClientProxy)
        return;
    GError* error = nullptr;
    if (!dbus_g_proxy_call(m_pClientProxy, c_szAcceptEndSessionMethod, &error, G_TYPE_BOOLEAN, TRUE, G_TYPE_STRING,
                           "", G_TYPE_INVALID, G_TYPE_INVALID))
        LogAndClear(error);
}

void LinuxSystemNotificationManager::OnGnomeManagerQueryEndSession(DBusGProxy*, unsigned int, void* data)
{
    static_cast<LinuxSystemNotificationManager*>(data)->AnswerEndSession();
}

void LinuxSystemNotificationManager::OnGnomeManagerEndSession(DBusGProxy*, unsigned int, void* data)
{
    LinuxSystemNotificationManager* self = static_cast<LinuxSystemNotificationManager*>(data);
    KX_LOG_INFO("End session");
    self->SendUserSessionInactive();
    self->AnswerEndSession();
}

void LinuxSystemNotificationManager::OnGnomeManagerClose(DBusGProxy*, void* data)
{
    LinuxSystemNotificationManager* self = static_cast<LinuxSystemNotificationManager*>(data);
    KX_LOG_INFO("Session request stop");
    if (self->m_pSessionManagerProxy && self->m_pClientProxy) {
        GError* error = nullptr;
        if (!dbus_g_proxy_call(self->m_pSessionManagerProxy, c_szUnregisterClientMethod, &error,
                               DBUS_TYPE_G_OBJECT_PATH, dbus_g_proxy_get_path(self->m_pClientProxy), G_TYPE_INVALID,
                               G_TYPE_INVALID))
            LogAndClear(error);
    }
    // To the process, not to this thread: the program's handler may run
    // on whichever thread does not block the signal.
    kill(getpid(), SIGTERM);
}

DBusHandlerResult LinuxSystemNotificationManager::OnDBusSignal(DBusConnection* connection, DBusMessage* message,
                                                               void* data)
{
    LinuxSystemNotificationManager* self = static_cast<LinuxSystemNotificationManager*>(data);
    if (!dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected"))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    KX_LOG_WARNING("Disconnected from peer");
    const bool ours = (self->m_pSystemBus && dbus_g_connection_get_connection(self->m_pSystemBus) == connection) ||
                      (self->m_pSessionBus && dbus_g_connection_get_connection(self->m_pSessionBus) == connection);
    if (!ours)
        return DBUS_HANDLER_RESULT_HANDLED;
    KX_LOG_WARNING("Loop connection lost, reconnecting");
    self->Reconnect();
    return DBUS_HANDLER_RESULT_HANDLED;
}

void LinuxSystemNotificationManager::Reconnect()
{
    ReleaseProxy();
    CloseDbusConnection();
    for (int attempt = 0; attempt < c_nReconnectAttempts; ++attempt) {
        if ((m_pSystemBus && m_pSessionBus) || StopRequested())
            break;
        Thread::Sleep(c_uReconnectPauseMs);
        // A bus that opened in the previous attempt while the other failed
        // is closed, not leaked, before both are opened anew.
        CloseDbusConnection();
        OpenDbusConnection();
    }
    KX_LOG_INFO("New connection : " << static_cast<void*>(m_pSystemBus));
    CreateProxy();
}

} // namespace Toolkit
