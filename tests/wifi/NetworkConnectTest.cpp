// Connecting a network found through the test Wi-Fi plug-in: its job runs
// on the real thread pool, the statistic goes to a real file, the hotspot
// login talks to a local gateway (gateway/wispr_routes.py).
#include "wifi/SmartClient.h"

#include "support/WifiTestSupport.h"

#include "toolkit/core/Thread.h"

#include "support/ChildProcess.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "support/TestCaScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Wifi;
using kxwifitest::JobScript;
using kxwifitest::World;

typedef std::vector<ConnectionStatus> Statuses;

const wchar_t* const c_szUser = L"guest@cafe";
const wchar_t* const c_szPassword = L"p&ss w=rd%";

// The page the hotspot client queries first, for a scope.
class TestUrlScope
{
public:
    explicit TestUrlScope(const std::string& url) : m_strPrevious(SmartClient::GetTestURL())
    {
        SmartClient::SetTestURL(url);
    }
    ~TestUrlScope() { SmartClient::SetTestURL(m_strPrevious); }

private:
    TString<char> m_strPrevious;
};

class NetworkConnectTest : public ::testing::Test
{
protected:
    NetworkConnectTest()
        : m_pFound(new kxwifitest::WifiRecorder), m_pHeard(new kxwifitest::ConnectionRecorder), m_Heard(m_pHeard)
    {
        World::Get().SetAdapters({"wlan0"});
        World::Get().SetNetwork(kxwifitest::Seen(L"Net"));
        m_Env.Manager().AddListener(WifiEventPtr(m_pFound));
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_Env.Manager().Start());
        ASSERT_TRUE(m_pFound->WaitFor("found Net"));
        m_pNet = m_Env.Manager().GetNetwork(L"Net");
        ASSERT_TRUE(m_pNet);
        m_pNet->AddListener(m_Heard);
    }
    void TearDown() override
    {
        // Whatever failed, no job is left waiting at a gate.
        World::Get().PollGate().Open();
        World::Get().EndGate().Open();
        m_pNet = NetworkPtr();
    }

    // The last status the listener heard; the reporting thread may still be
    // telling it when Connect or Disconnect return.
    ConnectionStatus Last() { return m_pHeard->Statuses().back(); }
    bool LastIs(ConnectionStatus status)
    {
        return kxtest::WaitFor([&] { return Last() == status; });
    }
    bool Heard(ConnectionStatus status)
    {
        Statuses heard = m_pHeard->Statuses();
        return std::find(heard.begin(), heard.end(), status) != heard.end();
    }
    size_t StoredRows()
    {
        ConnectionStatisticList rows;
        m_Env.Statistics().GetStatistics(rows);
        return rows.size();
    }
    std::string StatisticsFile() { return m_Env.Folders().UserFile("wstatistics.kxf"); }

    kxwifitest::WifiEnvironment m_Env{KX_WIFI_PLUGIN_DIR};
    kxwifitest::WifiRecorder* m_pFound;
    kxwifitest::ConnectionRecorder* m_pHeard;
    ConnectionEventPtr m_Heard;
    NetworkPtr m_pNet;
};

TEST_F(NetworkConnectTest, ConnectsMeasuresAndDisconnects)
{
    JobScript script = JobScript::Connects();
    // A counter reset on the way: 1000, 5000, then 200 counted anew.
    script.stats = {{1000, 100}, {5000, 500}, {200, 20}};
    World::Get().SetJob(L"Net", script);
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    EXPECT_EQ((Statuses{Init, Associating, Authenticating, Connected}), m_pHeard->Distinct());
    ConnectionStatisticPtr live = m_pNet->GetStats();
    ASSERT_TRUE(live);
    EXPECT_TRUE(kxtest::WaitFor([&] { return live->GetBytesIn() == 5200; })) << live->GetBytesIn();
    EXPECT_EQ(ConnectionInProgress, m_pNet->Connect(kxwifitest::Profile(L"Net")));

    EXPECT_EQ(NoError, m_pNet->Disconnect());
    EXPECT_TRUE(LastIs(Disconnected));
    EXPECT_TRUE(Heard(Disconnecting));
    EXPECT_FALSE(m_pNet->GetStats());
    EXPECT_EQ("Net|00.11.22.33.44.55|5200|520\n",
              kxtest::SqliteQuery(StatisticsFile(),
                                  "select Network, MacAddr, BytesIn, BytesOut from ConnectionStatistics"));
    EXPECT_EQ(NotConnected, m_pNet->Disconnect());
}

