// The connection module end to end: a device on a scripted modem, the test
// connection plug-in loaded through the real loader, its job run on the
// device's channel thread.
#include "support/ConnectionModuleSupport.h"

#include "connection/ConnectionPluginLoader.h"
#include "db/Request.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Connection::ConnectionModule;
using Connection::ConnectionStatus;
using kxtest::ScriptProfile;
using kxtest::StatusRecorder;
using kxtest::StatusRecorderPtr;

namespace {

typedef std::vector<ConnectionStatus> Statuses;

class ConnectionModulePtyTest : public ::testing::Test
{
protected:
    ConnectionModulePtyTest() : m_Module(m_Env.Device()), m_pRecorder(new StatusRecorder) {}

    void SetUp() override { m_Module.AddListener(m_pRecorder); }
    // A failed assertion must not leave the channel blocked.
    void TearDown() override { m_Gate.Open(); }

    // A job of the test's own that holds the device's only channel until
    // the gate opens.
    devtest::RecordingJobPtr BlockChannel(Detection::Features features = 0x1)
    {
        devtest::Gate& gate = m_Gate;
        devtest::RecordingJobPtr blocker(new devtest::RecordingJob(features));
        gate.Close();
        blocker->m_pGate = &gate;
        EXPECT_TRUE(m_Env.Device().AddOperation(blocker, true));
        EXPECT_TRUE(gate.WaitSomeoneWaits());
        return blocker;
    }

    // Outlives the device: a job may still be leaving it.
    devtest::Gate m_Gate;
    kxtest::ConnectionDeviceEnvironment m_Env;
    ConnectionModule m_Module;
    StatusRecorderPtr m_pRecorder;
};

TEST_F(ConnectionModulePtyTest, ConnectsDisconnectsAndStoresTheStatistic)
{
    EXPECT_EQ(22u, m_Module.Disconnect());
    EXPECT_FALSE(m_Module.GetStats());

    ASSERT_EQ(0u, m_Module.Connect(ScriptProfile("2,3,5,6", "1000:100,5000:400")));
    EXPECT_EQ(6u, m_Module.GetStatus());
    ASSERT_TRUE(m_Module.GetStats());
    // Every poll while connected is a 6 that updates the record.
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pRecorder->Count(6) >= 3; }));
    EXPECT_EQ(5000u, m_Module.GetStats()->GetBytesIn());
    EXPECT_EQ(400u, m_Module.GetStats()->GetBytesOut());

    // A second connect while the first runs is refused; listeners saw 1.
    EXPECT_EQ(21u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6")));

    EXPECT_EQ(0u, m_Module.Disconnect());
    EXPECT_EQ(8u, m_Module.GetStatus());
    EXPECT_FALSE(m_Module.GetStats());
    const Statuses seen = m_pRecorder->Distinct();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ((Statuses{7, 8}), Statuses(seen.end() - 2, seen.end()));
    EXPECT_EQ((Statuses{1, 2, 3, 5, 6}), Statuses(seen.begin(), seen.begin() + 5));

    Connection::ConnectionStatisticList stored;
    ASSERT_EQ(0u, m_Env.Statistics().GetStatistics(stored));
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(41u, stored[0]->GetDeviceId());
    EXPECT_EQ(L"KX-CONNTEST", stored[0]->GetDeviceName());
    EXPECT_EQ(L"Script", stored[0]->GetProfileName());
    EXPECT_TRUE(stored[0]->IsUserProfile());
    EXPECT_EQ(5000u, stored[0]->GetBytesIn());
    EXPECT_EQ(400u, stored[0]->GetBytesOut());

    // The module is free again: the next connect is accepted.
    ASSERT_EQ(0u, m_Module.Connect(ScriptProfile("6")));
    EXPECT_EQ(0u, m_Module.Disconnect());
}

