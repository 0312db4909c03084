// The manager's lifecycle, monitors, network map and lists, strategy
// options, sleep and session handling and settings file. The connection
// side is in VoravEzivazoManagerConnection.cpp.
#include "voravezivazo/VoravEzivazoManager.h"

#include "voravezivazo/ManagerOperations.h"
#include "voravezivazo/NetworkStatisticsManager.h"
#include "voravezivazo/VoravEzivazoPluginLoader.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/system/ProgramFolders.h"
#include "toolkit/system/SystemNotificationManager.h"

#include <algorithm>

namespace VoravEzivazo {

VoravEzivazoManagerPtr* VoravEzivazoManager::s_pInstance = nullptr;

const TString<wchar_t> VoravEzivazoManager::c_strPreferencesFile(L"voravezivazo.kxf");
const TString<char> VoravEzivazoManager::c_strConfig("cfg");
const TString<char> VoravEzivazoManager::c_strUserAutoConnect("auto");
const TString<char> VoravEzivazoManager::c_strAllowedNetworks("alwn");

namespace {

// What monitors and networks hold: forwards to the manager without owning
// it (the manager owns its monitors, which own their networks).
class ManagerEventsSink : public VoravEzivazoEvents
{
public:
    explicit ManagerEventsSink(VoravEzivazoManager& manager) : m_manager(manager) {}
    void OnNetworkFound(Network& n) override { m_manager.OnNetworkFound(n); }
    void OnNetworkUpdated(Network& n) override { m_manager.OnNetworkUpdated(n); }
    void OnNetworkLost(Network& n) override { m_manager.OnNetworkLost(n); }
    void OnConnectionProgress(Network& n, ConnectionStatus s, bool& cancel) override
    {
        m_manager.OnConnectionProgress(n, s, cancel);
    }
    void OnSmartClientParametersRequested(Network& n, TString<wchar_t>& user, TString<wchar_t>& password) override
    {
        m_manager.OnSmartClientParametersRequested(n, user, password);
    }
    void OnConnectionProfileRequested(Network& n, TString<wchar_t>& name) override
    {
        m_manager.OnConnectionProfileRequested(n, name);
    }
    void OnRoamingConnectionRequested(Network& n, RoamingConnectionState& state) override
    {
        m_manager.OnRoamingConnectionRequested(n, state);
    }

private:
    VoravEzivazoManager& m_manager;
};

class SystemEventsSink : public Toolkit::SystemNotificationManagerEvent
{
public:
    explicit SystemEventsSink(VoravEzivazoManager& manager) : m_manager(manager) {}
    void OnEnterSleep() override { m_manager.OnEnterSleep(); }
    void OnResume() override { m_manager.OnResume(); }
    void OnUserSessionInactive() override { m_manager.OnUserSessionInactive(); }
    void OnUserSessionActive() override { m_manager.OnUserSessionActive(); }

private:
    VoravEzivazoManager& m_manager;
};

Toolkit::smart_ptr<Toolkit::SystemNotificationManager, Toolkit::smart_ptr_policy> SystemNotifications()
{
    return Toolkit::Instance<Toolkit::SystemNotificationManager>();
}

// The network that stands for "no network" in a question to the strategy.
struct Placeholder
{
    Placeholder(NetworkType type, unsigned int quality)
        : network(TString<wchar_t>(), TString<wchar_t>(), TString<wchar_t>(), type, ProtectionNone, quality, false,
                  false)
    {
    }
    Network network;
};

} // namespace

VoravEzivazoManager::VoravEzivazoManager()
    : m_lifecycleMutex(false), m_monitorsMutex(false), m_strategyMutex(false), m_connectMutex(false),
      m_activeNetworkMutex(false), m_activeNetworkAuto(false), m_stopEvent(false, false),
      m_strategyAutoConnectionEvent(false, true), m_userAutoConnectionEvent(false, true), m_operationsMutex(false),
      m_sleepMutex(false), m_autoConnectionBeforeSleep(false), m_sleepCount(0), m_networksMutex(false),
      m_allowedNetworksMutex(false), m_allowedNetworks(TechnologyAll), m_delaysMutex(false),
      m_eventsSink(new ManagerEventsSink(*this)), m_systemSink(new SystemEventsSink(*this))
{
}

VoravEzivazoManager::~VoravEzivazoManager()
{
    // The operations reach the manager: none may outlive it. Their waits
    // end with the stop.
    m_stopEvent.Signal();
    CancelOperations();
    m_operations.WaitOperations();
    // Without a Stop before, monitors and networks still hold the sinks:
    // they must no longer reach the manager (each removal waits for a call
    // in progress).
    if (auto notifications = SystemNotifications())
        notifications->RemoveListener(m_systemSink);
    for (const NetworkMonitorPtr& monitor : m_monitors)
        monitor->RemoveListener(m_eventsSink);
    for (const auto& entry : m_networks)
        entry.second->RemoveListener(m_eventsSink);
}

Preferences::DictionaryPtr VoravEzivazoManager::GetPreferences(const TString<char>& hive)
{
    const TString<wchar_t> path =
        Toolkit::ProgramFolders::FileIn(Toolkit::ProgramFolders::ApplicationData(), c_strPreferencesFile);
    if (path.empty())
        return Preferences::DictionaryPtr();
    return Preferences::Dictionary::Open(path, hive, true);
}

bool VoravEzivazoManager::Start()
{
    Toolkit::MutexLocker lifecycle(m_lifecycleMutex);
    m_stopEvent.Reset();
    if (auto notifications = SystemNotifications())
        notifications->AddListener(m_systemSink);
    if (!LoadStrategy()) {
        KX_LOG_ERROR("No strategy");
        Stop();
        return false;
    }
    {
        Placeholder start(0xFFFFFF00, 0xFFFFFFFF);
        EnableAutoConnectionFromStrategy(start.network, VoravEzivazoStrategy::EventStart);
    }
    ReadConfiguration();
    LoadMonitors();
    bool started = true;
    {
        Toolkit::MutexLocker monitors(m_monitorsMutex);
        started = !m_monitors.empty();
    }
    if (!started) {
        KX_LOG_ERROR("No monitor");
        m_stopEvent.Signal();
    }
    return started;
}

bool VoravEzivazoManager::LoadStrategy()
{
    VoravEzivazoStrategyPluginLoader loader;
    if (loader.Load() == 0)
        return false;
    Toolkit::MutexLocker lock(m_strategyMutex);
    m_strategy = loader.GetResults().front();
    return true;
}

void VoravEzivazoManager::ReadConfiguration()
{
    Preferences::DictionaryPtr config = GetPreferences(c_strConfig);
    if (!config)
        return;
    bool userAuto = true;
    if (config->Get(c_strUserAutoConnect, userAuto)) {
        if (userAuto)
            m_userAutoConnectionEvent.Signal();
        else
            m_userAutoConnectionEvent.Reset();
    }
    int allowed = 0;
    if (config->Get(c_strAllowedNetworks, allowed)) {
        Toolkit::MutexLocker lock(m_allowedNetworksMutex);
        m_allowedNetworks = static_cast<NetworkTechnology>(allowed);
    }
}

void VoravEzivazoManager::LoadMonitors()
{
    VoravEzivazoPluginLoader loader;
    loader.Load();
    for (const NetworkMonitorPtr& monitor : loader.GetResults())
        AddMonitor(monitor);
}

bool VoravEzivazoManager::Stop()
{
    Toolkit::MutexLocker lifecycle(m_lifecycleMutex);
    m_stopEvent.Signal();
    Disconnect(false);
    if (auto notifications = SystemNotifications())
        notifications->RemoveListener(m_systemSink);
    std::vector<NetworkMonitorPtr> monitors;
    {
        Toolkit::MutexLocker lock(m_monitorsMutex);
        monitors = m_monitors;
    }
    for (const NetworkMonitorPtr& monitor : monitors) {
        monitor->DoLastDispatching();
        monitor->RemoveListener(m_eventsSink);
        if (NetworkStatisticsManagerPtr statistics = Toolkit::Instance<NetworkStatisticsManager>())
            statistics->Unregister(monitor->GetStatisticsManagerStub());
    }
    monitors.clear();
    // The drop checks sleep between their runs: cut that short too.
    CancelOperations();
    m_operations.WaitOperations();
    ReleasePlugins();
    Toolkit::MutexLocker lock(m_monitorsMutex);
    return m_monitors.empty();
}

void VoravEzivazoManager::ReleasePlugins()
{
    VoravEzivazoStrategyPtr strategy;
    {
        Toolkit::MutexLocker lock(m_strategyMutex);
        strategy = m_strategy;
        m_strategy = VoravEzivazoStrategyPtr();
    }
    std::vector<NetworkMonitorPtr> monitors;
    {
        Toolkit::MutexLocker lock(m_monitorsMutex);
        monitors.swap(m_monitors);
    }
    // Released here, outside the locks: a plug-in's destructor may call
    // back (a monitor leaves the device manager, a strategy its store).
}

void VoravEzivazoManager::AddMonitor(NetworkMonitorPtr monitor)
{
    if (!monitor)
        return;
    {
        Toolkit::MutexLocker lock(m_monitorsMutex);
        m_monitors.push_back(monitor);
    }
    if (NetworkStatisticsManagerPtr statistics = Toolkit::Instance<NetworkStatisticsManager>())
        statistics->Register(monitor->GetStatisticsManagerStub());
    monitor->AddListener(m_eventsSink);
    monitor->DoFirstDispatching();
}

void VoravEzivazoManager::RemoveMonitor(NetworkMonitorPtr monitor)
{
    if (!monitor)
        return;
    {
        Toolkit::MutexLocker lock(m_monitorsMutex);
        auto it = std::find(m_monitors.begin(), m_monitors.end(), monitor);
        if (it == m_monitors.end())
            return;
        m_monitors.erase(it);
    }
    monitor->DoLastDispatching();
    monitor->RemoveListener(m_eventsSink);
    if (NetworkStatisticsManagerPtr statistics = Toolkit::Instance<NetworkStatisticsManager>())
        statistics->Unregister(monitor->GetStatisticsManagerStub());
}

void VoravEzivazoManager::OnNetworkFound(Network& network)
{
    network.AddListener(m_eventsSink);
    {
        Toolkit::MutexLocker lock(m_networksMutex);
        NetworkPtr known = GetNetwork(network.GetKey());
        if (known)
            m_networks.insert(std::make_pair(network.GetKey(), known));
    }
    RebuildNetworksList();
    RequestAutoConnect();
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkFound(network); });
}

