// The connect plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/wifi3gconnect/LibModule.h"
#include "UI/plugins/wifi3gconnect/Wifi3GPlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Wifi3GConnect::LibModule, DllWifi3GConnectModuleLoad, DllWifi3GConnectModuleUnload,
                Wifi3GConnectModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new Wifi3GConnect::Wifi3GPlugin(Wifi3GConnect::c_szPluginName));
    return !plugin.IsNull();
}