// Reading the job's counters and storing the statistic are I/O that can
// take long (a slow table; a store another program keeps locked, up to the
// database's busy time-out): the status and the record stay readable
// meanwhile, and listeners hear the end once the record is stored.
TEST_F(ConnectionModulePtyTest, StatusReadsNeverWaitForTheCountersOrTheStore)
{
    kxtest::TempDir dir;
    const std::string counters = dir.File("counters");
    ASSERT_EQ(0, ::mkfifo(counters.c_str(), 0600));
    ASSERT_EQ(0u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6", "", false, counters)));
    // The poll after the first 6 reads the counters: the job waits on the
    // FIFO until it is written (a writer can open it once the job has it
    // open).
    int writer = -1;
    ASSERT_TRUE(kxtest::WaitFor([&] {
        writer = ::open(counters.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return writer >= 0;
    }));
    const auto releaseCounters = [&] {
        // Later reads find the totals in a plain file.
        kxtest::WriteFile(dir.File("plain"), "5000:400");
        ::rename(dir.File("plain").c_str(), counters.c_str());
        if (writer >= 0 && ::write(writer, "5000:400", 8) == 8)
            ::close(writer);
        writer = -1;
    };
    EXPECT_TRUE(kxtest::FinishesWithin(
        std::chrono::milliseconds(5000),
        [&] {
            EXPECT_EQ(6u, m_Module.GetStatus());
            EXPECT_TRUE(m_Module.GetStats());
        },
        releaseCounters))
        << "a status read waited for the counters";
    releaseCounters();
    ASSERT_TRUE(kxtest::WaitFor([&] {
        Connection::ConnectionStatisticPtr stats = m_Module.GetStats();
        return stats && stats->GetBytesIn() == 5000u;
    }));

    // Another holder keeps the store locked, as a backup or a second
    // instance of the program would.
    DB::DatabasePtr holder(new DB::Database(Toolkit::UTF8::ToUNICODE(m_Env.Folders().UserFile("statistics.kxf")),
                                            DB::Database::ReadWrite));
    ASSERT_TRUE(holder->IsOpened());
    DB::Request lock(holder, "BEGIN EXCLUSIVE");
    ASSERT_EQ(DB::Request::c_iDone, lock.Execute());
    bool locked = true;
    const auto releaseStore = [&] {
        if (!locked)
            return;
        DB::Request commit(holder, "COMMIT");
        commit.Execute();
        locked = false;
    };
    m_Module.DisconnectAsync();
    EXPECT_TRUE(kxtest::FinishesWithin(
        std::chrono::milliseconds(5000),
        [&] { EXPECT_TRUE(kxtest::WaitFor([&] { return m_Module.GetStatus() == 8u; }, std::chrono::milliseconds(4000))); },
        releaseStore))
        << "a status read waited for the store";
    EXPECT_FALSE(m_Module.GetStats());
    EXPECT_EQ(0u, m_pRecorder->Count(8)) << "the end was told before the record was stored";
    releaseStore();
    EXPECT_TRUE(m_pRecorder->WaitFor(8));
    Connection::ConnectionStatisticList stored;
    ASSERT_EQ(0u, m_Env.Statistics().GetStatistics(stored));
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(5000u, stored[0]->GetBytesIn());
}

// The store reports a failure only by its code: the module says in the log
// that the connection's statistic was lost, and the damaged file stays as
// it was.
TEST_F(ConnectionModulePtyTest, AStatisticTheStoreCannotTakeIsLogged)
{
    const std::string file = m_Env.Folders().UserFile("statistics.kxf");
    const std::string garbage(4096, 'q');
    kxtest::WriteFile(file, garbage);
    kxtest::Log().Clear();
    ASSERT_EQ(0u, m_Module.Connect(ScriptProfile("2,3,5,6", "1000:100")));
    EXPECT_EQ(0u, m_Module.Disconnect());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to store the statistic of "));
    EXPECT_EQ(garbage, kxtest::ReadFile(file));
}

TEST_F(ConnectionModulePtyTest, AnEndWithoutStopRequestIsReportedByStage)
{
    struct Case
    {
        const char* script;
        ConnectionStatus stage;
        size_t statistics;
    };
    const Case cases[] = {
        {"2,8", 11, 0}, {"2,3,8", 12, 0}, {"2,3,5,8", 13, 0}, {"8", 10, 0}, {"2,3,5,6,8", 10, 1}, {"2", 11, 0},
    };
    size_t statistics = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StatusRecorderPtr recorder(new StatusRecorder);
        m_Module.AddListener(recorder);
        const Connection::ConnectionError result = m_Module.Connect(ScriptProfile(c.script));
        // Connect returns whichever final status it reads first: the stage,
        // or the 10 that the end report becomes after it.
        EXPECT_TRUE(result == c.stage || result == 10u) << result;
        EXPECT_TRUE(recorder->WaitFor(c.stage));
        const Statuses seen = recorder->Distinct();
        EXPECT_EQ(1u, seen.front());
        EXPECT_EQ(0u, std::count(seen.begin(), seen.end(), 8u));
        statistics += c.statistics;
        // Before the first statistic the store has no table yet.
        Connection::ConnectionStatisticList stored;
        m_Env.Statistics().GetStatistics(stored);
        EXPECT_EQ(statistics, stored.size());
        m_Module.RemoveListener(recorder);
    }
}

// A job that has ended never starts again: clearing it must not wait for
// its start. With the start wait made endless, such a wait hangs; at its
// 500 ms it held every disconnection, and the reconnection after it, for
// half a second.
TEST_F(ConnectionModulePtyTest, AnEndedJobIsClearedWithoutWaitingForItsStart)
{
    m_Module.SetStartWait(Toolkit::c_uWaitForever);
    struct Case
    {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"stopped by Disconnect",
         [&] {
             ASSERT_EQ(0u, m_Module.Connect(ScriptProfile("6")));
             EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(20000),
                                                [&] { EXPECT_EQ(0u, m_Module.Disconnect()); }))
                 << "Disconnect waited for the ended job to start";
         }},
        {"ended by itself, then a new connect",
         [&] {
             StatusRecorderPtr stopper(new StatusRecorder);
             stopper->m_uCancelAt = 6;
             m_Module.AddListener(stopper);
             // The job tells its end, then takes a while to return: a
             // connect asked in between waits for it instead of being
             // refused as one in progress.
             ASSERT_EQ(0u, m_Module.ConnectAsync(ScriptProfile("6,+300")));
             EXPECT_TRUE(stopper->WaitFor(10));
             m_Module.RemoveListener(stopper);
             Connection::ConnectionError result = 99;
             EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(20000),
                                                [&] { result = m_Module.ConnectAsync(ScriptProfile("6")); }))
                 << "the next connect waited for the ended job to start";
             EXPECT_EQ(0u, result);
             ASSERT_TRUE(kxtest::WaitFor([&] { return m_Module.GetStatus() == 6u; }));
             EXPECT_EQ(0u, m_Module.Disconnect());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.end();
        EXPECT_EQ(8u, m_Module.GetStatus());
    }
}

