#include "encoding/EncodingModule.h"

#include "toolkit/ModuleEntry.h"

KX_MODULE_ENTRY(Encoding::EncodingModule, DllencodingModuleLoad, DllencodingModuleUnload, EncodingModuleInstance)
