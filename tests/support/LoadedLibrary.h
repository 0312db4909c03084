// Whether a shared object is mapped in this process, for tests of what
// keeps a plug-in's file loaded. Asking takes no reference of its own.
#pragma once

#include <dlfcn.h>
#include <fstream>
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

// Whether a file is mapped in this process, as the kernel lists it in
// /proc/self/maps (what a plug-in's unloading must leave behind).
inline bool IsFileMapped(const std::string& path)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    }
    return false;
}

} // namespace kxtest