TEST_F(NetworkConnectTest, FailuresAtEachStage)
{
    struct Row
    {
        const char* name;
        std::vector<ConnectionStatus> steps;
        ConnectionStatus last;
    };
    const Row rows[] = {
        {"the device fails while associating", {Associating, Error}, Error},
        {"the job cannot start", {ErrorInit}, ErrorInit},
        {"the link never comes up", {Associating, Authenticating}, Disconnected},
    };
    for (const Row& row : rows) {
        JobScript script;
        for (ConnectionStatus s : row.steps)
            script.steps.push_back(JobScript::Step{s, 0});
        World::Get().SetJob(L"Net", script);
        EXPECT_EQ(ConnectionFailed, m_pNet->Connect(kxwifitest::Profile(L"Net"))) << row.name;
        EXPECT_TRUE(LastIs(row.last)) << row.name;
    }
    EXPECT_EQ(0u, StoredRows());   // never connected, nothing measured

    // No job from the plug-in: the status stays at Init.
    World::Get().SetNoJob(true);
    const int jobs = World::Get().Calls("job");
    EXPECT_EQ(ConnectionFailed, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    EXPECT_TRUE(LastIs(Init));
    EXPECT_EQ(jobs, World::Get().Calls("job"));
}

TEST_F(NetworkConnectTest, AStopAskedForAtInitAsksNoJob)
{
    m_pHeard->CancelAt(Init);
    EXPECT_EQ(Cancelled, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    EXPECT_EQ((Statuses{Init, ErrorInit}), m_pHeard->Statuses());
    EXPECT_EQ(0, World::Get().Calls("job"));
}

TEST_F(NetworkConnectTest, AJobThatHangsRunsUntilAListenerStopsIt)
{
    JobScript hangs = JobScript::Connects({Associating});
    World::Get().SetJob(L"Net", hangs);
    m_pHeard->CancelAt(Associating, 20);
    EXPECT_EQ(Cancelled, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    const Statuses heard = m_pHeard->Statuses();
    EXPECT_GE(std::count(heard.begin(), heard.end(), Associating), 20);
    EXPECT_TRUE(LastIs(Disconnected));
    EXPECT_TRUE(kxtest::WaitFor([] { return World::Get().Calls("job gone") == 1; }));
}

TEST_F(NetworkConnectTest, ALinkThatDropsEndsTheConnection)
{
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    World::Get().DropLink(L"Net");
    ASSERT_TRUE(m_pHeard->WaitForStatus(Disconnected));
    EXPECT_FALSE(Heard(Disconnecting));
    EXPECT_TRUE(kxtest::WaitFor([&] { return StoredRows() == 1; }));
    EXPECT_EQ(NoError, m_pNet->Disconnect());
}

// A connection that ends in an error status is measured and stored too, once.
TEST_F(NetworkConnectTest, AnErrorEndStoresTheStatisticOnce)
{
    JobScript script;
    script.steps = {{Associating, 0}, {Authenticating, 0}, {Connected, 0}, {Error, 300}};
    script.stats = {{4000, 400}};
    World::Get().SetJob(L"Net", script);
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    ASSERT_TRUE(m_pHeard->WaitForStatus(Error));
    EXPECT_TRUE(kxtest::WaitFor([&] { return StoredRows() == 1; }));
    EXPECT_EQ(ConnectionFailed, m_pNet->Disconnect());
    EXPECT_EQ("4000\n", kxtest::SqliteQuery(StatisticsFile(), "select BytesIn from ConnectionStatistics"));
}

// The store waits for a lock another program holds; Disconnect waits for
// the store, readers of the network do not.
TEST_F(NetworkConnectTest, ALockedStatisticsFileHoldsUpOnlyTheStore)
{
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    kxtest::ChildProcess holder;
    const std::string output = m_Env.Folders().Environment().Tmp().File("holder.txt");
    ASSERT_TRUE(holder.Start({"/usr/bin/python3", "-c",
                              "import sqlite3, sys, time\n"
                              "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                              "c.execute('BEGIN EXCLUSIVE')\n"
                              "print('locked', flush=True)\n"
                              "time.sleep(2)\n",
                              StatisticsFile()},
                             {}, output));
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::ReadFile(output).find("locked") != std::string::npos; }));
    std::atomic<bool> done(false);
    ConnectionError result = ConnectionFailed;
    std::thread disconnecting([&] {
        result = m_pNet->Disconnect();
        done = true;
    });
    // The job has recorded the end and waits in the store.
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"Net : 11"); }));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_pNet->GetStats());
    EXPECT_LT(kxtest::ElapsedMs(start), 500);
    EXPECT_FALSE(done);
    disconnecting.join();
    EXPECT_EQ(NoError, result);
    EXPECT_EQ(0, holder.WaitExitCode());
    EXPECT_EQ(1u, StoredRows());
}

