// The library's load and unload entries.
#include "voravezivazo/VoravEzivazoModule.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(VoravEzivazo::VoravEzivazoModule, DllvoravEzivazoModuleLoad, DllvoravEzivazoModuleUnload,
                VoravEzivazoModuleInstance)
