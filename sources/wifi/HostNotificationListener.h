// HostNotificationListener: the notifier through which the plug-in tells
// the discovery thread what its platform reported (refresh needed, drop
// every network, scan complete, scan failed). The plug-in derives its own
// from it and calls the senders on whatever thread its events arrive on;
// the listeners run there, under the list's lock.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/WifiEvents.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/SmartPtr.h"

namespace Wifi {

class KX_EXPORT HostNotificationListener : public Toolkit::EventNotifier<HostNotificationEvent>
{
public:
    virtual ~HostNotificationListener() {}

    void SendRefreshNeeded();
    void SendNetworksDropRequested();
    void SendOnScanComplete();
    void SendOnScanFailed();
};

typedef Toolkit::smart_ptr<HostNotificationListener, Toolkit::smart_ptr_policy> HostNotificationListenerPtr;

} // namespace Wifi
