// The UI toolkit library's module entries: the module is registered when
// the library is loaded and unregistered when it is unloaded.
#include "UI/toolkit/app/LibModule.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(UIKit::LibModule, DllUIToolkitModuleLoad, DllUIToolkitModuleUnload, UIToolkitModule)
