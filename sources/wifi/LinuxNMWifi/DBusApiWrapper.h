// DBusApiWrapper: the plug-in's one gateway to the D-Bus system bus. A
// worker thread of its own runs a GLib main loop on a private main context
// with a private bus connection; every D-Bus call of the plug-in and every
// NetworkManager signal it follows is made or delivered there. Other
// threads (the Wi-Fi library's discovery thread, the thread-pool worker of
// a connection job) never touch D-Bus: each request is a DBusOperation
// queued to the worker, and the caller blocks until it has run or been
// dropped (then it sees the job's initial result). A queued request wakes
// the worker at once; the one-second tick stays as a fall-back.
//
// Members named Do... run on the worker only (job bodies and signal
// handlers call them directly, never DoOperation); the member of the same
// name without Do queues the job and waits. Signal handlers are the static
// On... members; they reach the wrapper through GetInstance().
//
// The wrapper also notifies the plug-in's own listeners (DBusApiEvent) from
// the signal handlers, on the worker, under the list's lock.
//
// Lock order, when nested: m_registeredSettingMutex, then m_devicesMutex
// or m_activeConnectionsMutex, then m_proxyMutex;
// m_activeConnectionsMutex before the listener list's lock. Callers'
// threads take only m_operationsMutex and m_registeredSettingMutex.
//
// Lifetime: one instance per loaded plug-in, held by s_pInstance from a
// successful Plugin::Initialize to Plugin::Release; Stop ends the worker
// and drops every queued job unrun.
#pragma once

#include "wifi/LinuxNMWifi/DBusApiEvent.h"
#include "wifi/LinuxNMWifi/Deadline.h"
#include "wifi/LinuxNMWifi/OwnedConnections.h"

#include "wifi/ConnectionProfile.h"
#include "wifi/Network.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/Thread.h"