TEST_F(NetworkConnectTest, AStatisticThatCannotBeStoredIsLogged)
{
    kxtest::WriteFile(StatisticsFile(), std::string(4096, 'x'));
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    EXPECT_EQ(NoError, m_pNet->Disconnect());
    EXPECT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"Unable to store the Wi-Fi statistic"); }));
    EXPECT_EQ(std::string(4096, 'x'), kxtest::ReadFile(StatisticsFile()));
}

// The stop Disconnect asks for belongs to the connection it ends: a job
// still telling a slow listener of its end does not carry it into the next.
TEST_F(NetworkConnectTest, ReconnectingAtOnceIsNotCancelled)
{
    class SlowAtTheEnd : public ConnectionEvent
    {
    public:
        void OnConnectionProgress(ConnectionStatus status, bool&) override
        {
            if (status == Disconnected)
                Toolkit::Thread::Sleep(100);
        }
    };
    m_pNet->AddListener(ConnectionEventPtr(new SlowAtTheEnd));
    World::Get().SetJob(L"Net", JobScript::Connects());
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net"))) << round;
        ASSERT_EQ(NoError, m_pNet->Disconnect()) << round;
    }
}

// The real store, but a finished statistic is stored only once through a
// gate the test holds.
class GatedStatistics : public ConnectionStatisticsManager
{
public:
    GatedStatistics(ConnectionStatisticsManagerPtr store, devtest::Gate& gate) : m_pStore(store), m_Gate(gate) {}

    uint32_t RegisterStatistic(const ConnectionStatistic& statistic) override
    {
        m_Gate.Pass();
        return m_pStore->RegisterStatistic(statistic);
    }
    uint32_t DeleteStatistics(const ConnectionStatisticList& statistics) override
    {
        return m_pStore->DeleteStatistics(statistics);
    }
    uint32_t GetNetworks(NetworkMap& networks) const override { return m_pStore->GetNetworks(networks); }
    uint32_t GetNetworks(NetworkList& networks) const override { return m_pStore->GetNetworks(networks); }
    uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const override
    {
        return m_pStore->GetDateRange(first, last);
    }
    uint32_t GetStatistics(ConnectionStatisticList& statistics) const override
    {
        return m_pStore->GetStatistics(statistics);
    }
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid) const override
    {
        return m_pStore->GetStatistics(statistics, ssid);
    }
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const MacAddr& bssid) const override
    {
        return m_pStore->GetStatistics(statistics, bssid);
    }
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                           const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistics(statistics, from, to);
    }
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistics(statistics, ssid, from, to);
    }
    uint32_t GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                          const Toolkit::DateTime& to) const override
    {
        return m_pStore->GetStatistic(statistic, from, to);
    }

private:
    ConnectionStatisticsManagerPtr m_pStore;
    devtest::Gate& m_Gate;
};

