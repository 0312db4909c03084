// The connection library's module object: registered when the library is
// loaded; Initialize creates the library's three singletons (profile store,
// statistics store, user settings), Release drops them in reverse order.
// Both run on the thread that drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Connection {

class KX_EXPORT LibConnectionModule : public Toolkit::LibModule
{
public:
    virtual ~LibConnectionModule() {}
    // Creates each singleton that does not exist yet.
    void Initialize() override;
    // Drops each singleton that exists; a user still holding one keeps it.
    void Release() override;
};

} // namespace Connection

// The one module object, from library load to library unload (else null).
KX_EXPORT Connection::LibConnectionModule* LibConnectionModuleInstance();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllconnectionModuleLoad();
KX_EXPORT void DllconnectionModuleUnload();
}
