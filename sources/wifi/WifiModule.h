// The Wi-Fi library's module object: registered when the library is
// loaded; Initialize creates the library's four singletons (discovery,
// network manager, profile store, statistics store), Release drops them in
// reverse order. Neither starts or stops anything: the network manager's
// user starts it and stops it before the modules are released. Both run
// on the thread that drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Wifi {

class KX_EXPORT WifiModule : public Toolkit::LibModule
{
public:
    virtual ~WifiModule() {}
    // Creates each singleton that does not exist yet.
    void Initialize() override;
    // Drops each singleton that exists; a user still holding one keeps it.
    void Release() override;
};

} // namespace Wifi

// The one module object, from library load to library unload (else null).
KX_EXPORT Wifi::WifiModule* WifiModuleInstance();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllwifiModuleLoad();
KX_EXPORT void DllwifiModuleUnload();
}
