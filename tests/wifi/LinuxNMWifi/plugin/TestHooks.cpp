// The tests' build of the plug-in (the same object core, loaded through the
// Wi-Fi library's loader): the loader's entry, and the delays the tests set.
#include "wifi/LinuxNMWifi/Delays.h"
#include "wifi/LinuxNMWifi/Plugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetWifiPlugin(Wifi::WifiPluginPtr& plugin)
{
    plugin = Wifi::WifiPluginPtr(new LinuxNMWifi::Plugin);
    return static_cast<bool>(plugin);
}

KX_PLUGIN_ENTRY void KxNmWifiSetDelays(const LinuxNMWifi::Delays& delays)
{
    LinuxNMWifi::Delays::Set(delays);
}
