// The GSM settings plug-in's entries: its factory and its module's load
// and unload entries.
#include "UI/plugins/gsmsettings/GipGsmSettings.h"
#include "UI/plugins/gsmsettings/LibSettingsModule.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UIGsmSettings::LibSettingsModule, DllGsmConnectModuleLoad, DllGsmConnectModuleUnload,
                GsmConnectModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UIGsmSettings::GipGsmSettings(UIGsmSettings::c_szPluginName));
    return !plugin.IsNull();
}