// Two threads report: the job records the end of a dropped link and is held
// while it stores the statistic; meanwhile another thread (as
// NetworkManager's signals come on the plug-in's D-Bus worker) reports an
// error. The listeners hear the end, then the error.
TEST_F(NetworkConnectTest, ListenersHearStatusesInTheOrderTheyWereRecorded)
{
    devtest::Gate store;
    kxtest::SingletonScope<ConnectionStatisticsManager> gated(
        new GatedStatistics(Toolkit::Instance<ConnectionStatisticsManager>(), store));
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    store.Close();
    // Whatever fails below, the job is through the gate before it goes.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        store.Open();
        kxtest::WaitFor([] { return World::Get().Calls("job end") == 1; });
    });
    World::Get().DropLink(L"Net");
    ASSERT_TRUE(store.WaitSomeoneWaits());
    m_pNet->UpdateStatus(Error);
    store.Open();
    ASSERT_TRUE(kxtest::WaitFor([] { return World::Get().Calls("job end") == 1; }));
    // Told by the thread that stored the statistic, once stored.
    ASSERT_TRUE(m_pHeard->WaitForStatus(Error));
    EXPECT_EQ((Statuses{Init, Associating, Authenticating, Connected, Disconnected, Error}), m_pHeard->Distinct());
    EXPECT_EQ(1u, StoredRows());
}

// A listener that hears, on the thread telling it, a status another thread
// reported meanwhile, and disconnects from there.
class DisconnectsWhileTelling : public ConnectionEvent
{
public:
    explicit DisconnectsWhileTelling(Network& network) : m_Network(network), m_Thread(std::this_thread::get_id()) {}

    void OnConnectionProgress(ConnectionStatus, bool&) override
    {
        if (!m_bArmed || std::this_thread::get_id() != m_Thread)
            return;
        if (!m_bJobPolled) {
            // The job reports while this thread is telling.
            const int polls = World::Get().Calls("poll");
            World::Get().PollGate().Open();
            m_bJobPolled = kxtest::WaitFor([&] { return World::Get().Calls("poll") > polls; });
            return;
        }
        m_bArmed = false;
        m_Result = m_Network.Disconnect();
        m_bDisconnected = true;
    }

    bool m_bArmed = false;
    bool m_bJobPolled = false;
    bool m_bDisconnected = false;
    ConnectionError m_Result = ConnectionFailed;

private:
    Network& m_Network;
    std::thread::id m_Thread;
};

// A report made while another thread tells the listeners neither waits for
// that telling nor is lost: here the test's thread tells, the job's poll
// comes meanwhile, and a listener that hears it on the test's thread may
// disconnect, waiting for the job's end (its news of the connectivity
// included).
TEST_F(NetworkConnectTest, AListenerMayDisconnectWhileTellingAnotherThreadsStatus)
{
    DisconnectsWhileTelling* listener = new DisconnectsWhileTelling(*m_pNet);
    m_pNet->AddListener(ConnectionEventPtr(listener));
    JobScript script = JobScript::Connects();
    script.limitedNewsAtEnd = true;
    World::Get().SetJob(L"Net", script);
    World::Get().PollGate().Close();
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    // The job waits before its first poll: nobody is telling.
    ASSERT_TRUE(World::Get().PollGate().WaitSomeoneWaits());
    listener->m_bArmed = true;
    m_pNet->UpdateStatus(Unchanged);
    EXPECT_TRUE(listener->m_bJobPolled);
    EXPECT_TRUE(listener->m_bDisconnected);
    EXPECT_EQ(NoError, listener->m_Result);
    EXPECT_EQ(1, World::Get().Calls("job end"));
    EXPECT_EQ((Statuses{Init, Associating, Authenticating, Connected, Disconnecting, Disconnected}),
              m_pHeard->Distinct());
}

