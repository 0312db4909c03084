// The plug-in's entry, called by name by the discovery loader: the network-interface discoverer.
#include "detection/LinuxNdisDiscovery/LinuxNdisDeviceDiscoverer.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryNdisPlugin());
    return true;
}
