// The plug-in's entry, called by name by the discovery loader: the network-interface discoverer.
#include "detection/LinuxNdisDiscovery/LinuxNdisDeviceDiscoverer.h"

extern "C" bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryNdisPlugin());
    return true;
}
