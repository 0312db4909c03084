#include "toolkit/core/PluginObject.h"

#include "toolkit/core/PluginAction.h"

#include <dlfcn.h>

namespace Toolkit {

// Built here, in the toolkit, never in a plug-in: the action's code must
// stay mapped while it unloads the plug-in.
smart_ptr_custom_action* LibraryReference(const void* anchor)
{
    Dl_info info;
    if (!anchor || dladdr(anchor, &info) == 0 || !info.dli_fname)
        return nullptr;
    // Already loaded: this only counts one more user of it.
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    return new PluginAction(handle);
}

} // namespace Toolkit
