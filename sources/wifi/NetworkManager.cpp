#include "wifi/NetworkManager.h"

#include "wifi/Discovery.h"
#include "wifi/WifiPluginLoader.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/ProgramFolders.h"
#include "toolkit/system/SystemNotificationManager.h"


namespace Wifi {

Toolkit::smart_ptr<NetworkManager, Toolkit::smart_ptr_policy>* NetworkManager::s_pInstance = nullptr;

namespace {

class DiscoveryForwarder : public DiscoveryEvent
{
public:
    explicit DiscoveryForwarder(DiscoveryEvent* target) : m_pTarget(target) {}
    void OnNetworkFound(NetworkPtr network) override { m_pTarget->OnNetworkFound(network); }
    void OnNetworkLost(const TString<wchar_t>& ssid) override { m_pTarget->OnNetworkLost(ssid); }
    void OnAdapterEvent(NetworkAdapter::State state) override { m_pTarget->OnAdapterEvent(state); }

private:
    DiscoveryEvent* m_pTarget;
};

class SystemForwarder : public Toolkit::SystemNotificationManagerEvent
{
public:
    explicit SystemForwarder(Toolkit::SystemNotificationManagerEvent* target) : m_pTarget(target) {}
    void OnEnterSleep() override { m_pTarget->OnEnterSleep(); }
    void OnResume() override { m_pTarget->OnResume(); }
    void OnUserSessionInactive() override { m_pTarget->OnUserSessionInactive(); }
    void OnUserSessionActive() override { m_pTarget->OnUserSessionActive(); }

private:
    Toolkit::SystemNotificationManagerEvent* m_pTarget;
};

// Takes a network out of its manager's registry as it is deleted (before:
// a registry pass may be using it, and the deletion waits for the pass).
template <class Registry>
class Untrack : public Toolkit::smart_ptr_custom_action
{
public:
    Untrack(Toolkit::smart_ptr<Registry, Toolkit::smart_ptr_policy> registry, Network* network)
        : m_pRegistry(registry), m_pNetwork(network)
    {
    }
    void BeforeRelease() override
    {
        std::lock_guard<std::mutex> lock(m_pRegistry->mutex);
        m_pRegistry->networks.erase(m_pNetwork);
    }

private:
    Toolkit::smart_ptr<Registry, Toolkit::smart_ptr_policy> m_pRegistry;
    Network* m_pNetwork;
};

} // namespace

NetworkManager::NetworkManager()
    : m_StartLock(false), m_MapLock(false), m_AdapterState(NetworkAdapter::Unavailable),
      m_pDiscoveryForwarder(new DiscoveryForwarder(this)), m_pSystemForwarder(new SystemForwarder(this)),
      m_pRegistry(new Registry())
{
}

NetworkManager::~NetworkManager()
{
    Unlink();
}

WifiPluginPtr NetworkManager::LoadPlugin()
{
    const TString<wchar_t> folder = Toolkit::ProgramFolders::Plugins();
    WifiPluginLoader loader;
    if (folder.empty() || loader.Load() == 0) {
        KX_LOG_INFO("No plugin");
        return WifiPluginPtr();
    }
    for (const WifiPluginPtr& plugin : loader.GetResults()) {
        bool initialized = false;
        try {
            initialized = plugin->Initialize();
        } catch (...) {
            KX_LOG_ERROR("Wi-Fi plug-in failed to initialise");
        }
        if (initialized)
            return plugin;
    }
    KX_LOG_INFO("Plugin init failed");
    return WifiPluginPtr();
}

void NetworkManager::Link(bool link)
{
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    Toolkit::smart_ptr<Toolkit::SystemNotificationManager, Toolkit::smart_ptr_policy> notifications =
        Toolkit::Instance<Toolkit::SystemNotificationManager>();
    if (link) {
        if (discovery)
            discovery->AddListener(m_pDiscoveryForwarder);
        // Kept from the first Start on, also while stopped: the discovery
        // counts sleeps and inactive sessions across a Stop and a Start.
        if (notifications)
            notifications->AddListener(m_pSystemForwarder);
    } else if (discovery) {
        discovery->RemoveListener(m_pDiscoveryForwarder);
    }
}

void NetworkManager::Unlink()
{
    Link(false);
    if (Toolkit::smart_ptr<Toolkit::SystemNotificationManager, Toolkit::smart_ptr_policy> notifications =
            Toolkit::Instance<Toolkit::SystemNotificationManager>())
        notifications->RemoveListener(m_pSystemForwarder);
}

bool NetworkManager::Start()
{
    Toolkit::MutexLocker start(m_StartLock);
    {
        Toolkit::MutexLocker lock(m_MapLock);
        if (m_pPlugin)
            return true;
    }
    OnAdapterEvent(NetworkAdapter::Unavailable);
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    if (!discovery) {
        KX_LOG_ERROR("No Wi-Fi discovery");
        return false;
    }
    WifiPluginPtr plugin = LoadPlugin();
    if (!plugin)
        return false;
    {
        Toolkit::MutexLocker lock(m_MapLock);
        m_pPlugin = plugin;
    }
    Link(true);
    discovery->Start(plugin);
    return true;
}

bool NetworkManager::Stop()
{
    Toolkit::MutexLocker start(m_StartLock);
    WifiPluginPtr plugin;
    {
        Toolkit::MutexLocker lock(m_MapLock);
        plugin = m_pPlugin;
    }
    if (!plugin)
        return true;
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    if (discovery)
        discovery->Stop();
    Link(false);
    DropNetworks();
    DropPluginObjects();
    try {
        plugin->Release();
    } catch (...) {
        KX_LOG_ERROR("Wi-Fi plug-in failed to release");
    }
    {
        Toolkit::MutexLocker lock(m_MapLock);
        m_pPlugin = WifiPluginPtr();
    }
    plugin = WifiPluginPtr();
    OnAdapterEvent(NetworkAdapter::Unavailable);
    return true;
}

void NetworkManager::DropNetworks()
{
    std::vector<TString<wchar_t>> ssids;
    {
        Toolkit::MutexLocker lock(m_MapLock);
        for (const auto& entry : m_Networks)
            ssids.push_back(entry.first);
    }
    for (const TString<wchar_t>& ssid : ssids)
        OnNetworkLost(ssid);
}

void NetworkManager::Track(NetworkPtr network)
{
    bool added;
    {
        std::lock_guard<std::mutex> lock(m_pRegistry->mutex);
        added = m_pRegistry->networks.insert(network.get()).second;
    }
    // Outside the registry's lock: a release holds the network's block lock
    // and then takes the registry's.
    if (added)
        network.AddCustomAction(new Untrack<Registry>(m_pRegistry, network.get()));
}

void NetworkManager::DropPluginObjects()
{
    std::lock_guard<std::mutex> lock(m_pRegistry->mutex);
    for (Network* network : m_pRegistry->networks)
        network->DropPluginObjects();
}

NetworkPtr NetworkManager::GetNetwork(const TString<wchar_t>& ssid) const
{
    Toolkit::MutexLocker lock(m_MapLock);
    auto it = m_Networks.find(ssid);
    return it == m_Networks.end() ? NetworkPtr() : it->second;
}

void NetworkManager::GetNetworks(std::vector<NetworkPtr>& networks) const
{
    networks.clear();
    Toolkit::MutexLocker lock(m_MapLock);
    for (const auto& entry : m_Networks)
        networks.push_back(entry.second);
}

void NetworkManager::RescanNetworks()
{
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    if (discovery)
        discovery->Refresh();
}

ConnectionOperationPtr NetworkManager::GetConnectionOperation(Network& network, ConnectionProfilePtr profile) const
{
    Toolkit::MutexLocker lock(m_MapLock);
    if (!m_pPlugin)
        return ConnectionOperationPtr();
    return m_pPlugin->GetConnectionOperation(network, profile);
}

NetworkAdapter::State NetworkManager::GetAdapterState() const
{
    Toolkit::MutexLocker lock(m_MapLock);
    return m_AdapterState;
}

void NetworkManager::OnNetworkFound(NetworkPtr found)
{
    if (!found)
        return;
    Track(found);
    const TString<wchar_t> ssid = found->GetSSID();
    bool isNew = false;
    bool changed = false;
    {
        Toolkit::MutexLocker lock(m_MapLock);
        auto it = m_Networks.find(ssid);
        if (it == m_Networks.end()) {
            m_Networks[ssid] = found;
            isNew = true;
        } else {
            Network& stored = *it->second;
            // All five, always: each stores its value.
            changed = stored.SetLinkQuality(found->GetLinkQuality()) | stored.SetHidden(found->IsHidden()) |
                      stored.SetSecured(found->IsSecured()) |
                      stored.SetAuthenticationMode(found->GetAuthenticationMode()) |
                      stored.SetEncryptionMode(found->GetEncryptionMode());
            stored.AddAdapter(found->GetFirstAdapter());
        }
    }
    if (isNew) {
        KX_LOG_INFO("Found: " << ssid);
        ForEachListener([&](ListenerPtr& l) {
            Toolkit::Guarded("OnNetworkFound", [&] { l->OnNetworkFound(*found); });
        });
    }
    if (changed)
        ForEachListener([&](ListenerPtr& l) {
            Toolkit::Guarded("OnNetworkInformationUpdated", [&] { l->OnNetworkInformationUpdated(*found); });
        });
}

void NetworkManager::OnNetworkLost(const TString<wchar_t>& ssid)
{
    NetworkPtr removed;
    {
        Toolkit::MutexLocker lock(m_MapLock);
        auto it = m_Networks.find(ssid);
        if (it == m_Networks.end())
            return;
        removed = it->second;
        m_Networks.erase(it);
    }
    KX_LOG_INFO("Lost: " << ssid);
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnNetworkLost", [&] { l->OnNetworkLost(*removed); });
    });
}

void NetworkManager::OnAdapterEvent(NetworkAdapter::State state)
{
    {
        Toolkit::MutexLocker lock(m_MapLock);
        m_AdapterState = state;
    }
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnAdapterEvent", [&] { l->OnAdapterEvent(state); });
    });
}

void NetworkManager::OnEnterSleep()
{
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    if (discovery)
        discovery->Suspend();
}

void NetworkManager::OnUserSessionInactive()
{
    OnEnterSleep();
}

void NetworkManager::OnResume()
{
    DiscoveryPtr discovery = Toolkit::Instance<Discovery>();
    if (discovery)
        discovery->Resume();
}

void NetworkManager::OnUserSessionActive()
{
    OnResume();
}

} // namespace Wifi
