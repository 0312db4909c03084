// VoravEzivazoManager: the one object through which the system sees the
// network choice. It loads the strategy plug-in and every monitor plug-in,
// listens to the monitors and to every network they report, keeps the map
// of present networks and the strategy's two cached connection lists (user
// and automatic), forwards every network event to its own listeners (the
// connect screen), connects the network the user or the strategy chooses,
// reconnects automatically after a drop, follows sleep and session changes
// and owns the settings file ("voravezivazo.kxf").
//
// Threads: the callers (GUI thread, the connect screen's pool operations)
// for Start, Stop, the getters, the options and the connects; the monitors'
// sources for the network events; the thread driving a connection for its
// progress and its questions; the system notification thread for sleep
// and session; pool workers for the background operations (automatic
// connection, the check after a drop, the disconnection of a lost network).
//
// Locks (all recursive): the lifecycle lock is outermost (Start, Stop).
// Then, in this order where two are held: the connect lock, the active
// network lock; the networks lock, the monitors lock, the allowed lock, the
// strategy lock; the sleep lock, the strategy lock. The active network
// lock is never held while a network connects or disconnects, nor while
// the strategy or a listener is called. Listeners are called in list order
// under the list's lock on the reporting thread, after the networks and
// strategy locks are released.
//
// The singleton (s_pInstance) is created by the library's module after the
// statistics manager and dropped before it. The listeners of the manager
// hold sinks, never the manager itself.
#pragma once

#include "voravezivazo/ManagerDelays.h"
#include "voravezivazo/Network.h"
#include "voravezivazo/NetworkMonitor.h"
#include "voravezivazo/VoravEzivazoEvents.h"
#include "voravezivazo/VoravEzivazoStrategy.h"
#include "voravezivazo/internal/PendingFlag.h"
#include "preferences/Dictionary.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/system/SystemNotificationManagerEvent.h"

#include <list>
#include <map>
#include <set>