// Disconnect returns once the job has ended: a job that takes its time after
// its last status (held at the end gate, then reporting once more) leaves
// nothing for a connection made at once.
TEST_F(NetworkConnectTest, DisconnectReturnsOnceTheJobHasEnded)
{
    JobScript late = JobScript::Connects();
    late.lateReport = Disconnected;
    World::Get().SetJob(L"Net", late);
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    devtest::Gate& end = World::Get().EndGate();
    end.Close();
    ConnectionError result = ConnectionFailed;
    int endedAtReturn = -1;
    // The end gate opens after a while: a Disconnect that waits for the job
    // returns only then, one that does not returns with the job at the gate.
    EXPECT_FALSE(kxtest::FinishesWithin(
        std::chrono::milliseconds(1000),
        [&] {
            result = m_pNet->Disconnect();
            endedAtReturn = World::Get().Calls("job end");
        },
        [&] { end.Open(); }));
    EXPECT_EQ(NoError, result);
    EXPECT_EQ(1, endedAtReturn);
    EXPECT_EQ(Disconnected, Last());

    World::Get().SetJob(L"Net", JobScript::Connects());
    const size_t before = m_pHeard->Statuses().size();
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    end.Open();
    ASSERT_TRUE(kxtest::WaitFor([] { return World::Get().Calls("job end") >= 1; }));
    EXPECT_EQ((Statuses{Init, Associating, Authenticating, Connected}), m_pHeard->Distinct(before));
    EXPECT_EQ(NoError, m_pNet->Disconnect());
}

// A job that does not end is waited for within a bound, logged.
TEST_F(NetworkConnectTest, DisconnectGivesUpOnAJobThatDoesNotEnd)
{
    Wifi::Delays delays = kxwifitest::DelaysScope::Fast();
    delays.jobEndWait = 300;
    kxwifitest::DelaysScope shortBound(delays);
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    World::Get().EndGate().Close();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(NoError, m_pNet->Disconnect());
    EXPECT_GE(kxtest::ElapsedMs(start), 300);
    EXPECT_TRUE(kxtest::Log().Contains(L"The connection job of Net has not ended after 300 ms"));
    EXPECT_EQ(0, World::Get().Calls("job end"));
    World::Get().EndGate().Open();
    EXPECT_TRUE(kxtest::WaitFor([] { return World::Get().Calls("job end") == 1; }));
}

TEST_F(NetworkConnectTest, TheNetworkGoesOnlyAfterItsJob)
{
    World::Get().SetJob(L"Net", JobScript::Connects());
    ASSERT_EQ(NoError, m_pNet->Connect(kxwifitest::Profile(L"Net")));
    World::Get().RemoveNetwork(L"Net");
    m_Env.Manager().RescanNetworks();
    ASSERT_TRUE(m_pFound->WaitFor("lost Net"));
    EXPECT_EQ(0, World::Get().Calls("job gone"));
    m_pNet = NetworkPtr();   // the last holder: disconnects, waits
    EXPECT_EQ(1, World::Get().Calls("job gone"));
    EXPECT_EQ(Disconnected, Last());
}

class HotspotConnectTest : public NetworkConnectTest
{
protected:
    HotspotConnectTest() : m_Server("wifi/gateway/wispr_routes.py") {}
    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Running()) << m_Server.Output();
        NetworkConnectTest::SetUp();
        World::Get().SetJob(L"Net", JobScript::Connects());
    }
    ConnectionProfilePtr Hotspot(const std::wstring& user = c_szUser, const std::wstring& password = c_szPassword,
                                 bool hidden = false)
    {
        return kxwifitest::Profile(L"Net", Wispr, user, password, hidden);
    }

    kxtest::TestCaScope m_Trust;
    kxtest::HttpServer m_Server;
};

TEST_F(HotspotConnectTest, LogsInAndOff)
{
    TestUrlScope test(m_Server.HttpUrl("/portal"));
    ASSERT_EQ(NoError, m_pNet->Connect(Hotspot()));
    EXPECT_EQ((Statuses{Init, Associating, Authenticating, Connected, SmartClientLogin, Connected}),
              m_pHeard->Distinct());
    EXPECT_EQ(1u, m_Server.RequestsTo("/login").size());
    EXPECT_EQ(NoError, m_pNet->Disconnect());
    EXPECT_TRUE(Heard(SmartClientLogoff));
    EXPECT_EQ(1u, m_Server.RequestsTo("/logoff").size());
    EXPECT_FALSE(kxtest::Log().Contains(c_szPassword));
}

