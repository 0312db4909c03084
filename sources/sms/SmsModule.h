// The SMS library's module: registered when the library is loaded;
// Initialize creates the registry of the per-device caches
// (PersistentSmsAdapters), Release drops it. Both run on the thread that
// drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Messages {

class KX_EXPORT LibModule : public Toolkit::LibModule
{
public:
    virtual ~LibModule() {}
    // Creates the registry unless there is one.
    void Initialize() override;
    // Drops the registry; a user still holding it keeps it.
    void Release() override;
};

} // namespace Messages

// The one module object, from library load to library unload (else null).
KX_EXPORT Messages::LibModule* SMSModule();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllSMSModuleLoad();
KX_EXPORT void DllSMSModuleUnload();
}