namespace VoravEzivazo {

class VoravEzivazoManager;
typedef Toolkit::smart_ptr<VoravEzivazoManager, Toolkit::smart_ptr_policy> VoravEzivazoManagerPtr;

class KX_EXPORT VoravEzivazoManager : public VoravEzivazoEvents,
                                      public Toolkit::EventNotifier<VoravEzivazoEvents>,
                                      public Toolkit::SystemNotificationManagerEvent
{
public:
    VoravEzivazoManager();
    // Waits for the background operations still alive and leaves every
    // listener list it is in; neither stops nor disconnects (the connect
    // screen has called Stop).
    virtual ~VoravEzivazoManager();

    // Lifecycle. Start: true when a strategy and at least one monitor were
    // loaded. Stop: disconnects, stops listening, waits for the background
    // operations (cut short by the stop), drops strategy and monitors.
    bool Start();
    bool Stop();

    // Monitors (null ignored).
    void AddMonitor(NetworkMonitorPtr monitor);
    void RemoveMonitor(NetworkMonitorPtr monitor);

    // Lists.
    void RebuildNetworksList();
    // Present networks of the allowed technologies, in key order.
    void GetNetworks(NetworkList& networks);
    // The first monitor's network of that key, present or not.
    NetworkPtr GetNetwork(const TString<wchar_t>& key);
    NetworkPtr GetActiveNetwork();
    void RefreshNetworks();
    NetworkTechnology GetAllowedNetworks();
    void GetConnectionNetworks(NetworkList& first, NetworkList& second) const;
    void GetAutoConnectionNetworks(NetworkList& first, NetworkList& second) const;

    // Strategy options; false without a strategy.
    bool GetStrategyOptions(std::list<VoravEzivazoStrategy::Option>& options);
    bool GetStrategyOption(VoravEzivazoStrategy::Option option, int& value);
    bool GetStrategyOption(VoravEzivazoStrategy::Option option, bool& value);
    bool IsStrategyOptionSupported(VoravEzivazoStrategy::Option option);
    bool SetStrategyOption(VoravEzivazoStrategy::Option option, int value);
    bool SetStrategyOption(VoravEzivazoStrategy::Option option, bool value);

    // Connection. Each blocks until its attempt is over.
    ConnectionError Connect(const NetworkList& networks, bool automatic);
    ConnectionError Connect(NetworkPtr network);
    ConnectionError Connect();
    ConnectionError AutoConnect();
    // Queues an automatic attempt when automatic connection is on.
    void RequestAutoConnect();
    ConnectionError Disconnect(bool user);
    ConnectionError Disconnect();

    // Automatic connection: on while the user's and the strategy's
    // switches are both on.
    void EnableAutoConnection(bool enabled);
    void EnableAutoConnectionFromStrategy(bool enabled);
    void EnableAutoConnectionFromStrategy(const Network& network, VoravEzivazoStrategy::AutoConnectionEvent event);
    bool IsAutoConnectionEnabled();
    void SetAllowedNetworks(NetworkTechnology technologies);

    // Counts a background operation until its object is gone (Stop and the
    // destructor wait for the count to reach 0); null is ignored.
    void OperationCreated(Toolkit::BackgroundOperationPtr operation);
    unsigned int GetOperationCount();

    void SetDelays(const ManagerDelays& delays);
    ManagerDelays GetDelays() const;

    // Listener slots (monitors and networks).
    void OnNetworkFound(Network& network) override;
    void OnNetworkUpdated(Network& network) override;
    void OnNetworkLost(Network& network) override;
    void OnConnectionProgress(Network& network, ConnectionStatus status, bool& cancel) override;
    void OnSmartClientParametersRequested(Network& network, TString<wchar_t>& user,
                                          TString<wchar_t>& password) override;
    void OnConnectionProfileRequested(Network& network, TString<wchar_t>& profileName) override;
    void OnRoamingConnectionRequested(Network& network, RoamingConnectionState& state) override;

    // System notifications.
    void OnEnterSleep() override;
    void OnResume() override;
    void OnUserSessionInactive() override;
    void OnUserSessionActive() override;

    // The hive `hive` of the settings file in the application data folder,
    // made when missing; empty without an application data folder or when
    // the file cannot be opened. Any thread; nothing is cached.
    static Preferences::DictionaryPtr GetPreferences(const TString<char>& hive);

    static const TString<wchar_t> c_strPreferencesFile;
    static const TString<char> c_strConfig;
    static const TString<char> c_strUserAutoConnect;
    static const TString<char> c_strAllowedNetworks;
    static const unsigned int c_uMaxOperation = 3;

    static VoravEzivazoManagerPtr* s_pInstance;

    VoravEzivazoManager(const VoravEzivazoManager&) = delete;
    VoravEzivazoManager& operator=(const VoravEzivazoManager&) = delete;

private:
    class LiveOperationEntry;
    friend class LiveOperationEntry;
    friend class AutoNetworkConnectionOperation;
    friend class DisconnectionTypeIdentificationOperation;
    friend class LostNetworkDisconnectionOperation;

    // Sets a strategy option; on success rebuilds the lists and requests an
    // automatic connection.
    template <class T>
    bool SetOptionAndFollow(VoravEzivazoStrategy::Option option, T value);
    // Start's steps.
    bool LoadStrategy();
    void ReadConfiguration();
    void LoadMonitors();
    void ReleasePlugins();
    // Cuts the waits of every live background operation (Stop).
    void CancelOperations();
    // Queues a counted operation on the pool.
    void StartOperation(Toolkit::BackgroundOperationPtr operation, bool preferred);
    // A drop of the active network: the strategy hears it, the check
    // starts, an automatic connection is requested.
    void OnConnectionDropped(NetworkPtr network);
    // Disconnect(false) of the network of `key` only, if it is (still) the
    // active one when the connect lock is had.
    void DisconnectIfActive(const TString<wchar_t>& key);
    // The body of Disconnect once the active network is known.
    ConnectionError DisconnectActive(NetworkPtr network, bool user);
    // Waits up to `ms` for the stop; true when stopping.
    bool WaitForStop(unsigned int ms);
    bool IsStopping();
    void SendOnAutoConnectionEnabled(bool enabled);

    Toolkit::Mutex m_lifecycleMutex;
    mutable Toolkit::Mutex m_monitorsMutex;
    std::vector<NetworkMonitorPtr> m_monitors;
    Toolkit::Mutex m_strategyMutex;
    VoravEzivazoStrategyPtr m_strategy;
    Toolkit::Mutex m_connectMutex;
    Toolkit::Mutex m_activeNetworkMutex;
    NetworkPtr m_activeNetwork;
    bool m_activeNetworkAuto;
    // Set while a walk holds the connect lock.
    detail::PendingFlag m_connectingEvent;
    // Set while a disconnection runs or waits for the connect lock.
    detail::PendingFlag m_disconnectingEvent;
    Toolkit::EventObject m_stopEvent;
    Toolkit::EventObject m_strategyAutoConnectionEvent;
    Toolkit::EventObject m_userAutoConnectionEvent;
    Toolkit::Mutex m_operationsMutex;
    Toolkit::OperationsStarter m_operations;
    std::set<Toolkit::BackgroundOperation*> m_liveOperations;
    Toolkit::Mutex m_sleepMutex;
    bool m_autoConnectionBeforeSleep;
    unsigned int m_sleepCount;
    mutable Toolkit::Mutex m_networksMutex;
    std::map<TString<wchar_t>, NetworkPtr> m_networks;
    NetworkList m_connectionNetworks;
    NetworkList m_connectionNetworksRest;
    NetworkList m_autoConnectionNetworks;
    NetworkList m_autoConnectionNetworksRest;
    Toolkit::Mutex m_allowedNetworksMutex;
    NetworkTechnology m_allowedNetworks;
    mutable Toolkit::Mutex m_delaysMutex;
    ManagerDelays m_delays;
    // What monitors, networks and the system notifications hold instead of
    // the manager itself.
    Toolkit::smart_ptr<VoravEzivazoEvents, Toolkit::smart_ptr_policy> m_eventsSink;
    Toolkit::smart_ptr<Toolkit::SystemNotificationManagerEvent, Toolkit::smart_ptr_policy> m_systemSink;
};

} // namespace VoravEzivazo
