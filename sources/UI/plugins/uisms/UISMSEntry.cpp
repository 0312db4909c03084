// The SMS plug-in's entries: its factory and its module's load and unload
// entries.
#include "UI/plugins/uisms/LibModule.h"
#include "UI/plugins/uisms/SMSPlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UISMS::LibModule, DllUISMSModuleLoad, DllUISMSModuleUnload, UISMSModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UISMS::SMS(UISMS::c_szPluginName));
    return !plugin.IsNull();
}
