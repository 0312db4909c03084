// WifiPlugin: what a Wi-Fi plug-in (a library matching
// "*LinuxNM??Wifi.so.plugin", entry "GetWifiPlugin") hands to the library:
// its network enumerator, the notifier through which it wakes the
// discovery thread, and connection jobs. Everything platform-specific sits
// behind these interfaces.
//
// Threads: Initialize and Release on the thread that starts and stops the
// network manager; GetConnectionOperation on the caller of
// Network::Connect, with the network manager's map lock held (the plug-in
// must not call back into the manager there). Every object the plug-in
// hands out keeps code of its library: the library drops them all before
// the plug-in object goes, and with it the library.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/Discoverer.h"
#include "wifi/HostNotificationListener.h"

#include "toolkit/core/SmartPtr.h"

namespace Wifi {

class ConnectionOperation;
class Network;

class KX_EXPORT WifiPlugin
{
public:
    virtual ~WifiPlugin() {}
    // True when the plug-in can work on this system.
    virtual bool Initialize() = 0;
    // Ends the plug-in's own machinery; the result is not used.
    virtual bool Release() = 0;
    virtual Toolkit::smart_ptr<Discoverer, Toolkit::smart_ptr_policy> GetDiscoverer() const = 0;
    virtual Toolkit::smart_ptr<HostNotificationListener, Toolkit::smart_ptr_policy> GetHostNotificationListener()
        const = 0;
    // A new job connecting `network` with `profile`; empty when the plug-in
    // cannot make one.
    virtual Toolkit::smart_ptr<ConnectionOperation, Toolkit::smart_ptr_policy> GetConnectionOperation(
        Network& network, Toolkit::smart_ptr<ConnectionProfile, Toolkit::smart_ptr_policy> profile) const = 0;
};

typedef Toolkit::smart_ptr<WifiPlugin, Toolkit::smart_ptr_policy> WifiPluginPtr;

} // namespace Wifi
