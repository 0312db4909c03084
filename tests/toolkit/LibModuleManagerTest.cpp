/*
 * Checks in which order a LibModuleManager initialises and releases its modules, using modules
 * that write each call into a shared event log. Registering before Initialize only queues a
 * module, while afterwards it initialises the module at once; Release runs backwards through the
 * list. Hooks in the modules change the registry in the middle of a pass, and one test registers
 * from four threads. The last fixture calls the toolkit's load and unload entries, with the
 * program's own registry set aside and restored afterwards.
 */
#include "toolkit/core/LibModuleManager.h"

#include "toolkit/core/ToolkitEntry.h"
#include "toolkit/system/ToolkitModule.h"

#include "support/SingletonScope.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Toolkit::LibModule;
using Toolkit::LibModuleManager;

namespace {

typedef std::vector<std::string> Events;

// The log is held by reference and must outlive the module, whose destructor still writes to it.
class RecordingModule : public LibModule
{
public:
    RecordingModule(std::string name, Events& events) : m_Name(std::move(name)), m_Events(events) {}
    ~RecordingModule() override { m_Events.push_back("~" + m_Name); }
    void Initialize() override
    {
        // Logged before the hook runs, so whatever the hook causes comes later in the log.
        m_Events.push_back(m_Name + ".Initialize");
        if (onInitialize)
            onInitialize();
    }
    void Release() override
    {
        m_Events.push_back(m_Name + ".Release");
        if (onRelease)
            onRelease();
    }

    // Optional, and set by a test after construction; both run inside the registry's call and may
    // call the registry again.
    std::function<void()> onInitialize;
    std::function<void()> onRelease;

private:
    std::string m_Name;
    Events& m_Events;
};

class LibModuleManagerTest : public ::testing::Test
{
protected:
    // The fixture keeps ownership and the caller gets a plain pointer. A module that a test
    // deletes itself must not be made here.
    RecordingModule* Make(const std::string& name)
    {
        m_Owned.emplace_back(new RecordingModule(name, m_Events));
        return m_Owned.back().get();
    }