TEST_F(ConnectionModulePtyTest, AStopAskedByAListenerIsAnUnrequestedEnd)
{
    m_pRecorder->m_uCancelAt = 6;
    ASSERT_EQ(0u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6")));
    ASSERT_TRUE(m_pRecorder->WaitFor(10));
    const Statuses seen = m_pRecorder->Distinct();
    EXPECT_EQ((Statuses{1, 2, 3, 5, 6, 7, 10}), seen);
    EXPECT_EQ(22u, m_Module.Disconnect());
}

TEST_F(ConnectionModulePtyTest, AJobCancelledBeforeItRunsIsReportedEndedAndDisconnectReturns)
{
    devtest::Gate& gate = m_Gate;
    devtest::RecordingJobPtr blocker = BlockChannel();

    ASSERT_EQ(0u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6")));
    EXPECT_EQ(21u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6")));
    EXPECT_EQ(1u, m_Module.GetStatus());

    m_Module.DisconnectAsync();
    Connection::ConnectionError result = 99;
    std::thread disconnect([&] { result = m_Module.Disconnect(); });
    gate.Open();
    // A dropped job never ends: without its own report Disconnect would
    // wait for ever.
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(20000), [&] { disconnect.join(); }))
        << "Disconnect waits for a job the channel dropped";

    EXPECT_EQ(0u, result);
    EXPECT_EQ(8u, m_Module.GetStatus());
    // The plug-in's job never ran.
    EXPECT_EQ((Statuses{1, 1, 8}), m_pRecorder->All());

    // After a stop request a new connect is accepted; it waits until the
    // channel has dropped the cancelled job.
    blocker = BlockChannel();
    ASSERT_EQ(0u, m_Module.ConnectAsync(ScriptProfile("2,3,5,6")));
    m_Module.DisconnectAsync();
    Connection::ConnectionError second = 99;
    std::thread connect([&] { second = m_Module.ConnectAsync(ScriptProfile("6")); });
    gate.Open();
    connect.join();
    EXPECT_EQ(0u, second);
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_Module.GetStatus() == 6u; }));
    EXPECT_EQ(0u, m_Module.Disconnect());
}

TEST_F(ConnectionModulePtyTest, RefusedRequestsLeaveNothingBehind)
{
    EXPECT_EQ(20u, m_Module.Connect(Connection::ConnectionProfilePtr()));
    EXPECT_TRUE(kxtest::Log().Contains(L"Invalid profile"));
    EXPECT_EQ((Statuses{1}), m_pRecorder->All());
    EXPECT_EQ(22u, m_Module.Disconnect());
}

