// WifiMonitor: the Wi-Fi networks of the Wi-Fi library as networks of the
// network choice. It follows the Wi-Fi network manager: each network in
// range becomes a WifiNetwork keyed by its SSID (reported found again at
// each sighting), refreshed by the manager's updates and lost when the
// manager loses it. It also gives the Wi-Fi statistics provider.
//
// Threads: the Wi-Fi manager's events on the Wi-Fi discovery thread;
// DoFirstDispatching, Refresh and the stub on the VoravEzivazo manager's
// callers. The dispatch lock is taken first and held while the map is
// read or changed (the networks lock inside it); found and lost events go
// out after both are released, except within DoFirstDispatching, which
// holds the dispatch lock for its batch.
#pragma once

#include "voravezivazo/NetworkMonitor.h"
#include "wifi/Network.h"
#include "wifi/WifiEvents.h"

namespace VoravEzivazo {

class WifiMonitor : public NetworkMonitor, public Wifi::WifiEvent
{
public:
    // Listens to the Wi-Fi network manager from here on.
    WifiMonitor();
    virtual ~WifiMonitor();

    void DoFirstDispatching() override;
    // Asks the Wi-Fi manager for a scan.
    void Refresh() override;
    NetworkStatisticsManagerStubPtr GetStatisticsManagerStub() const override;

    void OnNetworkFound(Wifi::Network& network) override;
    void OnNetworkLost(Wifi::Network& network) override;
    void OnNetworkInformationUpdated(Wifi::Network& network) override;

    // The SSID.
    void GetNetworkKey(const Wifi::Network& network, TString<wchar_t>& key) const;
    NetworkType GetNetworkType(Wifi::Network::NetworkType type) const;

private:
    Toolkit::smart_ptr<Wifi::WifiEvent, Toolkit::smart_ptr_policy> m_sink;
};

} // namespace VoravEzivazo
