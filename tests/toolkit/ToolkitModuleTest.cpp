/*
 * Checks how ToolkitModule creates and retires the toolkit's singletons. The fixture empties the
 * static holders and gives each test a module of its own in a test environment. Initialize fills
 * the holders that are empty and keeps what it finds in the others; Release leaves them all null,
 * whoever filled them. The later tests look at the order inside Release, one by reading the log
 * file left behind, the other through a logger that takes a measurement as it is destroyed, with
 * fake desktop services behind it.
 */
#include "toolkit/system/ToolkitModule.h"

#include "toolkit/system/FileLogger.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/LibModuleManager.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/system/SystemInfo.h"
#include "toolkit/system/SystemNotificationManager.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/core/UTF8.h"

#include "support/DBusBus.h"
#include "support/SystemTestEnvironment.h"
#include "support/SingletonScope.h"
#include "support/SourceTree.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Toolkit;

namespace {

// Takes every toolkit holder out of the way for the test and puts the
// previous ones back afterwards (whatever the test left is released).
class ToolkitModuleTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so what the module created is released while the
    // environment still exists and before the scopes below put the earlier holders back.
    ~ToolkitModuleTest() override { m_Module.Release(); }

    bool AllNull() const
    {
        return !ILogger::s_pInstance && !SystemInfo::s_pInstance && !PathManager::s_pInstance &&
               !RestartManagment::s_pInstance && !SingleApplicationInstance::s_pInstance &&
               !ThreadPool::s_pInstance && !SystemNotificationManager::s_pInstance;
    }

private:
    // The order of declaration matters. The scopes are built before m_Env and m_Module and
    // destroyed after them, so the environment and the module live wholly within the time the
    // holders are replaced.
    kxtest::SingletonScope<ILogger> m_NoLogger{nullptr};
    kxtest::SingletonScope<SystemInfo> m_NoInfo{nullptr};
    kxtest::SingletonScope<PathManager> m_NoPaths{nullptr};
    kxtest::SingletonScope<RestartManagment> m_NoRestart{nullptr};
    kxtest::SingletonScope<SingleApplicationInstance> m_NoSingle{nullptr};
    kxtest::SingletonScope<ThreadPool> m_NoPool{nullptr};
    kxtest::SingletonScope<SystemNotificationManager> m_NoNotifications{nullptr};

protected:
    kxtest::SystemTestEnvironment m_Env;
    ToolkitModule m_Module;
};

TEST(ToolkitLibraryEntryTest, LoadingRegisteredTheToolkitModule)
{
    // Works without the fixture and initialises nothing, so it sees the registry as loading the
    // library left it: one module, not yet initialised.
    ASSERT_NE(nullptr, pToolkitModuleInstance);
    ASSERT_NE(nullptr, LibModuleManager::s_pInstance);
    smart_ptr<LibModuleManager, smart_ptr_policy> registry(*LibModuleManager::s_pInstance);
    EXPECT_EQ(1u, registry->GetModuleCount()) << "the toolkit's own module, first";
    EXPECT_FALSE(registry->IsInitialized());
}

TEST_F(ToolkitModuleTest, InitializeCreatesEverySingletonOnce)
{
    m_Module.Initialize();
    // A fatal check, because the lines below dereference the holders.
    ASSERT_FALSE(!ILogger::s_pInstance || !SystemInfo::s_pInstance || !PathManager::s_pInstance ||
                 !RestartManagment::s_pInstance || !SingleApplicationInstance::s_pInstance ||
                 !ThreadPool::s_pInstance || !SystemNotificationManager::s_pInstance);
    EXPECT_NE(nullptr, dynamic_cast<NullLogger*>(ILogger::s_pInstance->get()));
    EXPECT_FALSE((*SingleApplicationInstance::s_pInstance)->IsAlreadyRunning()) << "the check ran";
    EXPECT_GE((*ThreadPool::s_pInstance)->GetWorkerCount(), 2u);

    // Compares the objects inside the holders, not the holders themselves: a second Initialize
    // must neither replace an object nor wrap a new one in the same holder.
    ILogger* logger = ILogger::s_pInstance->get();
    PathManager* paths = PathManager::s_pInstance->get();
    ThreadPool* pool = ThreadPool::s_pInstance->get();
    m_Module.Initialize();
    EXPECT_EQ(logger, ILogger::s_pInstance->get());
    EXPECT_EQ(paths, PathManager::s_pInstance->get());
    EXPECT_EQ(pool, ThreadPool::s_pInstance->get());

    m_Module.Release();
    EXPECT_TRUE(AllNull());
    m_Module.Initialize();
    EXPECT_NE(nullptr, PathManager::s_pInstance) << "a release and a new initialisation recreate them";
}

TEST_F(ToolkitModuleTest, ExistingSingletonsAreKept)
{
    // A holder is itself a smart_ptr on the heap, hence the new around a copy. The reference kept
    // in mine holds the logger alive through the comparison, so its address cannot be reused by a
    // replacement.
    smart_ptr<ILogger, smart_ptr_policy> mine(new ConsoleLogger(LogError));
    ILogger::s_pInstance = new smart_ptr<ILogger, smart_ptr_policy>(mine);
    m_Module.Initialize();
    EXPECT_EQ(mine.get(), ILogger::s_pInstance->get());
}