TEST(ConnectionModuleDevicePtyTest, AJobNoChannelTakesIsRefusedWithStatus11)
{
    // The port takes AT commands but offers no data call.
    kxtest::ConnectionDeviceEnvironment env(L"KX-CONNTEST", 0x10000);
    ConnectionModule module(env.Device());
    StatusRecorderPtr recorder(new StatusRecorder);
    module.AddListener(recorder);
    EXPECT_EQ(19u, module.Connect(ScriptProfile("2,3,5,6")));
    EXPECT_EQ((Statuses{1, 11}), recorder->All());
    EXPECT_EQ(22u, module.Disconnect());
    Connection::ConnectionStatisticList stored;
    env.Statistics().GetStatistics(stored);
    EXPECT_TRUE(stored.empty());
}

// The tests' plug-in is built apart: the shipped plug-ins' folder holds only
// what ships.
TEST(ConnectionModuleDevicePtyTest, TheTestPluginIsNotAmongTheShippedPlugins)
{
    kxtest::ConnectionDeviceEnvironment env;
    const std::string folder = Toolkit::UTF8::ToUTF8(Toolkit::Instance<Toolkit::PathManager>()->m_strPluginsPath);
    EXPECT_EQ(0, ::access((folder + "/KXTestConnection.plugin").c_str(), F_OK));
    const char* given = std::getenv("KX_PLUGIN_DIR");
    const std::string shipped = given ? given : KX_TEST_PLUGIN_DIR;
    EXPECT_NE(shipped, folder);
    EXPECT_EQ(0, ::access((shipped + "/LinuxPPPConnection.plugin").c_str(), F_OK)) << shipped;
    EXPECT_NE(0, ::access((shipped + "/KXTestConnection.plugin").c_str(), F_OK));
}

