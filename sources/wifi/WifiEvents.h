// The listener interfaces of the Wi-Fi library:
// - ConnectionEvent: a network's connection progress (on the thread that
//   reports the status: the caller of Connect or Disconnect, or the
//   plug-in's job on the thread pool);
// - WifiEvent: networks in and out of range and the adapters' state, from
//   the network manager (on the discovery thread);
// - DiscoveryEvent: the discovery thread's reports to the network manager;
// - HostNotificationEvent: what the plug-in tells the discovery thread (on
//   the plug-in's own thread).
// Listeners are called in order while their list's lock is held; every
// default body does nothing.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/NetworkAdapter.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Wifi {

class Network;

class KX_EXPORT ConnectionEvent
{
public:
    virtual ~ConnectionEvent() {}
    // Setting `cancel` asks the connection to stop.
    virtual void OnConnectionProgress(ConnectionStatus status, bool& cancel) {}
    virtual void OnUpdateLimitedConnectivity(bool limited) {}
    // Filling both supplies hotspot credentials; leaving them empty gives up.
    virtual void OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password) {}
};

class KX_EXPORT WifiEvent
{
public:
    virtual ~WifiEvent() {}
    virtual void OnNetworkFound(Network& network) {}
    virtual void OnNetworkLost(Network& network) {}
    virtual void OnNetworkInformationUpdated(Network& network) {}
    virtual void OnAdapterEvent(NetworkAdapter::State state) {}
};

class KX_EXPORT DiscoveryEvent
{
public:
    virtual ~DiscoveryEvent() {}
    virtual void OnNetworkFound(Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> network) {}
    virtual void OnNetworkLost(const TString<wchar_t>& ssid) {}
    virtual void OnAdapterEvent(NetworkAdapter::State state) {}
};

class KX_EXPORT HostNotificationEvent
{
public:
    virtual ~HostNotificationEvent() {}
    virtual void OnRefreshNeeded() = 0;
    virtual void OnNetworksDropRequested() = 0;
    virtual void OnScanComplete() = 0;
    virtual void OnScanFailed() = 0;
};

typedef Toolkit::smart_ptr<ConnectionEvent, Toolkit::smart_ptr_policy> ConnectionEventPtr;
typedef Toolkit::smart_ptr<WifiEvent, Toolkit::smart_ptr_policy> WifiEventPtr;
typedef Toolkit::smart_ptr<DiscoveryEvent, Toolkit::smart_ptr_policy> DiscoveryEventPtr;
typedef Toolkit::smart_ptr<HostNotificationEvent, Toolkit::smart_ptr_policy> HostNotificationEventPtr;

} // namespace Wifi
