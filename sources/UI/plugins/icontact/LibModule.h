// The contacts plug-in's module object: it makes the contact controller
// singleton when the modules are initialised and drops it at release.
// GUI thread (module load, initialisation, release).
#pragma once

#include "toolkit/core/LibModule.h"

namespace UIIContact {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UIIContact

// The library's module object; null while the library is unloaded.
UIIContact::LibModule* InterfaceContactModule();
