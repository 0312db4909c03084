// Entries of the device tests' plug-in (DeviceTestPlugin.plugin).
#pragma once

#include "device/DevicePlugins.h"

extern "C" {
bool GetDeviceInfoPlugin(Devices::DeviceInfoPluginPtr& plugin, Devices::Device& device);
bool GetNetworkPlugin(Devices::NetworkManagerPtr& plugin, Devices::Device& device);
bool GetSimAdapterPlugin(Devices::SimAdapterPtr& plugin, Devices::Device& device);
// Objects of the plug-in still alive.
int DeviceTestPluginLiveObjects();
}
