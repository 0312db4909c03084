#include "encoding/EncodingModule.h"

#include "toolkit/LibModuleManager.h"

Encoding::EncodingModule* encodingModule = nullptr;

extern "C" void DllencodingModuleLoad()
{
    encodingModule = new Encoding::EncodingModule();
    Toolkit::LibModuleManager::RegisterModule(encodingModule);
}

extern "C" void DllencodingModuleUnload()
{
    Toolkit::LibModuleManager::UnregisterModule(encodingModule);
    if (encodingModule) {
        delete encodingModule;
        encodingModule = nullptr;
    }
}

namespace {

// The toolkit library is loaded first and unloaded last, so its registry
// exists for the whole life of this one.
struct EncodingLibraryEntry
{
    EncodingLibraryEntry() { DllencodingModuleLoad(); }
    ~EncodingLibraryEntry() { DllencodingModuleUnload(); }
};

EncodingLibraryEntry s_encodingLibraryEntry;

} // namespace
