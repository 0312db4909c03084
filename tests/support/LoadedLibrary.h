// Whether a shared object is mapped in this process, for tests of what
// keeps a plug-in's file loaded. Asking takes no reference of its own.
#pragma once

#include <dlfcn.h>
#include <string>

namespace kxtest {

inline bool IsLibraryLoaded(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

} // namespace kxtest
