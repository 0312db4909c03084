#include "comcore/ComCoreModule.h"

#include "toolkit/LibModuleManager.h"

ComCore::ComCoreModule* comCoreModule = nullptr;

extern "C" void DllcomCoreModuleLoad()
{
    comCoreModule = new ComCore::ComCoreModule();
    Toolkit::LibModuleManager::RegisterModule(comCoreModule);
}

extern "C" void DllcomCoreModuleUnload()
{
    if (comCoreModule == nullptr)
        return;
    Toolkit::LibModuleManager::UnregisterModule(comCoreModule);
    delete comCoreModule;
    comCoreModule = nullptr;
}

namespace {

// The toolkit library, which this one links, is initialised first and
// terminated last, so the registry exists for this library's whole life.
struct ComCoreLibraryEntry
{
    ComCoreLibraryEntry() { DllcomCoreModuleLoad(); }
    ~ComCoreLibraryEntry() { DllcomCoreModuleUnload(); }
};

ComCoreLibraryEntry s_comCoreLibraryEntry;

} // namespace
