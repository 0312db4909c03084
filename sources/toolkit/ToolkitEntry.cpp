#include "toolkit/ToolkitEntry.h"

#include "toolkit/LibModuleManager.h"

using Toolkit::LibModuleManager;
using Toolkit::smart_ptr;
using Toolkit::smart_ptr_policy;

extern "C" void DllToolkitLoad()
{
    if (!LibModuleManager::s_pInstance)
        LibModuleManager::s_pInstance =
            new smart_ptr<LibModuleManager, smart_ptr_policy>(new LibModuleManager());
}

extern "C" void DllToolkitUnload()
{
    if (LibModuleManager::s_pInstance) {
        *LibModuleManager::s_pInstance = nullptr;
        delete LibModuleManager::s_pInstance;
        LibModuleManager::s_pInstance = nullptr;
    }
}

namespace {

// Runs the entries when the library is loaded and unloaded. Libraries that
// link this one are initialised after it and terminated before it, so the
// registry exists for their whole life.
struct ToolkitLibraryEntry
{
    ToolkitLibraryEntry() { DllToolkitLoad(); }
    ~ToolkitLibraryEntry() { DllToolkitUnload(); }
};

ToolkitLibraryEntry s_toolkitLibraryEntry;

} // namespace
