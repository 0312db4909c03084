// The plug-in's entry, called by name by the discovery loader: the generic
// tty discoverers with the AT checkers.
#include "detection/LinuxDeviceDiscovery/DeviceDiscoverer.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryGenericPlugin());
    return true;
}
