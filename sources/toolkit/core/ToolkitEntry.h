// Entry functions of the toolkit library, run by its static initialisation
// and termination. Loading creates the module registry (the only place
// that does), so that every library loaded after this one can register its
// module, and registers the toolkit's own module (ToolkitModule) first;
// unloading unregisters that module (releasing it when the registry is
// still initialised), drops the registry and deletes the module. Callers
// that still hold a copy of the registry's pointer keep it alive until
// they let go.
#pragma once

#include "toolkit/core/Export.h"

extern "C" {
KX_EXPORT void DllToolkitLoad();
KX_EXPORT void DllToolkitUnload();
}