    // Declared before the modules and so destroyed after them, since their destructors still add
    // to it.
    Events m_Events;
    LibModuleManager m_Registry;
    std::vector<std::unique_ptr<RecordingModule>> m_Owned;
};

// Without the fixture, as it looks at the program's own registry and not at one made for a test.
TEST(LibModuleManagerLoadTest, TheRegistryExistsOnceTheToolkitIsLoaded)
{
    ASSERT_NE(nullptr, LibModuleManager::s_pInstance);
    EXPECT_FALSE(LibModuleManager::s_pInstance->IsNull());
}

TEST_F(LibModuleManagerTest, InitializeInLoadOrderReleaseInReverse)
{
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    m_Registry.Register(a);
    m_Registry.Register(b);
    m_Registry.Register(c);
    EXPECT_TRUE(m_Events.empty()) << "registering before Initialize initialises nothing";

    // false leaves the wx library alone; the test that passes true covers that side.
    m_Registry.Initialize(false);
    EXPECT_TRUE(m_Registry.IsInitialized());
    m_Registry.Release(false);
    EXPECT_FALSE(m_Registry.IsInitialized());
    EXPECT_EQ((Events{"a.Initialize", "b.Initialize", "c.Initialize", "c.Release", "b.Release", "a.Release"}),
              m_Events);

    // Modules stay registered: a new Initialize reaches them again.
    m_Events.clear();
    // Release ends the initialised state but does not remove the modules.
    EXPECT_EQ(3u, m_Registry.GetModuleCount());
    m_Registry.Initialize(false);
    EXPECT_EQ((Events{"a.Initialize", "b.Initialize", "c.Initialize"}), m_Events);
}

TEST_F(LibModuleManagerTest, LateRegistrationIsInitializedAtOnce)
{
    m_Registry.Initialize(false);
    auto* late = Make("late");
    m_Registry.Register(late);
    EXPECT_EQ((Events{"late.Initialize"}), m_Events);
    // While the registry is initialised, removing a module also releases it, so each Initialize
    // has its Release.
    m_Registry.Unregister(late);
    EXPECT_EQ((Events{"late.Initialize", "late.Release"}), m_Events);
    EXPECT_EQ(0u, m_Registry.GetModuleCount());
}

TEST_F(LibModuleManagerTest, RegistrationsAreCounted)
{
    auto* a = Make("a");
    m_Registry.Register(a);
    m_Registry.Register(a);
    m_Registry.Initialize(false);
    // Registered twice, so the first removal only lowers the count: the module stays and is not
    // released. The second one releases and removes it.
    m_Registry.Unregister(a);
    EXPECT_EQ(1u, m_Registry.GetModuleCount());
    EXPECT_EQ((Events{"a.Initialize"}), m_Events);
    m_Registry.Unregister(a);
    EXPECT_EQ(0u, m_Registry.GetModuleCount());
    EXPECT_EQ((Events{"a.Initialize", "a.Release"}), m_Events);

    // Unknown and already removed modules are ignored.
    m_Registry.Unregister(a);
    // This module has never been registered; no release may be logged for it.
    m_Registry.Unregister(Make("stranger"));
    EXPECT_EQ((Events{"a.Initialize", "a.Release"}), m_Events);
}

TEST_F(LibModuleManagerTest, UnregisterBeforeInitializeDoesNotRelease)
{
    auto* a = Make("a");
    m_Registry.Register(a);
    m_Registry.Unregister(a);
    // Release must not be called on a module whose Initialize never ran.
    EXPECT_TRUE(m_Events.empty());
    EXPECT_EQ(0u, m_Registry.GetModuleCount());
}

TEST_F(LibModuleManagerTest, ModuleRegisteredDuringInitializeJoinsThePass)
{
    auto* a = Make("a");
    auto* b = Make("b");
    auto* loaded = Make("loaded");
    // Calls the registry from within its own pass. A plain mutex held during the call would
    // deadlock here, and an iterator into a growing vector would become invalid.
    a->onInitialize = [&] { m_Registry.Register(loaded); };
    m_Registry.Register(a);
    m_Registry.Register(b);
    m_Registry.Initialize(false);
    // The new module goes to the end of the list, so it follows b although a registered it.
    EXPECT_EQ((Events{"a.Initialize", "b.Initialize", "loaded.Initialize"}), m_Events);
}

TEST_F(LibModuleManagerTest, UnregisteringItselfDuringReleaseIsReleasedOnce)
{
    auto* a = Make("a");
    auto* b = Make("b");
    // The module's Release is already running when it is unregistered, so the removal must not
    // call it a second time.
    b->onRelease = [&] { m_Registry.Unregister(b); };
    m_Registry.Register(a);
    m_Registry.Register(b);
    m_Registry.Initialize(false);
    m_Events.clear();
    m_Registry.Release(false);
    EXPECT_EQ((Events{"b.Release", "a.Release"}), m_Events);
    // Only a is left.
    EXPECT_EQ(1u, m_Registry.GetModuleCount());
}

// A module whose Release unloads a library registered before it: that
// library's unload entry unregisters and deletes its module while the pass
// has not reached it yet. It is released once, before it is deleted, and
// the pass never touches it afterwards (the sanitizer build would report a
// use after free).
TEST_F(LibModuleManagerTest, ModuleDeletedDuringReleaseIsReleasedBeforeItGoes)
{
    auto* a = Make("a");
    // Not made with Make: the hook below deletes it, and the fixture would delete it again.
    auto* b = new RecordingModule("b", m_Events);
    auto* c = Make("c");
    c->onRelease = [&] {
        // Unregister comes first because it calls Release on the module, which must still exist
        // for that.
        m_Registry.Unregister(b);
        delete b;
    };
    m_Registry.Register(a);
    m_Registry.Register(b);
    m_Registry.Register(c);
    m_Registry.Initialize(false);
    m_Events.clear();
    m_Registry.Release(false);
    // The pass starts with c, whose hook releases and deletes b; the pass then goes on with a.
    EXPECT_EQ((Events{"c.Release", "b.Release", "~b", "a.Release"}), m_Events);
    EXPECT_EQ(2u, m_Registry.GetModuleCount());
}

TEST_F(LibModuleManagerTest, InitializeAndReleaseTheWxLibraryAroundTheModules)
{
    auto* a = Make("a");
    bool wxUpInInitialize = false, wxUpInRelease = false;
    // wx has an application object only while the library is initialised, so the pointer tells
    // whether a hook runs inside that time.
    a->onInitialize = [&] { wxUpInInitialize = wxAppConsole::GetInstance() != nullptr; };
    a->onRelease = [&] { wxUpInRelease = wxAppConsole::GetInstance() != nullptr; };
    m_Registry.Register(a);
    // If wx were already up, the checks below would prove nothing.
    ASSERT_EQ(nullptr, wxAppConsole::GetInstance());
    m_Registry.Initialize(true);
    EXPECT_TRUE(wxUpInInitialize);
    m_Registry.Release(true);
    EXPECT_TRUE(wxUpInRelease);
    // wx goes down after the last module was released, not before.
    EXPECT_EQ(nullptr, wxAppConsole::GetInstance());
}

TEST_F(LibModuleManagerTest, RegistrationFromManyThreads)
{
    m_Registry.Initialize(false);
    std::vector<std::thread> threads;
    // Each thread has its own modules and its own log. The logs have no lock, so sharing one would
    // be a data race of the test's own.
    std::vector<std::vector<RecordingModule*>> modules(4);
    std::vector<Events> events(4);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i)
            modules[t].push_back(new RecordingModule("m", events[t]));
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (auto* m : modules[t])
                m_Registry.Register(m);
            for (auto* m : modules[t])
                m_Registry.Unregister(m);
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(0u, m_Registry.GetModuleCount());
    for (int t = 0; t < 4; ++t) {
        // 50 modules with one Initialize and one Release each make 100 entries.
        EXPECT_EQ(100u, events[t].size());
        // Deleted after the count, because each destructor adds one more entry.
        for (auto* m : modules[t])
            delete m;
    }
}