TEST_F(ToolkitModuleTest, ReleaseSkipsMissingHolders)
{
    m_Module.Initialize();
    // Empties one holder before deleting it and deletes the other with its object still inside.
    // Deleting leaves the static pointer dangling, so each is set to null as well; Release must
    // meet a null and not a stale address.
    PathManager::s_pInstance->operator=(nullptr);
    delete PathManager::s_pInstance;
    PathManager::s_pInstance = nullptr;
    delete SystemInfo::s_pInstance;
    SystemInfo::s_pInstance = nullptr;
    m_Module.Release();
    EXPECT_TRUE(AllNull());
}

// The program's file logger goes first, with everything it had queued.
TEST_F(ToolkitModuleTest, ReleaseRetiresTheFileLoggerFirst)
{
    m_Module.Initialize();
    // Copied now because the path manager is gone after Release, and the name is needed to find
    // the log file.
    const TString<wchar_t> name = (*PathManager::s_pInstance)->m_strExecutableName;
    ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>(new FileLogger(LogInfo, L"", 0x500000)));
    for (int i = 0; i < 100; ++i)
        KX_LOG_INFO("before release " << i);
    m_Module.Release();
    EXPECT_TRUE(AllNull());
    const std::string log = kxtest::ReadFile(m_Env.Tmp().File(UTF8::ToUTF8(name) + ".kxlog"));
    // Message 99 is the last one queued, so finding it complete with its line end shows that the
    // queue was written out before the logger went.
    EXPECT_NE(std::string::npos, log.find("before release 99\n"));
}

// Notes, when it is destroyed, how many of the toolkit's threads (the
// notification manager's, the pool's) were still there to log to it.
class RetirementProbe : public ILogger
{
public:
    explicit RetirementProbe(std::atomic<int>& threadsLeft) : ILogger(LogInfo), m_ThreadsLeft(threadsLeft) {}
    ~RetirementProbe() override
    {
        // A holder that is still set counts as one. The result is 0 when both were cleared before
        // the logger was let go, and 2 when the logger went first.
        m_ThreadsLeft = (SystemNotificationManager::s_pInstance ? 1 : 0) + (ThreadPool::s_pInstance ? 1 : 0);
    }
    void Write(const TString<wchar_t>&) override {}

private:
    std::atomic<int>& m_ThreadsLeft;
};

// The desktop services on private buses, ConsoleKit slow to answer.
class ToolkitModuleDesktopTest : public ToolkitModuleTest
{
protected:
    ToolkitModuleDesktopTest() : m_System(m_Env.Tmp().Path(), "system"), m_Session(m_Env.Tmp().Path(), "session")
    {
        // D-Bus clients find their buses through these variables, so they are set before a test
        // initialises the module and its notification thread starts to connect.
        m_Env.Env().Set("DBUS_SYSTEM_BUS_ADDRESS", m_System.Address());
        m_Env.Env().Set("DBUS_SESSION_BUS_ADDRESS", m_Session.Address());
    }

    void StartSlowDesktop()
    {
        ASSERT_TRUE(m_System.IsRunning());
        ASSERT_TRUE(m_Session.IsRunning());
        ASSERT_TRUE(m_Desktop.Start(kxtest::SourceTreeFile("tests/toolkit/dbus/fake_desktop.py"),
                                    {"--system", m_System.Address(), "--session", m_Session.Address(), "--calls",
                                     Calls(), "--session-delay-ms", "3000"},
                                    m_Env.Tmp().File("desktop.log")));
        // Waits until both services own their names. Otherwise the module could look for them too
        // early, find nobody and skip the exchange the test is about.
        ASSERT_TRUE(kxtest::WaitForName(m_System.Address(), "org.freedesktop.ConsoleKit"));
        ASSERT_TRUE(kxtest::WaitForName(m_Session.Address(), "org.gnome.SessionManager"));
    }

    std::string Calls() const { return m_Env.Tmp().File("calls"); }

    kxtest::PrivateBus m_System;
    kxtest::PrivateBus m_Session;
    kxtest::FakeService m_Desktop;
};

// A program that ends at once (a second start) releases the module while
// the notification thread is still starting up and logging: the logger was
// swapped out under that thread's statement. The toolkit's threads end
// before the logger goes, and the starting thread makes no further call
// once it is told to stop.
TEST_F(ToolkitModuleDesktopTest, ReleaseDuringTheNotificationStartUpEndsTheThreadsBeforeTheLogger)
{
    StartSlowDesktop();
    m_Module.Initialize();
    // The probe can only store 0, 1 or 2, so a value of -1 after the release would mean that the
    // logger was never destroyed.
    std::atomic<int> threadsLeft{-1};
    // The temporary reference ends with this statement, which leaves the holder with the only one;
    // the probe is therefore destroyed at the moment Release lets the logger go.
    ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>(new RetirementProbe(threadsLeft)));
    // The recorded call shows that the start-up has reached the desktop services. A release before
    // that point could stop the thread ahead of its first call, and the check for later calls
    // would prove nothing.
    ASSERT_TRUE(kxtest::WaitFor(
        [&] { return kxtest::ReadFile(Calls()).find("GetCurrentSession\n") != std::string::npos; }));

    m_Module.Release();
    EXPECT_EQ(0, threadsLeft.load()) << "toolkit threads still running when the logger was retired";
    EXPECT_TRUE(AllNull());
    EXPECT_EQ(std::string::npos, kxtest::ReadFile(Calls()).find("RegisterClient"))
        << "the start-up went on after the stop:\n"
        << kxtest::ReadFile(Calls());
}

} // namespace
