// The plug-in's entry, called by name by the discovery loader: the sierra driver's tty discoverer.
#include "detection/LinuxVPortsDiscovery/DeviceVPortsDiscoverer.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryVPortsPlugin());
    return true;
}