TEST_F(HotspotConnectTest, NoGatewayNeedsNoLogin)
{
    TestUrlScope test(m_Server.HttpUrl("/plain"));
    ASSERT_EQ(NoError, m_pNet->Connect(Hotspot()));
    EXPECT_EQ(Connected, Last());
    EXPECT_TRUE(Heard(SmartClientLogin));
    EXPECT_EQ(NoError, m_pNet->Disconnect());
    EXPECT_FALSE(Heard(SmartClientLogoff));
}

TEST_F(HotspotConnectTest, LoginFailuresLeaveTheLinkUp)
{
    struct Row
    {
        const char* name;
        std::string testUrl;
        int credentialRequests;
    };
    const Row rows[] = {
        {"a protocol error without credentials asks the listeners once", m_Server.HttpUrl("/portal-code"), 1},
        {"an http login URL ends the login at once", m_Server.HttpUrl("/portal-http"), 0},
        {"no test page: three tries", "http://127.0.0.1:1/", 0},
    };
    for (const Row& row : rows) {
        TestUrlScope test(row.testUrl);
        const int before = m_pHeard->CredentialRequests();
        EXPECT_EQ(SmartClientLoginFailed, m_pNet->Connect(Hotspot(L"", L""))) << row.name;
        EXPECT_EQ(Connected, Last()) << row.name;
        EXPECT_EQ(row.credentialRequests, m_pHeard->CredentialRequests() - before) << row.name;
        EXPECT_EQ(NoError, m_pNet->Disconnect()) << row.name;
    }
    EXPECT_EQ(0u, m_Server.RequestsTo("/login").size());
}

// Credentials a listener gives replace the stored profiles of the network,
// keeping the profile's hidden flag.
TEST_F(HotspotConnectTest, CredentialsFromAListenerAreSaved)
{
    ConnectionProfilePtr stored = Hotspot(L"", L"", true);
    ASSERT_TRUE(m_Env.Profiles().CreateProfile(*stored));
    m_pHeard->GiveCredentials(c_szUser, c_szPassword);
    TestUrlScope test(m_Server.HttpUrl("/portal?login=/login-needs-credentials"));
    ASSERT_EQ(NoError, m_pNet->Connect(stored));
    EXPECT_EQ(1, m_pHeard->CredentialRequests());
    ConnectionProfilesManager::ProfileList saved;
    m_Env.Profiles().GetProfiles(TString<wchar_t>(L"Net"), saved);
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ(c_szUser, std::wstring(saved[0]->GetSmartClientUser()));
    EXPECT_EQ(c_szPassword, std::wstring(saved[0]->GetSmartClientPassword()));
    EXPECT_TRUE(saved[0]->IsHidden());
    EXPECT_FALSE(saved[0]->IsBuiltIn());
    EXPECT_FALSE(kxtest::Log().Contains(c_szPassword));
    EXPECT_EQ(NoError, m_pNet->Disconnect());
}

// A link that fails while the login waits is no connection, whatever the
// login then says.
TEST_F(HotspotConnectTest, ALinkThatFailsDuringTheLoginFailsTheConnection)
{
    Wifi::Delays delays = kxwifitest::DelaysScope::Fast();
    delays.loginTryWait = 3000;
    kxwifitest::DelaysScope slowLogin(delays);
    JobScript script;
    script.steps = {{Associating, 0}, {Authenticating, 0}, {Connected, 0}, {Error, 200}};
    World::Get().SetJob(L"Net", script);
    TestUrlScope test(m_Server.HttpUrl("/plain"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(NoError, m_pNet->Connect(Hotspot()));
    EXPECT_LT(kxtest::ElapsedMs(start), 2900);
    EXPECT_TRUE(LastIs(Error));
    EXPECT_EQ(0u, m_Server.Requests().size());
}

} // namespace
