#include "toolkit/core/LibModuleManager.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <wx/init.h>

namespace Toolkit {

smart_ptr<LibModuleManager, smart_ptr_policy>* LibModuleManager::s_pInstance = nullptr;

LibModuleManager::LibModuleManager()
    : m_Mutex(false), m_bInitialized(false), m_bInitializing(false), m_bReleasing(false), m_nPassDepth(0)
{
}

LibModuleManager::~LibModuleManager() {}

LibModuleManager::Entries::iterator LibModuleManager::Find(LibModule* module)
{
    for (auto it = m_Modules.begin(); it != m_Modules.end(); ++it)
        if (!it->removed && it->module == module)
            return it;
    return m_Modules.end();
}

// Entries are only marked while callbacks run, so no pass ever steps onto
// an erased entry, whatever the callbacks register or unregister.
void LibModuleManager::BeginPass()
{
    ++m_nPassDepth;
}

void LibModuleManager::EndPass()
{
    if (--m_nPassDepth > 0)
        return;
    for (auto it = m_Modules.begin(); it != m_Modules.end();) {
        if (it->removed)
            it = m_Modules.erase(it);
        else
            ++it;
    }
}

void LibModuleManager::Register(LibModule* module)
{
    if (!module)
        return;
    MutexLocker lock(m_Mutex);
    auto it = Find(module);
    if (it != m_Modules.end()) {
        ++it->registrations;
        return;
    }
    m_Modules.push_back(Entry{module, 1, false, false, false});
    // A running initialise pass reaches the new entry by itself.
    if (m_bInitialized && !m_bInitializing) {
        Entry& entry = m_Modules.back();
        BeginPass();
        entry.initialized = true;
        module->Initialize();
        EndPass();
    }
}

void LibModuleManager::Unregister(LibModule* module)
{
    MutexLocker lock(m_Mutex);
    auto it = Find(module);
    if (it == m_Modules.end())
        return;
    if (--it->registrations > 0)
        return;
    // The caller deletes the module as soon as this returns, so a module
    // that a running release pass has not reached yet is released now
    // rather than by the pass, after its deletion.
    const bool release = m_bReleasing ? !it->released : (m_bInitialized || it->initialized);
    it->removed = true;
    BeginPass();
    if (release) {
        it->released = true;
        it->initialized = false;
        module->Release();
    }
    EndPass();
}

void LibModuleManager::Initialize(bool initWx)
{
    MutexLocker lock(m_Mutex);
    if (initWx && !wxInitialize())
        KX_LOG_ERROR("Unable to initialise the wxWidgets library");
    const bool wasInitializing = m_bInitializing;
    m_bInitializing = true;
    BeginPass();
    // Modules registered by these calls are appended and reached by this
    // same walk.
    for (auto it = m_Modules.begin(); it != m_Modules.end(); ++it) {
        if (it->removed)
            continue;
        it->initialized = true;
        it->module->Initialize();
    }
    m_bInitialized = true;
    m_bInitializing = wasInitializing;
    EndPass();
}

void LibModuleManager::Release(bool uninitWx)
{
    MutexLocker lock(m_Mutex);
    const bool wasReleasing = m_bReleasing;
    m_bReleasing = true;
    for (Entry& e : m_Modules)
        e.released = false;
    BeginPass();
    for (auto it = m_Modules.end(); it != m_Modules.begin();) {
        --it;
        if (it->removed || it->released)
            continue;
        it->released = true;
        it->initialized = false;
        it->module->Release();
    }
    m_bReleasing = wasReleasing;
    EndPass();
    if (uninitWx)
        wxUninitialize();
    m_bInitialized = false;
}

bool LibModuleManager::IsInitialized()
{
    MutexLocker lock(m_Mutex);
    return m_bInitialized;
}

size_t LibModuleManager::GetModuleCount()
{
    MutexLocker lock(m_Mutex);
    size_t n = 0;
    for (const Entry& e : m_Modules)
        n += e.removed ? 0 : 1;
    return n;
}

void LibModuleManager::RegisterModule(LibModule* module)
{
    smart_ptr<LibModuleManager, smart_ptr_policy> registry = Toolkit::Instance<LibModuleManager>();
    if (registry)
        registry->Register(module);
}

void LibModuleManager::UnregisterModule(LibModule* module)
{
    smart_ptr<LibModuleManager, smart_ptr_policy> registry = Toolkit::Instance<LibModuleManager>();
    if (registry)
        registry->Unregister(module);
}

} // namespace Toolkit