TEST_F(LibModuleManagerTest, SingletonHelpersUseTheInstalledRegistry)
{
    // RegisterModule and UnregisterModule are static and use the installed registry; the fixture's
    // m_Registry takes no part.
    kxtest::SingletonScope<LibModuleManager> scope(new LibModuleManager);
    auto* a = Make("a");
    LibModuleManager::RegisterModule(a);
    EXPECT_EQ(1u, scope->GetModuleCount());
    scope->Initialize(false);
    LibModuleManager::UnregisterModule(a);
    EXPECT_EQ((Events{"a.Initialize", "a.Release"}), m_Events);
    EXPECT_EQ(0u, scope->GetModuleCount());
}

} // namespace

namespace {

// The toolkit's module leaves the program's registry for the test, and a
// new one joins it afterwards: the entries delete the module they unload, so
// the program's registry may not keep it past the test.
class ToolkitEntryTest : public ::testing::Test
{
protected:
    // The members are set in declaration order: the program's registry is copied and its modules
    // counted before m_Scope installs the test's registry.
    ToolkitEntryTest() : m_Program(*LibModuleManager::s_pInstance), m_Count(m_Program->GetModuleCount())
    {
        // Goes through m_Program because s_pInstance already leads to the test's registry here.
        m_Program->Unregister(pToolkitModuleInstance);
    }
    ~ToolkitEntryTest() override
    {
        // The order matters: unload while the test's registry is installed, then bring back the
        // program's, then load so that the new module registers there.
        DllToolkitUnload(); // what the test loaded, into its own registry
        m_Scope.reset();
        DllToolkitLoad();
        // The new module takes the place of the one removed in the constructor, so the count is as
        // before.
        EXPECT_EQ(m_Count, m_Program->GetModuleCount());
        EXPECT_NE(nullptr, pToolkitModuleInstance);
    }

    Toolkit::smart_ptr<LibModuleManager> m_Program;
    size_t m_Count;
    std::unique_ptr<kxtest::SingletonScope<LibModuleManager>> m_Scope{
        new kxtest::SingletonScope<LibModuleManager>(new LibModuleManager)};
};

TEST_F(ToolkitEntryTest, LoadCreatesTheRegistryOnceAndUnloadDropsIt)
{
    LibModuleManager* installed = LibModuleManager::s_pInstance->get();
    DllToolkitLoad();
    EXPECT_EQ(installed, LibModuleManager::s_pInstance->get()) << "an existing registry is kept";

    // Keeps the registry alive past the unload, so that its reference count can be read
    // afterwards.
    Toolkit::smart_ptr<LibModuleManager> held(*LibModuleManager::s_pInstance);
    DllToolkitUnload();
    EXPECT_EQ(nullptr, LibModuleManager::s_pInstance);
    EXPECT_EQ(1, held.GetRefCount()) << "a caller's copy keeps it alive";
    LibModuleManager::RegisterModule(nullptr); // no registry: nothing happens

    DllToolkitLoad();
    ASSERT_NE(nullptr, LibModuleManager::s_pInstance);
    // held still occupies the old address, so the new registry cannot happen to get the same one.
    EXPECT_NE(installed, LibModuleManager::s_pInstance->get());
    EXPECT_FALSE((*LibModuleManager::s_pInstance)->IsInitialized());
}

} // namespace
