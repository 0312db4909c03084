// The Linux SystemNotificationManager: a thread of its own with a GLib main
// loop on a private main context and two private D-Bus connections
// (dbus-glib), turning three desktop services into power and session
// events:
//   - NetworkManager's "State" property on the system bus: sleep, resume;
//   - ConsoleKit's current session "ActiveChanged" on the system bus;
//   - the GNOME session manager's client protocol on the session bus: the
//     end of the session, and the desktop's request to stop the program
//     (SIGTERM to this process).
// Proxies are bound to the owner of each service name at creation, so a
// signal from any other connection is ignored.
//
// Everything but construction and destruction runs on the manager's
// thread; the destructor only asks the loop to quit and joins.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/system/SystemNotificationManager.h"
#include "toolkit/core/Thread.h"

#include <dbus/dbus.h>

#include <set>
#include <string>

typedef struct _DBusGConnection DBusGConnection;
typedef struct _DBusGProxy DBusGProxy;
typedef struct _GHashTable GHashTable;
typedef struct _GMainLoop GMainLoop;
typedef struct _GMainContext GMainContext;

namespace Toolkit {

class KX_EXPORT LinuxSystemNotificationManager : public SystemNotificationManager, public Thread
{
public:
    // Starts the thread; does not wait for the buses.
    LinuxSystemNotificationManager();
    // Quits the loop (also when the thread has not built it yet) and joins.
    virtual ~LinuxSystemNotificationManager();

    // One private connection to the system (true) or session bus, attached
    // to the manager's context with the disconnection filter; null when
    // the bus cannot be reached.
    DBusGConnection* OpenDbusConnection(bool system);
    // Both buses into their fields; returns the session connection.
    DBusGConnection* OpenDbusConnection();
    void CloseDbusConnection(DBusGConnection* connection);
    // Both buses; the fields become null.
    void CloseDbusConnection();
    // The proxies of the three services that run, each with its signals;
    // a service that does not run is logged and left out.
    void CreateProxy();
    void ReleaseProxy();

    static void OnNetworkManagerPropertiesChanged(DBusGProxy* proxy, GHashTable* properties, void* data);
    static void OnCurrentSessionActiveChanged(DBusGProxy* proxy, int active, void* data);
    static void OnGnomeManagerQueryEndSession(DBusGProxy* proxy, unsigned int flags, void* data);
    static void OnGnomeManagerEndSession(DBusGProxy* proxy, unsigned int flags, void* data);
    static void OnGnomeManagerClose(DBusGProxy* proxy, void* data);
    static DBusHandlerResult OnDBusSignal(DBusConnection* connection, DBusMessage* message, void* data);

    // The NetworkManager state that means asleep.
    static const unsigned int c_uAsleepState = 1;
    static const int c_nReconnectAttempts = 5;
    static const unsigned int c_uReconnectPauseMs = 500;

    static const char* const c_szNetworkManagerDestination;
    static const char* const c_szNetworkManagerObject;
    static const char* const c_szNetworkManagerInterface;
    static const char* const c_szPropertiesChangedSignal;
    static const char* const c_szStateKey;
    static const char* const c_szConsoleKitManagerDestination;
    static const char* const c_szConsoleKitManagerObject;
    static const char* const c_szConsoleKitInterface;
    static const char* const c_szConsoleKitGetCurrentSessionMethod;
    static const char* const c_szConsoleKitSessionInterface;
    static const char* const c_szConsoleKitSessionActiveChangedSignal;
    static const char* const c_szGnomeSessionManagerDestination;
    static const char* const c_szGnomeSessionManagerObject;
    static const char* const c_szGnomeSessionManagerInterface;
    static const char* const c_szRegisterClientMethod;
    static const char* const c_szUnregisterClientMethod;
    static const char* const c_szGnomeSessionPrivateClientInterface;
    static const char* const c_szAcceptEndSessionMethod;
    static const char* const c_szCGMClientQueryEndSessionSignal;
    static const char* const c_szCGMClientEndSessionSignal;
    static const char* const c_szCGMClientCloseSignal;

protected:
    virtual int DoWork();

private:
    // A proxy on the owner of `destination`; null (logged) when the name
    // has no owner.
    DBusGProxy* NewProxy(DBusGConnection* bus, const char* destination, const char* path, const char* interface);
    // A method call that returns an object path; null (logged) when it
    // fails. The caller frees the path with g_free.
    char* CallForPath(DBusGProxy* proxy, const char* method);
    void WatchNetworkManager();
    void WatchConsoleKitSession();
    void RegisterWithSessionManager();
    void OnPropertiesChanged(GHashTable* properties);
    void AnswerEndSession();
    void Reconnect();
    bool StopRequested();

    DBusGConnection* m_pSystemBus;
    DBusGConnection* m_pSessionBus;
    DBusGProxy* m_pNetworkManagerProxy;
    DBusGProxy* m_pConsoleKitSessionProxy;
    GMainLoop* m_pMainLoop;
    bool m_bAsleep;
    DBusGProxy* m_pSessionManagerProxy;
    DBusGProxy* m_pClientProxy;
    // The services found missing so far: a desktop without one is normal,
    // told once at information level (the manager's thread only).
    std::set<std::string> m_setAbsentServices;

    // Guards the loop, the context and the stop request between the
    // manager's thread and the destroying thread.
    Mutex m_LoopMutex;
    GMainContext* m_pContext;
    bool m_bStop;
};

} // namespace Toolkit
