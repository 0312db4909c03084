// The objects a plug-in of the network choice hands out (its networks, the
// statistics records and providers it makes) outlive the plug-in object
// itself: the connect screen may hold a network or a record after the
// manager has stopped and dropped its monitors. Each such object keeps the
// plug-in's library loaded for as long as it lives, as the plug-in object
// does.
//
// Usage in a plug-in: anchor = the address of anything of the plug-in's
// own (a static variable of it); KeepingLibrary(object, anchor) on each
// object made. Any thread.
#pragma once

#include "toolkit/core/SmartPtr.h"

namespace VoravEzivazo {

// A new reference to the run-time loaded library that holds `anchor`, as an
// action releasing it after the object is gone; null when `anchor` lies in
// no such library (code built into the program).
Toolkit::smart_ptr_custom_action* LibraryReference(const void* anchor);

template <class T>
Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> KeepingLibrary(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> object,
                                                                 const void* anchor)
{
    if (object) {
        if (Toolkit::smart_ptr_custom_action* reference = LibraryReference(anchor))
            object.AddCustomAction(reference);
    }
    return object;
}

} // namespace VoravEzivazo
