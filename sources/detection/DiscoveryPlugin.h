// DiscoveryPlugin: what a discovery plug-in hands out. Each plug-in library
// exports
//   extern "C" bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr&, int&);
// which stores a new plug-in object and returns true.
#pragma once

#include "detection/HostOSNotificationListener.h"
#include "detection/IChecker.h"
#include "detection/IDiscoverer.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <vector>

namespace Detection {

class KX_EXPORT DiscoveryPlugin
{
public:
    virtual ~DiscoveryPlugin() {}
    virtual void GetHostNotificationListeners(std::vector<HostOSNotificationListenerPtr>& listeners) const = 0;
    virtual void GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const = 0;
    virtual void GetCheckers(std::vector<ICheckerPtr>& checkers) const = 0;
};

typedef Toolkit::smart_ptr<DiscoveryPlugin> DiscoveryPluginPtr;
typedef bool (*GetDiscoveryPluginFunction)(DiscoveryPluginPtr&, int&);

} // namespace Detection
