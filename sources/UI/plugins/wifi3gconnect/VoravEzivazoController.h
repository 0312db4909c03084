// Wifi3GConnect::VoravEzivazoController: the bridge from the network
// choice's threads to the connect plug-in's views. It listens to the
// network choice, keeps the summary the views show (the mobile network,
// the featured Wi-Fi network and two counts) and turns every event into a
// posted wxWidgets event for each registered view. It also answers the
// roaming question from the user's setting, at once.
//
// Threads: the listener operations on the network choice's threads (they
// never touch windows); the accessors from any thread. The lock guards the
// four summary fields; the last progress key and status belong to the
// thread reporting progress, under the same lock.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"
#include "voravezivazo/Network.h"
#include "voravezivazo/VoravEzivazoEvents.h"

namespace Wifi3GConnect {

class VoravEzivazoController : public UIKit::EventDispatcher, public VoravEzivazo::VoravEzivazoEvents
{
public:
    VoravEzivazoController();
    ~VoravEzivazoController() override;

    void OnNetworkFound(VoravEzivazo::Network& network) override;
    void OnNetworkUpdated(VoravEzivazo::Network& network) override;
    void OnNetworkLost(VoravEzivazo::Network& network) override;
    // Repeated statuses of one network are folded, except Connected.
    void OnConnectionProgress(VoravEzivazo::Network& network, VoravEzivazo::ConnectionStatus status,
                              bool& cancel) override;
    void OnNetworksListChanged() override;
    // A modem network: allowed when the user allows roaming connections,
    // else refused. Any other network: allowed.
    void OnRoamingConnectionRequested(VoravEzivazo::Network& network,
                                      VoravEzivazo::RoamingConnectionState& state) override;

    // Recomputes the summary from the network choice's lists.
    void ManageNetworks();

    VoravEzivazo::NetworkPtr GetMobileNetwork() const;
    VoravEzivazo::NetworkPtr GetWifiNetwork() const;
    unsigned int GetAutoNetworkCount() const;
    unsigned int GetOtherWifiNetworkCount() const;

private:
    void PostNetworkChanged(int kind, VoravEzivazo::NetworkPtr network);

    mutable Toolkit::Mutex m_lock;
    VoravEzivazo::NetworkPtr m_pMobileNetwork;
    VoravEzivazo::NetworkPtr m_pWifiNetwork;
    unsigned int m_uAutoNetworkCount;
    unsigned int m_uOtherWifiCount;
    TString<wchar_t> m_strLastProgressKey;
    int m_nLastProgressStatus;
};

} // namespace Wifi3GConnect
