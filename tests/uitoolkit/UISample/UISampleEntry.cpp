// The sample plug-in's entries: its factory and its module's load and
// unload entries.
#include "UISample.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/ModuleEntry.h"

#ifndef KX_SAMPLE_DESCRIPTION
#define KX_SAMPLE_DESCRIPTION "UISample"
#endif

KX_MODULE_ENTRY(UISample::Module, DllUISampleModuleLoad, DllUISampleModuleUnload, UISampleModuleInstance)

KX_PLUGIN_ENTRY bool GetPlugin(Toolkit::smart_ptr<UIKit::Plugin>& plugin, UIKit::PluginParameters& parameters)
{
    plugin = Toolkit::smart_ptr<UIKit::Plugin>(new UISample::Plugin(TString<wchar_t>(L"" KX_SAMPLE_DESCRIPTION)));
    return !plugin.IsNull();
}
