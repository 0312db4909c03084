#include "toolkit/core/ToolkitEntry.h"

#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"
#include "toolkit/system/ToolkitModule.h"

using Toolkit::LibModuleManager;

namespace {
Toolkit::ModuleEntry<Toolkit::ToolkitModule> s_toolkitModule;
}

// The toolkit's entries differ from the other libraries' only in that they
// create the registry first and destroy it last.
extern "C" KX_EXPORT void DllToolkitLoad()
{
    Toolkit::CreateInstance<LibModuleManager>();
    s_toolkitModule.Load();
    pToolkitModuleInstance = s_toolkitModule.Get();
}

extern "C" KX_EXPORT void DllToolkitUnload()
{
    // An initialised registry releases the module here, so the toolkit's
    // singletons go even when the program never released the registry.
    s_toolkitModule.Unload();
    pToolkitModuleInstance = nullptr;
    Toolkit::DropInstance<LibModuleManager>();
}

namespace {

// Libraries that link this one are initialised after it and terminated
// before it, so the registry exists for their whole life.
struct ToolkitLibraryEntry
{
    ToolkitLibraryEntry() { DllToolkitLoad(); }
    ~ToolkitLibraryEntry() { DllToolkitUnload(); }
};

ToolkitLibraryEntry s_toolkitLibraryEntry;

} // namespace