void VoravEzivazoManager::OnNetworkUpdated(Network& network)
{
    RebuildNetworksList();
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkUpdated(network); });
}

void VoravEzivazoManager::OnNetworkLost(Network& network)
{
    {
        Toolkit::MutexLocker lock(m_networksMutex);
        m_networks.erase(network.GetKey());
    }
    RebuildNetworksList();
    NetworkPtr active;
    {
        Toolkit::MutexLocker lock(m_activeNetworkMutex);
        if (m_activeNetwork && m_activeNetwork->GetKey() == network.GetKey())
            active = m_activeNetwork;
    }
    if (active) {
        // Not here: the monitor's thread (for a modem, the device manager's
        // event thread) must not wait for the network's connection job.
        StartOperation(Toolkit::BackgroundOperationPtr(new LostNetworkDisconnectionOperation(*this, active)), true);
        ForEachListener([&](ListenerPtr& l) { l->OnConnectedNetworkLost(network); });
    }
    network.RemoveListener(m_eventsSink);
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkLost(network); });
}

void VoravEzivazoManager::RebuildNetworksList()
{
    {
        Toolkit::MutexLocker networks(m_networksMutex);
        NetworkList all;
        GetNetworks(all);
        Toolkit::MutexLocker strategy(m_strategyMutex);
        if (m_strategy) {
            m_strategy->BuildNetworkList(all, m_connectionNetworks, m_connectionNetworksRest);
            m_strategy->BuildAutoNetworkList(all, m_autoConnectionNetworks, m_autoConnectionNetworksRest);
        } else {
            m_connectionNetworks.clear();
            m_connectionNetworksRest.clear();
            m_autoConnectionNetworks.clear();
            m_autoConnectionNetworksRest.clear();
        }
    }
    ForEachListener([](ListenerPtr& l) { l->OnNetworksListChanged(); });
}

