// The contacts plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/icontact/IContactPlugin.h"
#include "UI/plugins/icontact/LibModule.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UIIContact::LibModule, DllInterfaceContactModuleLoad, DllInterfaceContactModuleUnload,
                InterfaceContactModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UIIContact::IContact(UIIContact::c_szPluginName));
    return !plugin.IsNull();
}
