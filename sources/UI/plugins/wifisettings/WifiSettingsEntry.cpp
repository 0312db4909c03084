// The Wi-Fi settings plug-in's entries: its factory and its module's load
// and unload entries.
#include "UI/plugins/wifisettings/LibModule.h"
#include "UI/plugins/wifisettings/WifiSettingsPlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(WifiSettings::LibModule, DllWifiSettingsModuleLoad, DllWifiSettingsModuleUnload, WifiSettingsModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new WifiSettings::WifiSettingsPlugin(WifiSettings::c_szPluginName));
    return !plugin.IsNull();
}
