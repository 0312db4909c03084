// The communication core's module object: registered with the module
// registry when the library is loaded. The library has no singletons, so
// Initialize and Release do nothing.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace ComCore {

class KX_EXPORT ComCoreModule : public Toolkit::LibModule
{
public:
    virtual ~ComCoreModule() {}
    virtual void Initialize() {}
    virtual void Release() {}
};

} // namespace ComCore

// The one module object, from library load to library unload (else null).
KX_EXPORT ComCore::ComCoreModule* ComCoreModuleInstance();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllcomCoreModuleLoad();
KX_EXPORT void DllcomCoreModuleUnload();
}
