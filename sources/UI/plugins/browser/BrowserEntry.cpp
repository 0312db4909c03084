// The browser plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/browser/Browser.h"
#include "UI/plugins/browser/LibModule.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UIBrowser::LibModule, DllBrowserModuleLoad, DllBrowserModuleUnload, BrowserModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UIBrowser::Browser(UIBrowser::c_szPluginName));
    return !plugin.IsNull();
}
