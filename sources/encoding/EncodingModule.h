// The encoding library's module: registered with the toolkit's module
// registry when the library is loaded, unregistered and destroyed when it is
// unloaded. The library has no singletons, so the module does nothing when
// initialised or released.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Encoding {

class KX_EXPORT EncodingModule : public Toolkit::LibModule
{
public:
    EncodingModule() {}
    virtual ~EncodingModule() {}
    virtual void Initialize() {}
    virtual void Release() {}
};

} // namespace Encoding

KX_EXPORT Encoding::EncodingModule* EncodingModuleInstance();

extern "C" {
KX_EXPORT void DllencodingModuleLoad();
KX_EXPORT void DllencodingModuleUnload();
}