void VoravEzivazoManager::GetNetworks(NetworkList& networks)
{
    networks.clear();
    const NetworkTechnology allowed = GetAllowedNetworks();
    Toolkit::MutexLocker lock(m_networksMutex);
    for (const auto& entry : m_networks) {
        const NetworkType type = entry.second->GetType();
        if ((type & allowed) == (type & c_uTechnologyMask))
            networks.push_back(entry.second);
    }
}

NetworkPtr VoravEzivazoManager::GetNetwork(const TString<wchar_t>& key)
{
    Toolkit::MutexLocker lock(m_monitorsMutex);
    for (const NetworkMonitorPtr& monitor : m_monitors) {
        NetworkPtr network = monitor->GetNetwork(key);
        if (network)
            return network;
    }
    return NetworkPtr();
}

NetworkPtr VoravEzivazoManager::GetActiveNetwork()
{
    Toolkit::MutexLocker lock(m_activeNetworkMutex);
    return m_activeNetwork;
}

void VoravEzivazoManager::RefreshNetworks()
{
    Toolkit::MutexLocker lock(m_monitorsMutex);
    for (const NetworkMonitorPtr& monitor : m_monitors)
        monitor->Refresh();
}

NetworkTechnology VoravEzivazoManager::GetAllowedNetworks()
{
    Toolkit::MutexLocker lock(m_allowedNetworksMutex);
    return m_allowedNetworks;
}

