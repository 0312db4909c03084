#include "comcore/ComCoreModule.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(ComCore::ComCoreModule, DllcomCoreModuleLoad, DllcomCoreModuleUnload, ComCoreModuleInstance)
