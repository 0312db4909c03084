// UIKit::LibModule: the UI toolkit library's module object, registered when
// the library is loaded (UIToolkit.cpp). Initialize creates every singleton
// of the UI description and the UI runtime that does not exist yet, in one
// fixed order; Release drops them in another (the control factory and the
// templates before the navigation managers, the appearance last but the
// application's own objects), so that what the plug-ins registered goes
// before the plug-ins and their libraries. Between the two every singleton
// is reached through Toolkit::Instance<T>(). Both run on the thread that
// drives the module registry (the GUI thread), inside its lock.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace UIKit {

class KX_EXPORT LibModule : public Toolkit::LibModule
{
public:
    // Sets the hot-key table's dispatch hook to the plug-in manager (the
    // table is a layer below the plug-ins): from library load on, so that
    // singletons made without Initialize reach the plug-ins too.
    LibModule();
    // Clears the hook.
    ~LibModule() override;
    // Creates each singleton that does not exist yet; one made before
    // stays the same object.
    void Initialize() override;
    // Drops each singleton's holder; a user still holding one keeps it.
    void Release() override;
};

} // namespace UIKit

// The one module object, from library load to library unload (else null).
KX_EXPORT UIKit::LibModule* UIToolkitModule();

extern "C" {
// Run by the library's static initialisation and termination.
KX_EXPORT void DllUIToolkitModuleLoad();
KX_EXPORT void DllUIToolkitModuleUnload();
}
