// The plug-in's entry points: the device core's loaders call them by name,
// with the device the object is for.
#include "device/DevicePlugins.h"
#include "deviceplugins/DeviceInfo.h"
#include "deviceplugins/NetworkMgr.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetDeviceInfoPlugin(Devices::DeviceInfoPluginPtr& plugin, Devices::Device& device)
{
    plugin = Devices::DeviceInfoPluginPtr(new Devices::DeviceInfo(device));
    return true;
}

KX_PLUGIN_ENTRY bool GetNetworkPlugin(Devices::NetworkManagerPtr& plugin, Devices::Device& device)
{
    plugin = Devices::NetworkManagerPtr(new Devices::NetworkMgr(device));
    return true;
}

KX_PLUGIN_ENTRY bool GetSimAdapterPlugin(Devices::SimAdapterPtr& plugin, Devices::Device& device)
{
    plugin = Devices::SimAdapterPtr(new Devices::SimAdapterImpl(device));
    return true;
}