bool VoravEzivazoManager::GetStrategyOptions(std::list<VoravEzivazoStrategy::Option>& options)
{
    options.clear();
    Toolkit::MutexLocker lock(m_strategyMutex);
    return m_strategy && m_strategy->GetOptions(options);
}

bool VoravEzivazoManager::GetStrategyOption(VoravEzivazoStrategy::Option option, int& value)
{
    Toolkit::MutexLocker lock(m_strategyMutex);
    return m_strategy && m_strategy->GetOption(option, value);
}

bool VoravEzivazoManager::GetStrategyOption(VoravEzivazoStrategy::Option option, bool& value)
{
    Toolkit::MutexLocker lock(m_strategyMutex);
    return m_strategy && m_strategy->GetOption(option, value);
}

bool VoravEzivazoManager::IsStrategyOptionSupported(VoravEzivazoStrategy::Option option)
{
    Toolkit::MutexLocker lock(m_strategyMutex);
    return m_strategy && m_strategy->IsOptionSupported(option);
}

template <class T>
bool VoravEzivazoManager::SetOptionAndFollow(VoravEzivazoStrategy::Option option, T value)
{
    {
        Toolkit::MutexLocker lock(m_strategyMutex);
        if (!m_strategy || !m_strategy->SetOption(option, value))
            return false;
    }
    RebuildNetworksList();
    RequestAutoConnect();
    return true;
}

bool VoravEzivazoManager::SetStrategyOption(VoravEzivazoStrategy::Option option, int value)
{
    return SetOptionAndFollow(option, value);
}

bool VoravEzivazoManager::SetStrategyOption(VoravEzivazoStrategy::Option option, bool value)
{
    return SetOptionAndFollow(option, value);
}

void VoravEzivazoManager::OnEnterSleep()
{
    Toolkit::MutexLocker lock(m_sleepMutex);
    if (m_sleepCount == 0)
        m_autoConnectionBeforeSleep = m_strategyAutoConnectionEvent.Wait(0);
    ++m_sleepCount;
    EnableAutoConnectionFromStrategy(false);
}

void VoravEzivazoManager::OnResume()
{
    Toolkit::MutexLocker sleep(m_sleepMutex);
    Toolkit::MutexLocker strategy(m_strategyMutex);
    if (m_sleepCount > 0 && --m_sleepCount > 0)
        return;
    Placeholder resume(0, 0);
    if (m_strategy && m_strategy->EnableAutoConnectionOnEvent(resume.network, VoravEzivazoStrategy::EventResumeRestore))
        EnableAutoConnectionFromStrategy(m_autoConnectionBeforeSleep);
    else
        EnableAutoConnectionFromStrategy(resume.network, VoravEzivazoStrategy::EventResume);
}

void VoravEzivazoManager::OnUserSessionInactive()
{
    OnEnterSleep();
}

void VoravEzivazoManager::OnUserSessionActive()
{
    OnResume();
}

void VoravEzivazoManager::SetDelays(const ManagerDelays& delays)
{
    Toolkit::MutexLocker lock(m_delaysMutex);
    m_delays = delays;
}

ManagerDelays VoravEzivazoManager::GetDelays() const
{
    Toolkit::MutexLocker lock(m_delaysMutex);
    return m_delays;
}

} // namespace VoravEzivazo
