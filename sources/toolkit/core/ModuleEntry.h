// The load and unload entries every library and plug-in exports for its
// module object, written once.
//
//   KX_MODULE_ENTRY(Foo::FooModule, DllfooModuleLoad, DllfooModuleUnload, FooModuleInstance)
//
// in the library's entry file defines the two unmangled entries (exported), the
// accessor `Foo::FooModule* FooModuleInstance()` (null while unloaded; declare
// it in the module's header) and the static object that runs them when the library is loaded and unloaded.
// Loading twice registers one module; unloading without a module does
// nothing. The toolkit library, which every library links, is initialised
// first and terminated last, so the registry exists for the whole life of
// any library that uses this.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModuleManager.h"

namespace Toolkit {

template <class M>
class ModuleEntry
{
public:
    constexpr ModuleEntry() : m_module(nullptr) {}

    void Load()
    {
        if (m_module != nullptr)
            return;
        m_module = new M();
        LibModuleManager::RegisterModule(m_module);
    }

    void Unload()
    {
        if (m_module == nullptr)
            return;
        LibModuleManager::UnregisterModule(m_module);
        delete m_module;
        m_module = nullptr;
    }

    M* Get() const { return m_module; }

private:
    M* m_module;
};

} // namespace Toolkit

// `Accessor` names a function returning the module (null while unloaded).
#define KX_MODULE_ENTRY(ModuleClass, LoadName, UnloadName, Accessor)                    \
    namespace {                                                                         \
    Toolkit::ModuleEntry<ModuleClass> s_kxModuleEntry;                        \
    }                                                                                   \
    extern "C" KX_EXPORT void LoadName() { s_kxModuleEntry.Load(); }                    \
    extern "C" KX_EXPORT void UnloadName() { s_kxModuleEntry.Unload(); }                \
    KX_EXPORT ModuleClass* Accessor() { return s_kxModuleEntry.Get(); }                 \
    namespace {                                                                         \
    struct KxLibraryEntry                                                               \
    {                                                                                   \
        KxLibraryEntry() { LoadName(); }                                                \
        ~KxLibraryEntry() { UnloadName(); }                                             \
    };                                                                                  \
    KxLibraryEntry s_kxLibraryEntry;                                                    \
    }
