// The SMS plug-in's module object: it makes the main state controller
// singleton when the modules are initialised and drops it at release.
// GUI thread (module load, initialisation, release).
#pragma once

#include "toolkit/core/LibModule.h"

namespace UISMS {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UISMS

// The library's module object; null while the library is unloaded.
UISMS::LibModule* UISMSModule();
