#include "encoding/EncodingModule.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Encoding::EncodingModule, DllencodingModuleLoad, DllencodingModuleUnload, EncodingModuleInstance)