#include <dbus/dbus-glib.h>
#include <dbus/dbus.h>
#include <glib.h>

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace LinuxNMWifi {

class DBusOperation;
typedef Toolkit::smart_ptr<DBusOperation, Toolkit::smart_ptr_policy> DBusOperationPtr;

class DBusApiWrapper : public Toolkit::EventNotifier<DBusApiEvent>, private Toolkit::Thread
{
public:
    typedef Toolkit::smart_ptr<DBusApiWrapper, Toolkit::smart_ptr_policy> Ptr;

    struct DeviceProxies
    {
        DBusGProxy* m_pWirelessProxy;   // access-point signals
        DBusGProxy* m_pDeviceProxy;     // the device's state signal
    };

    // No thread, no connection yet.
    DBusApiWrapper();
    ~DBusApiWrapper() override;

    // A copy of the singleton; empty outside Initialize..Release.
    static Ptr GetInstance();
    // Installs (or, with an empty pointer, clears) the singleton; the old
    // one is released outside the lock.
    static void SetInstance(Ptr instance);

    // --- start and stop (the thread of Plugin::Initialize and Release)

    // Whether this build can work with the NetworkManager installed: see
    // DBusApiWrapperCheck.cpp. Before Start.
    bool CheckAPI();
    bool Start();
    // Ends the worker; queued jobs are dropped unrun, later requests return
    // at once. Idempotent.
    void Stop();

    // --- the queue

    // Blocks until the job has run or has been dropped (at once when the
    // worker does not accept jobs), or until the deadline; false when the
    // deadline came first (the job may still run: it owns what it
    // touches).
    bool DoOperation(DBusOperationPtr job, const Deadline& deadline = Deadline());
    // The oldest queued job, removed; empty when none. Worker.
    DBusOperationPtr GetOperation();

    // --- devices and access points (queued forms: any thread but the
    // worker; false when the deadline came before the answer, which then
    // counts as empty)

    bool GetInterfaces(std::vector<TString<char>>& out, const Deadline& deadline = Deadline());
    bool ScanNetworks(const TString<char>& devicePath, bool refresh, const Deadline& deadline = Deadline());
    // Appends the device's networks.
    bool EnumerateNetworks(const TString<char>& devicePath, std::vector<Wifi::NetworkPtr>& out,
                           const Deadline& deadline = Deadline());
    TString<wchar_t> GetIfaceNameForInterface(const TString<char>& devicePath, const Deadline& deadline = Deadline());

    void DoGetInterfaces(std::vector<TString<char>>& out);
    unsigned int GetInterfaceType(const TString<char>& devicePath);
    void GetAccessPointsObjects(const TString<char>& devicePath, std::vector<TString<char>>& out);
    TString<wchar_t> DoGetIfaceNameForInterface(const TString<char>& devicePath);
    Wifi::NetworkPtr BuildNetworkFromAccessPoint(const TString<char>& accessPointPath,
                                                 Wifi::NetworkAdapterPtr adapter);
    // Reads no further access point once the deadline has passed or the
    // worker is stopping.
    void DoEnumerateNetworks(const TString<char>& devicePath, std::vector<Wifi::NetworkPtr>& out,
                             const Deadline& deadline = Deadline());
    void DoScanNetworks(const TString<char>& devicePath, bool refresh);

    // --- connection settings

    bool RegisterSystemSetting(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile);
    bool DoRegisterSystemSetting(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile);
    // The object path of the settings connection the last registration
    // made, once the settings service has published it; empty after the
    // registration wait. Never on the worker.
    TString<char> GetRegisteredSystemSetting();
    void UnregisterSystemSetting(const TString<char>& path);
    void DoUnregisterSystemSetting(const TString<char>& path);
    void GetConnectionProfilesObjects(std::vector<TString<char>>& out);
    void AddConnectionProfileSignalsListener(const TString<char>& path);
    void RemoveConnectionProfileSignalsListener(const TString<char>& path);

    // --- activation

    bool Connect(const Wifi::Network& network, Wifi::ConnectionProfilePtr profile);
    bool DoConnect(const Wifi::Network& network, const TString<char>& settingPath);
    bool Disconnect(const TString<char>& activeConnectionPath);
    bool Disconnect(const Wifi::Network& network);
    bool DoDisconnect(const TString<char>& activeConnectionPath);
    bool DoDisconnect(const Wifi::Network& network);

    // --- signals

    void AddInterfaceSignalsListener(const TString<char>& devicePath);
    void RemoveInterfaceSignalsListener(const TString<char>& devicePath);

    void SendRefreshNeeded();
    void SendNetworksDropRequested();
    void SendConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status);
    void SendActiveConnectionStateChanged(const TString<char>& path, ActiveConnectionStatus state);

    // --- the worker's bus connection

    DBusGConnection* OpenDbusConnection();
    void CloseDbusConnection(DBusGConnection* connection);
    bool CreateEventsProxies();
    void DeleteEventsProxies();
    // On m_proxyMutex; null (logged) when the name has no owner.
    DBusGProxy* CreateProxy(DBusGConnection* connection, const char* busName, const char* objectPath,
                            const char* interface);
    void DeleteProxy(DBusGProxy* proxy);
    // Proxies on NetworkManager's main object and on one settings
    // connection, over the worker's connection.
    DBusGProxy* NetworkManagerProxy();
    DBusGProxy* SettingsConnectionProxy(const TString<char>& path);

    static gboolean OnGlibDoWork(gpointer unused);
    static DBusHandlerResult OnDBusSignal(DBusConnection* connection, DBusMessage* message, void* mainLoop);
    static void OnNetworkManagerPropertiesChanged(DBusGProxy* proxy, GHashTable* properties, void* connection);
    static void OnInterfaceStateChanged(DBusGProxy* proxy, unsigned int newState, unsigned int oldState,
                                        unsigned int reason, void* devicePath);
    static void OnDbusDeviceAdded(DBusGProxy* proxy, const char* devicePath, void* connection);
    static void OnDbusDeviceRemoved(DBusGProxy* proxy, const char* devicePath, void* connection);
    static void OnDbusAccessPointAdded(DBusGProxy* proxy, const char* path, void* connection);
    static void OnDbusAccessPointRemoved(DBusGProxy* proxy, const char* path, void* connection);
    static void OnDbusNetworkManagerSettingsNewConnection(DBusGProxy* proxy, const char* path, void* connection);
    static void OnDbusConnectionProfileUpdated(DBusGProxy* proxy, GHashTable* settings, void* path);
    static void OnDbusConnectionProfileRemoved(DBusGProxy* proxy, void* connection);
    static void OnActiveConnectionPropertiesChanged(DBusGProxy* proxy, GHashTable* properties, void* path);

    // The device state of NetworkManager as a connection status.
    static Wifi::ConnectionStatus MapDeviceState(unsigned int state);

    // What the worker follows, for diagnostics and tests: the devices and
    // settings connections it has signal proxies for, and the active
    // connections it tracks.
    std::vector<TString<char>> ListenedDevices();
    std::vector<TString<char>> ListenedSettingsConnections();
    std::vector<TString<char>> TrackedActiveConnections();
    // The jobs waiting for the worker.
    size_t QueueLength();

    static const char* const c_szDbusNetworkManagerDest;
    static const char* const c_szDbusNetworkManagerInterface;
    static const char* const c_szDbusNetworkManagerObject;
    static const char* const c_szDbusPropertiesInterface;
    static const char* const c_szDbusGetMethod;
    static const char* const c_szDbusGetAllMethod;
    static const char* const c_szDbusNetworkManagerDeviceInterface;
    static const char* const c_szDbusNetworkManagerDeviceWifiInterface;
    static const char* const c_szDbusNetworkManagerAccessPointInterface;
    static const char* const c_szDbusNetowrkManagerConnectionActiveInterface;
    static const char* const c_szDeviceAddedSignal;
    static const char* const c_szDeviceRemovedSignal;
    static const char* const c_szAccessPointAddedSignal;
    static const char* const c_szAccessPointRemovedSignal;
    static const char* const c_szStateChangedSignal;
    static const char* const c_szPropertiesChangedSignal;
    static const char* const c_szActiveConnectionsKey;
    static const char* const c_szWirelessEnabledKey;
    static const char* const c_szStateKey;
    static const char* const c_szDbusNetworkManagerSystemSettingsDest;
    static const char* const c_szDbusNetworkManagerSystemSettingsObject;
    static const char* const c_szDbusNetworkManagerSettingsInterface;
    static const char* const c_szDbusNetworkManagerSystemSettingsInterface;
    static const char* const c_szDbusNetworkManagerSettingsConnectionInterface;
    static const char* const c_szDbusNetworkManagerSettingsNewConnectionSignal;
    static const char* const c_szDbusNetworkManagerSettingsDeleteMethod;
    static const char* const c_szConnectionProfileUpdatedSignal;
    static const char* const c_szConnectionProfileRemovedSignal;
    static const char* const c_szDbusHalDest;
    static const char* const c_szDbusHalDeviceInterface;
    static const char* const c_szDbusHalDeviceGetStringPropertyMethod;
    static const char* const c_szHalIfaceProperty;
    static const char* const c_szDbusNetworkManagerDeviceInterfaceProperty;
    static const char* const c_szDbusNetworkManagerDeviceUdiProperty;
    static const unsigned int c_uWaitProfileTimeout;

private:
    // Where the worker is; under m_operationsMutex.
    enum WorkerState
    {
        WorkerIdle,        // not started
        WorkerStarting,    // opening the bus, making its signal proxies
        WorkerAccepting,   // its loop runs: jobs are taken
        WorkerEnded        // it ended, or never ran its loop
    };

    int DoWork() override;
    // Sets the worker's state and wakes requests waiting for its start.
    void SetWorkerState(WorkerState state);
    // Stop has been called (any thread).
    bool StopRequested();
    // Attaches a one-shot source to the worker's context (any thread).
    void Post(GSourceFunc function);
    static gboolean QuitLoop(gpointer loop);
    // The queue served from a wake-up (a one-shot source).
    static gboolean RunQueued(gpointer loop);
    static gboolean Resubscribe(gpointer unused);
    // Reopens the bus after it dropped the connection (worker).
    void Reconnect();
    // NameOwnerChanged of NetworkManager or its settings service (worker).
    void OnNameOwnerChanged(const char* name, const char* oldOwner, const char* newOwner);

    // The connection settings' helpers (worker).
    void RemoveOwnConnections();
    bool IsOwnRegistration(const TString<char>& path, GHashTable* settings);
    void DeleteSettingsConnection(const TString<char>& path, const TString<char>& uuid);
    void OnSettingsConnectionSeen(const TString<char>& path, GHashTable* settings);
    GHashTable* GetSettings(DBusGProxy* proxy, const TString<char>& path);

    // An active connection followed: its signal proxy, whether
    // NetworkManager's list has named it yet, and a number telling this
    // following apart from an earlier one of the same path.
    struct ActiveConnectionProxy
    {
        DBusGProxy* proxy;
        bool listed;
        unsigned long serial;
    };

    // Under m_activeConnectionsMutex: follows NetworkManager's list.
    void TrackActiveConnections(const std::set<TString<char>>& listed, DBusGConnection* connection);
    // Follows the active connection at `path` (made by this plug-in's
    // activation, not listed yet) and reads where it and the device
    // stand now, in order with the signals sent before the answers.
    void FollowActivation(const TString<char>& activePath, const TString<char>& devicePath);
    // Under m_activeConnectionsMutex: a proxy for the active connection's
    // signal; false when none can be made.
    bool AddActiveConnectionProxy(const TString<char>& path, DBusGConnection* connection, bool listed);
    // Under m_activeConnectionsMutex: stops following it and tells that
    // it is gone (state 0).
    void RemoveActiveConnectionProxy(const TString<char>& path);
    // The answers of FollowActivation's readings (worker).
    void OnActiveStateRead(const TString<char>& path, unsigned long serial, bool answered, bool exists,
                           unsigned int state);
    void OnDeviceStateRead(const TString<char>& devicePath, bool answered, unsigned int state);
    // NetworkManager left the bus or has a new owner: its active connections
    // went with the old one (worker).
    void DropActiveConnections();

    GMainContext* m_pContext;
    GSource* m_pTickSource;
    GMainLoop* m_pMainLoop;
    Toolkit::Mutex m_devicesMutex;
    DBusGConnection* m_pConnection;
    std::map<TString<char>, DeviceProxies> m_deviceProxies;
    std::map<TString<char>, DBusGProxy*> m_connectionProfileProxies;
    Toolkit::Mutex m_proxyMutex;
    TString<char> m_registeredSettingPath;
    Toolkit::EventObject m_settingRegisteredEvent;
    Toolkit::Mutex m_registeredSettingMutex;
    Toolkit::EventObject m_loopReadyEvent;
    Toolkit::Mutex m_activeConnectionsMutex;
    std::map<TString<char>, ActiveConnectionProxy> m_activeConnectionProxies;
    unsigned long m_ulActiveConnectionSerial;
    std::deque<DBusOperationPtr> m_operations;
    Toolkit::Mutex m_operationsMutex;
    DBusGProxy* m_pNetworkManagerProxy;
    DBusGProxy* m_pSettingsProxy;
    WorkerState m_workerState;
    bool m_bStopped;
    // Set when the worker state leaves WorkerStarting.
    Toolkit::EventObject m_workerDecidedEvent;
    // Under m_registeredSettingMutex: the uuid of the registration waiting
    // for its settings connection, and the uuids whose wait ran out (their
    // connection is deleted when it appears).
    TString<char> m_pendingUuid;
    std::set<TString<char>> m_abandonedUuids;
    // The connections this plug-in made (worker).
    OwnedConnections m_ownConnections;
    bool m_bResubscribePosted;

    static Ptr s_pInstance;
};

} // namespace LinuxNMWifi
