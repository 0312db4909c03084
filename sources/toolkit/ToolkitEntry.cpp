#include "toolkit/ToolkitEntry.h"

#include "toolkit/LibModuleManager.h"
#include "toolkit/ToolkitModule.h"

using Toolkit::LibModuleManager;
using Toolkit::smart_ptr;
using Toolkit::smart_ptr_policy;

extern "C" void DllToolkitLoad()
{
    if (!pToolkitModuleInstance)
        pToolkitModuleInstance = new Toolkit::ToolkitModule();
    if (!LibModuleManager::s_pInstance)
        LibModuleManager::s_pInstance =
            new smart_ptr<LibModuleManager, smart_ptr_policy>(new LibModuleManager());
    LibModuleManager::RegisterModule(pToolkitModuleInstance);
}

extern "C" void DllToolkitUnload()
{
    // An initialised registry releases the module here, so the toolkit's
    // singletons go even when the program never released the registry.
    LibModuleManager::UnregisterModule(pToolkitModuleInstance);
    if (LibModuleManager::s_pInstance) {
        *LibModuleManager::s_pInstance = nullptr;
        delete LibModuleManager::s_pInstance;
        LibModuleManager::s_pInstance = nullptr;
    }
    delete pToolkitModuleInstance;
    pToolkitModuleInstance = nullptr;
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
