// The tests' build of the plug-in (the same object core, loaded through the
// Wi-Fi library's loader): the loader's entry. Its delays and its package
// database are the library's settings, as for the delivered file.
#include "wifi/LinuxNMWifi/Plugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetWifiPlugin(Wifi::WifiPluginPtr& plugin)
{
    plugin = Wifi::WifiPluginPtr(new LinuxNMWifi::Plugin);
    return static_cast<bool>(plugin);
}
