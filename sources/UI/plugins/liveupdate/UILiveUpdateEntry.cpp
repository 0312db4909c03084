// The live update plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/liveupdate/LibModule.h"
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UILiveUpdate::LibModule, DllUILiveUpdateModuleLoad, DllUILiveUpdateModuleUnload, UILiveUpdateModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UILiveUpdate::LiveUpdate(UILiveUpdate::c_szPluginName));
    return !plugin.IsNull();
}
