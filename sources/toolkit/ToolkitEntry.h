// Entry functions of the toolkit library, run by its static initialisation
// and termination. Loading creates the module registry (the only place
// that does) so that every library loaded after this one can register its
// module; unloading unregisters the toolkit's own module and drops the
// registry.
#pragma once

extern "C" {
void DllToolkitLoad();
void DllToolkitUnload();
}
