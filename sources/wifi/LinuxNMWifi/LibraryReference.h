// Keeping this plug-in's file loaded while an object it handed out lives:
// the object's smart pointer gets one more reference to the file, dropped
// by toolkit code once the object is gone. The library may release the
// plug-in object before the discoverer, the notifier, an adapter or a
// connection job it got from it; their code must stay mapped until then.
#pragma once

#include "toolkit/core/PluginAction.h"
#include "toolkit/core/SmartPtr.h"

namespace LinuxNMWifi {

// A new reference to this plug-in's own file; null when it cannot be had.
void* ReferenceOwnLibrary();

template <class T>
Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> KeepLoaded(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> object)
{
    if (object) {
        if (void* handle = ReferenceOwnLibrary())
            object.AddCustomAction(new Toolkit::PluginAction(handle));
    }
    return object;
}

} // namespace LinuxNMWifi
