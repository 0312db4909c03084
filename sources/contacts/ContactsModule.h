// The contacts library's module: registered when the library is loaded;
// Initialize creates the registry of the contact caches
// (PersistentContactAdapters), Release drops it. Both run on the thread
// that drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Contacts {

class KX_EXPORT LibModule : public Toolkit::LibModule
{
public:
    virtual ~LibModule() {}
    // Creates the registry unless there is one.
    void Initialize() override;
    // Drops the registry; a user still holding it keeps it.
    void Release() override;
};

} // namespace Contacts

// The one module object, from library load to library unload (else null).
KX_EXPORT Contacts::LibModule* ContactsModule();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllContactsModuleLoad();
KX_EXPORT void DllContactsModuleUnload();
}
