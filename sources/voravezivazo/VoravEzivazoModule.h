// The library's module object: registered when the library is loaded;
// Initialize creates the two singletons (the statistics manager, then the
// VoravEzivazo manager), Release drops them in reverse order. Both run on
// the thread that drives the module registry. Creating the manager does not
// start it: the connect screen does.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace VoravEzivazo {

class KX_EXPORT VoravEzivazoModule : public Toolkit::LibModule
{
public:
    virtual ~VoravEzivazoModule() {}
    // Creates each singleton that does not exist yet.
    void Initialize() override;
    void Release() override;
};

} // namespace VoravEzivazo

// The one module object, from library load to library unload (else null).
KX_EXPORT VoravEzivazo::VoravEzivazoModule* VoravEzivazoModuleInstance();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllvoravEzivazoModuleLoad();
KX_EXPORT void DllvoravEzivazoModuleUnload();
}