// Names and entries come from the device database: only a plain file of
// the plug-ins folder is opened, and only the plug-ins' own entry called.
TEST(ConnectionModuleDevicePtyTest, OnlyAPlainFileOfThePluginsFolderAndItsEntryAreLoaded)
{
    struct Case
    {
        const wchar_t* model;
        const wchar_t* logged;
    } cases[] = {
        {L"KX-CONNTEST-WILDCARD", L"Refused plug-in name [*Connection.plugin]"},
        {L"KX-CONNTEST-PATH", L"Refused plug-in name [../plugins/KXTestConnection.plugin]"},
        {L"KX-CONNTEST-MISSING", L"No plugin"},
        {L"KX-CONNTEST-ENTRY", L"Refused connection plug-in entry [getpid] of KXTestConnection.plugin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(c.model));
        kxtest::Log().Clear();
        kxtest::ConnectionDeviceEnvironment env(c.model);
        ConnectionModule module(env.Device());
        EXPECT_EQ(18u, module.ConnectAsync(ScriptProfile("6")));
        EXPECT_EQ(1u, module.GetStatus());
        EXPECT_TRUE(kxtest::Log().Contains(L"No plugin"));
        EXPECT_TRUE(kxtest::Log().Contains(c.logged));
        EXPECT_FALSE(kxtest::Log().Contains(L"Not Found symbol")) << "a symbol was looked up";
    }
}

TEST_F(ConnectionModulePtyTest, ThePluginJobCarriesTheModuleAndTheDevice)
{
    Connection::ConnectionPluginParameters parameters{&m_Module, ScriptProfile("6"), {}};
    Connection::ConnectionPluginLoader loader(m_Env.Device(), parameters);
    ASSERT_EQ(1, loader.Load());
    Connection::ConnectionJobPtr job = loader.GetResults().front();
    EXPECT_EQ(&m_Env.Device(), &job->GetDevice());
    EXPECT_EQ(&m_Module, &job->GetModule());
    EXPECT_EQ(0x1u, job->GetFeatures());
    EXPECT_EQ(1u, job->GetStatus());

    // A poll forwards the job's stored status; without notify nothing
    // reaches the module.
    EXPECT_FALSE(job->UpdateStatus(0, true));
    EXPECT_EQ((Statuses{1}), m_pRecorder->All());
    EXPECT_FALSE(job->UpdateStatus(5, false));
    EXPECT_EQ(5u, job->GetStatus());
    EXPECT_EQ((Statuses{1}), m_pRecorder->All());
    m_pRecorder->m_uCancelAt = 5;
    EXPECT_TRUE(job->UpdateStatus(0, true));
    job->CancelOperation();
    EXPECT_TRUE(job->UpdateStatus(3, false));
}

// A teardown told (7) is not undone by a progress status told after it (a
// line the run read before a cancel from another thread, reported late):
// the 7 is reported again and stays stored; the end still comes.
TEST_F(ConnectionModulePtyTest, AProgressStatusAfterTheTeardownDoesNotUndoIt)
{
    Connection::ConnectionPluginParameters parameters{&m_Module, ScriptProfile("6"), {}};
    Connection::ConnectionPluginLoader loader(m_Env.Device(), parameters);
    ASSERT_EQ(1, loader.Load());
    Connection::ConnectionJobPtr job = loader.GetResults().front();
    job->UpdateStatus(5, true);
    job->UpdateStatus(7, true);
    for (Connection::ConnectionStatus late : {5u, 6u, 3u}) {
        job->UpdateStatus(late, true);
        EXPECT_EQ(7u, job->GetStatus()) << late;
    }
    EXPECT_EQ((Statuses{5, 7}), m_pRecorder->Distinct());
    job->UpdateStatus(8, true);
    EXPECT_EQ(8u, job->GetStatus());
}

TEST_F(ConnectionModulePtyTest, ASimOtaOperationDelaysTheJobAndACancelledDelayedJobIsReportedEnded)
{
    Connection::ConnectionPluginParameters parameters{&m_Module, ScriptProfile("6"), {}};
    Connection::ConnectionPluginLoader loader(m_Env.Device(), parameters);
    ASSERT_EQ(1, loader.Load());
    Connection::ConnectionJobPtr job = loader.GetResults().front();
    EXPECT_FALSE(job->DelayOperation());

    bool cancel = false;
    m_Module.UpdateStatus(1, cancel);
    // A job in use on the device with the SIM OTA feature.
    devtest::RecordingJobPtr ota = BlockChannel(0x801);
    ASSERT_EQ(0x801u, m_Env.Device().GetUsedFeatures() & 0x801u);

    EXPECT_TRUE(job->DelayOperation());
    EXPECT_TRUE(kxtest::Log().Contains(L"SIM OTA running -> connection delayed 0"));
    EXPECT_TRUE(kxtest::Log().Contains(L"SIM OTA running -> connection delayed 1"));
    EXPECT_FALSE(kxtest::Log().Contains(L"SIM OTA running -> connection delayed 2"));
    EXPECT_EQ((Statuses{1}), m_pRecorder->All());

    // Delayed with its cancel requested, the channel drops it silently: the
    // module reports its end itself.
    job->CancelOperation();
    EXPECT_TRUE(job->DelayOperation());
    EXPECT_EQ((Statuses{1, 8}), m_pRecorder->All());
}

TEST(ConnectionModuleDevicePtyTest, AJobCancelledWhileDelayedBySimOtaIsReportedEndedAndDisconnectReturns)
{
    // Outlives the device; opened on every way out.
    devtest::Gate gate;
    gate.Close();
    kxtest::ConnectionDeviceEnvironment env(L"KX-CONNTEST", 0x10001, true);
    struct OpenAtEnd
    {
        devtest::Gate& gate;
        ~OpenAtEnd() { gate.Open(); }
    } openAtEnd{gate};
    ConnectionModule module(env.Device());
    StatusRecorderPtr recorder(new StatusRecorder);
    module.AddListener(recorder);

    // A SIM OTA operation holds the other channel.
    devtest::RecordingJobPtr ota(new devtest::RecordingJob(0x800));
    ota->m_pGate = &gate;
    ASSERT_TRUE(env.Device().AddOperation(ota, true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());

    ASSERT_EQ(0u, module.ConnectAsync(ScriptProfile("2,3,5,6")));
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"SIM OTA running -> connection delayed 0"); }));
    // Cancelled while the channel delays it: the channel drops it unrun
    // without a word once the delay ends.
    module.DisconnectAsync();
    Connection::ConnectionError result = 99;
    EXPECT_TRUE(kxtest::FinishesWithin(
        std::chrono::milliseconds(20000), [&] { result = module.Disconnect(); }, [&] { gate.Open(); }))
        << "Disconnect waits for a job the channel dropped";
    gate.Open();

    EXPECT_EQ(0u, result);
    EXPECT_EQ(8u, module.GetStatus());
    EXPECT_EQ((Statuses{1, 8}), recorder->All());
}

} // namespace
