// The live-update library's module object: registered when the library is
// loaded; Initialize creates the settings singleton, Release drops it. The
// plug-in manager, the descriptor reader and the download client are made
// by the controller (LiveUpdateController). Both run on the thread that
// drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace LiveUpdateLib {

class KX_EXPORT LiveUpdateLibModule : public Toolkit::LibModule
{
public:
    virtual ~LiveUpdateLibModule() {}
    void Initialize() override;
    void Release() override;
};

} // namespace LiveUpdateLib

// The one module object, from library load to library unload (else null).
KX_EXPORT LiveUpdateLib::LiveUpdateLibModule* LiveUpdateLibModuleInstance();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllliveupdatelibmoduleLoad();
KX_EXPORT void DllliveupdatelibmoduleUnload();
}
