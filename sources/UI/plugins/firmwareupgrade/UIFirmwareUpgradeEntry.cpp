// The firmware plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/firmwareupgrade/FirmwareUpgradePlugin.h"
#include "UI/plugins/firmwareupgrade/LibModule.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UIFirmwareUpgrade::LibModule, DllUIFirmwareUpgradeModuleLoad, DllUIFirmwareUpgradeModuleUnload,
                UIFirmwareUpgradeModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UIFirmwareUpgrade::FirmwareUpgrade(UIFirmwareUpgrade::c_szPluginName));
    return !plugin.IsNull();
}
