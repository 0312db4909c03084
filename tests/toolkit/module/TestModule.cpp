// A small loadable library built the way the system's libraries are: its
// static initialisation runs its module-load entry, which registers its
// module; unloading runs the module-unload entry. It logs each step, so a
// test can follow it after the library is gone.
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/LibModule.h"
#include "toolkit/core/LibModuleManager.h"

namespace {

class TestModule : public Toolkit::LibModule
{
public:
    void Initialize() override { KX_LOG_INFO("test module initialised"); }
    void Release() override { KX_LOG_INFO("test module released"); }
};

TestModule* g_pModule = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void DlltestModuleLoad()
{
    g_pModule = new TestModule;
    Toolkit::LibModuleManager::RegisterModule(g_pModule);
}

__attribute__((visibility("default"))) void DlltestModuleUnload()
{
    Toolkit::LibModuleManager::UnregisterModule(g_pModule);
    delete g_pModule;
    g_pModule = nullptr;
    KX_LOG_INFO("test module unloaded");
}

__attribute__((visibility("default"))) int KxTestAnswer()
{
    return 42;
}

// An operation of the library's own: it signals `started`, then runs until
// `gate` opens.
__attribute__((visibility("default"))) Toolkit::BackgroundOperation* KxTestGatedOperation(Toolkit::EventObject* started,
                                                                                        Toolkit::EventObject* gate);

} // extern "C"

namespace {

class GatedOperation : public Toolkit::BackgroundOperation
{
public:
    GatedOperation(Toolkit::EventObject& started, Toolkit::EventObject& gate) : m_Started(started), m_Gate(gate) {}
    void DoOperation() override
    {
        m_Started.Signal();
        while (!m_Gate.Wait(20)) {
        }
    }

private:
    Toolkit::EventObject& m_Started;
    Toolkit::EventObject& m_Gate;
};

} // namespace

Toolkit::BackgroundOperation* KxTestGatedOperation(Toolkit::EventObject* started, Toolkit::EventObject* gate)
{
    return new GatedOperation(*started, *gate);
}

namespace {

struct Entry
{
    Entry() { DlltestModuleLoad(); }
    ~Entry() { DlltestModuleUnload(); }
} s_entry;

} // namespace
