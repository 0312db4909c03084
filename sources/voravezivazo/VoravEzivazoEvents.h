// VoravEzivazoEvents: the listener interface of networks, monitors and the
// manager. Every operation has an empty default, so a listener overrides
// what it needs. Called synchronously on the reporting thread (a monitor's
// source, the thread driving a connection) with the sender's listener list
// locked: a listener must not wait for another thread that reports to the
// same sender.
#pragma once

#include "voravezivazo/VoravEzivazoTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace VoravEzivazo {

class Network;

class KX_EXPORT VoravEzivazoEvents
{
public:
    virtual ~VoravEzivazoEvents() {}
    virtual void OnNetworkFound(Network& network) {}
    virtual void OnNetworkUpdated(Network& network) {}
    virtual void OnNetworkLost(Network& network) {}
    // Setting `cancel` asks the running attempt to stop.
    virtual void OnConnectionProgress(Network& network, ConnectionStatus status, bool& cancel) {}
    // Fill the hotspot-login credentials.
    virtual void OnSmartClientParametersRequested(Network& network, TString<wchar_t>& user,
                                                  TString<wchar_t>& password)
    {
    }
    virtual void OnConnectedNetworkLost(Network& network) {}
    // Fill the name of the connection profile to use.
    virtual void OnConnectionProfileRequested(Network& network, TString<wchar_t>& profileName) {}
    // Write RoamingAccepted or RoamingRefused; the question may come again.
    virtual void OnRoamingConnectionRequested(Network& network, RoamingConnectionState& state) {}
    virtual void OnAutoConnectionEnabled(bool enabled) {}
    virtual void OnNetworksListChanged() {}
};

} // namespace VoravEzivazo
