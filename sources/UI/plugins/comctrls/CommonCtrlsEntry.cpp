// The common UI plug-in's entries: its factory and its module's load and
// unload entries.
#include "UI/plugins/comctrls/CommonCtrls.h"
#include "UI/plugins/comctrls/LibModule.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UICommonCtrls::LibModule, DllCommonCtrlsModuleLoad, DllCommonCtrlsModuleUnload, CommonCtrlsModule)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters&)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UICommonCtrls::CommonCtrls(UICommonCtrls::c_szPluginName));
    return !plugin.IsNull();
}
