// Listener interfaces of port detection. Port events carry only the port
// number; receivers read the port from the port table.
#pragma once

#include "toolkit/core/Export.h"

namespace Detection {

// Hears numbered ports appear and disappear.
class KX_EXPORT DiscoveryEvent
{
public:
    virtual ~DiscoveryEvent() {}
    virtual void OnPortFound(unsigned short port) = 0;
    virtual void OnPortLost(unsigned short port) = 0;
};

// Hears the detection control.
class KX_EXPORT DiscoveryControlEvent
{
public:
    virtual ~DiscoveryControlEvent() {}
    virtual void OnConfigurationUpdated() {}
    virtual void OnDiscoveryRunning(bool running) {}
    virtual void RefreshNeeded() {}
};

} // namespace Detection
