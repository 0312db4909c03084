// The objects a plug-in hands out (a monitor's networks, the statistics
// records it makes...) may outlive the plug-in object itself: a screen may
// still hold one after the plug-in's user dropped the plug-in. Each such
// object keeps the plug-in's library loaded for as long as it lives, as the
// plug-in object does (IPluginLoader).
//
// Usage in a plug-in: anchor = the address of anything of the plug-in's
// own (a static variable of it); KeepingLibrary(object, anchor) on each
// object made. Any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

// A new reference to the run-time loaded library that holds `anchor`, as an
// action releasing it after the object is gone; null when `anchor` lies in
// no such library (code built into the program).
KX_EXPORT smart_ptr_custom_action* LibraryReference(const void* anchor);

template <class T>
smart_ptr<T, smart_ptr_policy> KeepingLibrary(smart_ptr<T, smart_ptr_policy> object, const void* anchor)
{
    if (object) {
        if (smart_ptr_custom_action* reference = LibraryReference(anchor))
            object.AddCustomAction(reference);
    }
    return object;
}

} // namespace Toolkit
