#include "comcore/ComCoreModule.h"

#include "toolkit/ModuleEntry.h"

KX_MODULE_ENTRY(ComCore::ComCoreModule, DllcomCoreModuleLoad, DllcomCoreModuleUnload, ComCoreModuleInstance)
