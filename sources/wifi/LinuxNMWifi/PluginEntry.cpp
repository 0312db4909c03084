// The plug-in's one exported symbol, found by the Wi-Fi library's loader.
// Everything else of this file is hidden: both builds may be loaded into
// one process, each with its own code and its own worker.
#include "wifi/LinuxNMWifi/Plugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetWifiPlugin(Wifi::WifiPluginPtr& plugin)
{
    plugin = Wifi::WifiPluginPtr(new LinuxNMWifi::Plugin);
    return static_cast<bool>(plugin);
}
