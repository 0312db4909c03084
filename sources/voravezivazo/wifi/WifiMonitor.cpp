#include "voravezivazo/wifi/WifiMonitor.h"

#include "voravezivazo/wifi/WifiNetwork.h"
#include "voravezivazo/wifi/WifiStatistic.h"
#include "wifi/NetworkManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/PluginObject.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_WifiMonitorAnchor = 0;

// The Wi-Fi manager's listener list holds this, not the monitor.
class WifiEventSink : public Wifi::WifiEvent
{
public:
    explicit WifiEventSink(WifiMonitor& monitor) : m_monitor(monitor) {}
    void OnNetworkFound(Wifi::Network& n) override { m_monitor.OnNetworkFound(n); }
    void OnNetworkLost(Wifi::Network& n) override { m_monitor.OnNetworkLost(n); }
    void OnNetworkInformationUpdated(Wifi::Network& n) override { m_monitor.OnNetworkInformationUpdated(n); }

private:
    WifiMonitor& m_monitor;
};

Wifi::NetworkManagerPtr WifiManager()
{
    return Toolkit::Instance<Wifi::NetworkManager>();
}

} // namespace

WifiMonitor::WifiMonitor() : m_sink(new WifiEventSink(*this))
{
    if (auto manager = WifiManager())
        manager->AddListener(m_sink);
}

WifiMonitor::~WifiMonitor()
{
    // Waits for an event being delivered to the sink.
    if (auto manager = WifiManager())
        manager->RemoveListener(m_sink);
    m_sink = Toolkit::smart_ptr<Wifi::WifiEvent, Toolkit::smart_ptr_policy>();
}

void WifiMonitor::GetNetworkKey(const Wifi::Network& network, TString<wchar_t>& key) const
{
    key = network.GetSSID();
}

NetworkType WifiMonitor::GetNetworkType(Wifi::Network::NetworkType type) const
{
    const uint32_t n = static_cast<uint32_t>(type);
    if (n < 1 || n > 4)
        return TechnologyWifi;
    return TechnologyWifi | (0x2000u << (n - 1));
}

NetworkStatisticsManagerStubPtr WifiMonitor::GetStatisticsManagerStub() const
{
    return Toolkit::KeepingLibrary(NetworkStatisticsManagerStubPtr(new WifiStatisticsManagerStub()), &c_WifiMonitorAnchor);
}

void WifiMonitor::Refresh()
{
    if (auto manager = WifiManager())
        manager->RescanNetworks();
}

void WifiMonitor::OnNetworkFound(Wifi::Network& network)
{
    NetworkPtr found;
    {
        Toolkit::MutexLocker dispatch(m_dispatchMutex);
        TString<wchar_t> key;
        GetNetworkKey(network, key);
        if (key.empty())
            return;
        found = GetNetwork(key);
        if (!found) {
            // Connecting goes through the manager's own object; a network
            // the manager no longer holds (lost meanwhile) is not made.
            auto manager = WifiManager();
            Wifi::NetworkPtr wifi = manager ? manager->GetNetwork(key) : Wifi::NetworkPtr();
            if (!wifi) {
                KX_LOG_WARNING("Network " << key << " already gone");
                return;
            }
            found = Toolkit::KeepingLibrary(NetworkPtr(new WifiNetwork(key, wifi, GetNetworkType(wifi->GetType()))), &c_WifiMonitorAnchor);
            Toolkit::MutexLocker lock(m_networksMutex);
            m_networks[key] = found;
        }
    }
    SendNetworkFound(*found);
}

void WifiMonitor::OnNetworkLost(Wifi::Network& network)
{
    TString<wchar_t> key;
    GetNetworkKey(network, key);
    if (!key.empty())
        ForgetNetwork(key);
}

void WifiMonitor::OnNetworkInformationUpdated(Wifi::Network& network)
{
    TString<wchar_t> key;
    GetNetworkKey(network, key);
    if (key.empty())
        return;
    NetworkPtr found = GetNetwork(key);
    if (found)
        UpdateNetwork(*found, key, GetNetworkType(network.GetType()), network.GetLinkQuality(), false,
                      network.IsHidden());
}

void WifiMonitor::DoFirstDispatching()
{
    std::vector<Wifi::NetworkPtr> networks;
    if (auto manager = WifiManager())
        manager->GetNetworks(networks);
    Toolkit::MutexLocker dispatch(m_dispatchMutex);
    for (const Wifi::NetworkPtr& network : networks)
        OnNetworkFound(*network);
}

} // namespace VoravEzivazo
