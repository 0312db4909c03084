// LibModuleManager: the process-wide registry of library modules.
//
// A library's load entry (run by a static constructor when the library is
// loaded) registers its module; its unload entry unregisters it and then
// deletes it. The program initialises every registered module once, in
// registration order, and releases them once, in reverse order; a module
// registered while the registry is initialised is initialised at once.
//
// The singleton is created by the toolkit library's own load entry
// (ToolkitEntry.cpp), before any other library can register. A library's
// entry looks like this:
//
//   KX_MODULE_ENTRY(Foo::FooModule, DllfooModuleLoad, DllfooModuleUnload, FooModuleInstance)
//
// (toolkit/ModuleEntry.h), which stands for:
//
//   extern "C" void DllfooModuleLoad()
//   {
//       g_pModule = new FooModule;
//       Toolkit::LibModuleManager::RegisterModule(g_pModule);
//   }
//   extern "C" void DllfooModuleUnload()
//   {
//       Toolkit::LibModuleManager::UnregisterModule(g_pModule);
//       delete g_pModule;
//       g_pModule = nullptr;
//   }
//   namespace { struct Entry { Entry() { DllfooModuleLoad(); }
//                              ~Entry() { DllfooModuleUnload(); } } s_entry; }
//
// Threads: any thread may register; one recursive lock serialises every
// operation and is held during every module callback, so a callback may
// register or unregister modules on its own thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>
#include <list>

namespace Toolkit {

class KX_EXPORT LibModuleManager
{
public:
    LibModuleManager();
    ~LibModuleManager();

    // Adds one registration; the first one appends the module and, when the
    // registry is initialised, initialises it at once.
    void Register(LibModule* module);
    // Drops one registration; the last one releases the module (when the
    // registry is initialised) and removes it. Unknown modules are ignored.
    void Unregister(LibModule* module);
    // Initialises every module, first registered first. `initWx` first
    // initialises the wxWidgets library.
    void Initialize(bool initWx);
    // Releases every module, last registered first; they stay registered.
    // `uninitWx` then shuts the wxWidgets library down.
    void Release(bool uninitWx);

    bool IsInitialized();
    // Number of modules registered (each counted once).
    size_t GetModuleCount();

    // Register/Unregister on the singleton, holding a reference for the
    // duration of the call; nothing happens when there is no registry.
    static void RegisterModule(LibModule* module);
    static void UnregisterModule(LibModule* module);

    static smart_ptr<LibModuleManager, smart_ptr_policy>* s_pInstance;

    LibModuleManager(const LibModuleManager&) = delete;
    LibModuleManager& operator=(const LibModuleManager&) = delete;

private:
    struct Entry
    {
        LibModule* module;
        int32_t registrations;
        // Initialize called and Release not called since.
        bool initialized;
        // Release already called by the running release pass.
        bool released;
        // Unregistered while a pass runs; erased when the outermost ends.
        bool removed;
    };
    typedef std::list<Entry> Entries;

    Entries::iterator Find(LibModule* module);
    void BeginPass();
    void EndPass();

    Entries m_Modules;
    Mutex m_Mutex;
    bool m_bInitialized;
    bool m_bInitializing;
    bool m_bReleasing;
    int m_nPassDepth;
};

} // namespace Toolkit
