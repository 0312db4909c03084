// The modem road through the network choice: the scripted modem found by
// real detection (the whole road of tests/support, in a mount namespace
// and a network namespace of the test's own) becomes a network of the real
// modem monitor plug-in, and the manager connects it through the real
// connection module and LinuxPPPConnection.plugin (fake pppd, real chat):
// on request and automatically, through a drop and a reconnection, a
// disconnection, the roaming question, the real strategy's switch after a
// drop, and the modem pulled out while connected.
#include "VoravTestSupport.h"

#include "connection/ConnectionModule.h"
#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/UTF8.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/Wait.h"
#include "support/WholeRoad.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <unistd.h>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

typedef VoravEzivazoStrategy S;

const std::string c_key = std::to_string(kxtest::RoadWorld::c_uSerial);
const std::wstring c_wkey = std::to_wstring(kxtest::RoadWorld::c_uSerial);

// The processes of the fake pppd now running.
std::vector<int> PppdProcesses(kxtest::DialupFakes& fakes)
{
    std::vector<int> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        for (const std::string& arg : kxtest::ProcessCmdline(pid))
            if (arg == fakes.Bin("pppd")) {
                found.push_back(pid);
                break;
            }
    }
    closedir(proc);
    return found;
}

// Everything of the road, the connection library's singletons and the
// network choice with the modem monitor and the strategy of `strategy`.
class ModemRoad
{
public:
    ModemRoad(const std::string& strategy, const std::string& netns, const ManagerDelays& delays)
        : m_Plugins({"LinuxDeviceDiscovery.plugin", "LinuxVPortsDiscovery.plugin", "LinuxNdisDiscovery.plugin",
                     "DeviceInfoLib.plugin", "LinuxPPPConnection.plugin", Plugins::RealModemMonitor, strategy}),
          m_Road(m_Plugins.Path(), netns), m_Pool(new Toolkit::ThreadPool), m_pNotifications(new TestNotifications),
          m_Notifications(m_pNotifications), m_Profiles(Connection::ConnectionProfilesManager::Create()),
          m_Settings(new Connection::UserSettings), m_Vorav(delays), m_pRecorder(new ManagerRecorder)
    {
        // The modem networks' connection modules are made inside the
        // monitor plug-in: they start with the fakes as their programs.
        Connection::ConnectionModule::SetDefaultProgramPaths(m_Road.Fakes().Programs());
        Manager().AddListener(m_pRecorder);
    }
    ~ModemRoad()
    {
        Manager().RemoveListener(m_pRecorder);
        Connection::ConnectionModule::SetDefaultProgramPaths(Connection::ProgramPaths());
    }

    kxtest::RoadWorld& Road() { return m_Road; }
    VoravEzivazoManager& Manager() { return m_Vorav.Manager(); }
    ManagerRecorder& Recorder() { return *m_pRecorder; }
    TestStrategy& Strategy() { return m_Vorav.Strategy(); }

    // Plugged and initialised; its network listed once registered.
    unsigned short PlugAndList()
    {
        const unsigned short port = m_Road.Plug();
        if (port != 0 && !m_pRecorder->WaitFor("found " + c_key))
            ADD_FAILURE() << "no network for the modem: " << ::testing::PrintToString(m_pRecorder->Lines());
        return port;
    }
    // The user's profile "dial" chosen for the modem's network.
    void ChooseDialProfile()
    {
        (*Connection::ConnectionProfilesManager::s_pInstance)->CreateUserProfile(kxtest::DialProfile());
        NetworkPtr network = Manager().GetNetwork(c_wkey);
        ASSERT_TRUE(network);
        network->SetProfileName(L"dial");
    }
    std::string Active()
    {
        NetworkPtr active = Manager().GetActiveNetwork();
        return active ? Narrow(active->GetKey()) : "";
    }
    // The device's registration changes; its information is read at once.
    void Register(int status)
    {
        m_Road.Modem().SetRegistration(status);
        Devices::DevicePtr device = m_Road.Device();
        ASSERT_TRUE(device);
        device->AskForInformationRefresh();
    }
    bool PppdGone()
    {
        return kxtest::WaitFor([&] { return kxtest::OwnChildren().empty() && PppdProcesses(m_Road.Fakes()).empty(); },
                               std::chrono::milliseconds(30000));
    }

private:
    PluginFolder m_Plugins;
    kxtest::RoadWorld m_Road;
    kxtest::SingletonScope<Toolkit::ThreadPool> m_Pool;
    TestNotifications* m_pNotifications;
    kxtest::SingletonScope<Toolkit::SystemNotificationManager> m_Notifications;
    kxtest::SingletonScope<Connection::ConnectionProfilesManager> m_Profiles;
    kxtest::SingletonScope<Connection::UserSettings> m_Settings;
    VoravSingletons m_Vorav;
    ManagerRecorderPtr m_pRecorder;
};

// Runs `scenario` with the road in the namespaces; skips where that cannot
// be had.
template <class Scenario>
void InNamespaces(const char* name, Scenario scenario)
{
    if (::access("/usr/sbin/chat", X_OK) != 0)
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    bool inside = false;
    kxtest::RunInMountNamespace(inside, std::chrono::milliseconds(240000));
    if (!inside)
        return;
    kxtest::NetNamespace ns(name);
    if (!ns.Available())
        kxtest::SkipInside("network namespaces are not available here (ip netns add failed)");
    // Before any thread of the road starts: every thread is made in the
    // namespace, where ppp0 appears.
    ASSERT_TRUE(ns.Enter());
    const size_t threadsBefore = kxtest::ThreadCount();
    scenario(ns.Name());
    EXPECT_TRUE(kxtest::OwnChildren().empty()) << "pppd, chat or sudo left running";
    EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::ThreadCount() <= threadsBefore; }))
        << kxtest::ThreadCount() << " threads, " << threadsBefore << " before";
    ns.Leave();
}

// Successful walks so far.
size_t Walks()
{
    size_t n = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        n += line.find(L"Connection on KX Network : 0") != std::wstring::npos;
    return n;
}

ManagerDelays RoadDelays()
{
    ManagerDelays delays = FastDelays();
    delays.roamingLimit = 500;
    return delays;
}

} // namespace

TEST(ModemRoadRootTest, ListedConnectedDroppedReconnectedDisconnectedRoaming)
{
    InNamespaces("vorav1", [](const std::string& netns) {
        StrategyConfig config;
        config.autoFirst = TechnologyModem;
        config.answers[S::EventStart] = false;
        World::Get().SetStrategy(config);
        ModemRoad road(Plugins::Strategy, netns, RoadDelays());
        World::Get().SetStrategy(config);
        ASSERT_TRUE(road.Road().Start());
        ASSERT_TRUE(road.Manager().Start());
        ASSERT_NE(0, road.PlugAndList());
        NetworkList first, second;
        road.Manager().GetConnectionNetworks(first, second);
        ASSERT_EQ((std::vector<std::string>{c_key}), Keys(first));
        EXPECT_EQ(L"KX Network", first[0]->GetName());
        EXPECT_EQ(TechnologyModem, first[0]->GetType() & TechnologyModem);
        road.ChooseDialProfile();

        // On request.
        ASSERT_EQ(NoError, road.Manager().Connect()) << ::testing::PrintToString(road.Road().Modem().Commands())
                                                     << " pppd ran: " << road.Road().Fakes().PppdRan()
                                                     << ::testing::PrintToString(road.Road().Fakes().PppdArgs());
        EXPECT_EQ(c_key, road.Active());
        EXPECT_TRUE(road.Recorder().Has("progress " + c_key + " 8"));
        EXPECT_TRUE(road.Manager().IsAutoConnectionEnabled()) << "the user's connect turned it on";
        ASSERT_TRUE(kxtest::SendToPppPeer());
        NetworkPtr network = road.Manager().GetActiveNetwork();
        ASSERT_TRUE(kxtest::WaitFor([&] {
            NetworkStatisticPtr stats = network->GetStats();
            return stats && stats->GetEmittedBytes() > 0;
        })) << "the live statistic counts ppp0's bytes";

        // The fake pppd dies: a drop, then an automatic reconnection.
        const std::vector<int> pppd = PppdProcesses(road.Road().Fakes());
        ASSERT_FALSE(pppd.empty());
        for (int pid : pppd)
            ::kill(pid, SIGTERM);
        ASSERT_TRUE(road.Strategy().WaitFor(S::EventConnectionDropped));
        ASSERT_TRUE(kxtest::WaitFor([&] { return Walks() == 2; }, std::chrono::milliseconds(60000)))
            << "connected again automatically";
        ASSERT_TRUE(kxtest::WaitFor([&] { return road.Active() == c_key; }));

        // Disconnected by the user; automatic connection off for the rest.
        road.Manager().EnableAutoConnection(false);
        EXPECT_EQ(NoError, road.Manager().Disconnect());
        EXPECT_EQ("", road.Active());
        EXPECT_TRUE(road.PppdGone());

        // Roaming: the question answered yes, no, and never.
        road.Register(5);
        ASSERT_TRUE(kxtest::WaitFor([&] { return network->IsRoaming(); }));
        road.Recorder().AnswerRoaming(RoamingAccepted);
        EXPECT_EQ(NoError, road.Manager().Connect());
        EXPECT_GE(road.Recorder().RoamingQuestions(), 1);
        EXPECT_EQ(NoError, road.Manager().Disconnect());
        EXPECT_TRUE(road.PppdGone());

        road.Recorder().AnswerRoaming(RoamingRefused);
        const size_t dialled = road.Road().Modem().WithState([](kxtest::ModemState& s) { return s.dialled.size(); });
        EXPECT_EQ(RoamingConnectionError, road.Manager().Connect());
        EXPECT_TRUE(road.Recorder().Has("progress " + c_key + " 27"));

        road.Recorder().AnswerRoaming(RoamingUnanswered);
        EXPECT_EQ(RoamingConnectionError, road.Manager().Connect());
        EXPECT_TRUE(kxtest::Log().Contains(L"unanswered after"));
        EXPECT_EQ(dialled, road.Road().Modem().WithState([](kxtest::ModemState& s) { return s.dialled.size(); }))
            << "nothing dialled without a yes";
        EXPECT_EQ("", road.Active());
        network = NetworkPtr();
        first.clear();
        EXPECT_TRUE(road.Manager().Stop());
    });
}

// With the program's own strategy: a user connect tries the modem; after a
// drop automatic connection is off, so nothing reconnects.
TEST(ModemRoadRootTest, RealStrategyTurnsAutomaticConnectionOffAfterADrop)
{
    InNamespaces("vorav2", [](const std::string& netns) {
        ModemRoad road(Plugins::RealStrategy, netns, RoadDelays());
        ASSERT_TRUE(road.Road().Start());
        ASSERT_TRUE(road.Manager().Start());
        EXPECT_FALSE(road.Manager().IsAutoConnectionEnabled()) << "off at start";
        ASSERT_NE(0, road.PlugAndList());
        road.ChooseDialProfile();
        ASSERT_EQ(NoError, road.Manager().Connect());
        EXPECT_EQ(c_key, road.Active());
        EXPECT_TRUE(road.Manager().IsAutoConnectionEnabled());

        for (int pid : PppdProcesses(road.Road().Fakes()))
            ::kill(pid, SIGTERM);
        ASSERT_TRUE(kxtest::WaitFor([&] { return road.Active().empty(); }));
        EXPECT_TRUE(kxtest::WaitFor([&] { return !road.Manager().IsAutoConnectionEnabled(); }));
        // The check after the drop runs its course; nothing reconnects.
        ASSERT_TRUE(kxtest::WaitFor([&] { return road.Manager().GetOperationCount() == 0; },
                                    std::chrono::milliseconds(30000)));
        EXPECT_FALSE(road.Manager().IsAutoConnectionEnabled()) << "the network stayed: still off";
        EXPECT_EQ(1u, Walks()) << "connected once";
        EXPECT_EQ("", road.Active());
        EXPECT_TRUE(road.PppdGone());
        EXPECT_TRUE(road.Manager().Stop());
    });
}

// Pulled out while connected: the loss reaches the manager on the device
// manager's event thread, the disconnection runs in the background, and
// everything ends within its bound with nothing left running.
TEST(ModemRoadRootTest, ModemPulledOutWhileConnected)
{
    InNamespaces("vorav3", [](const std::string& netns) {
        World::Get().SetStrategy(StrategyConfig());
        ModemRoad road(Plugins::Strategy, netns, RoadDelays());
        ASSERT_TRUE(road.Road().Start());
        ASSERT_TRUE(road.Manager().Start());
        road.Manager().EnableAutoConnection(false);
        const unsigned short port = road.PlugAndList();
        ASSERT_NE(0, port);
        road.ChooseDialProfile();
        ASSERT_EQ(NoError, road.Manager().Connect());

        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(road.Road().Unplug(port)) << "the device is still known";
        // The link goes down with the port, so the drop may be seen before
        // the device's loss: either way the network is no longer active.
        EXPECT_TRUE(road.Recorder().WaitFor("lost " + c_key));
        EXPECT_TRUE(road.Recorder().Has("connected-lost " + c_key) ||
                    road.Strategy().Count(S::EventConnectionDropped) == 1);
        EXPECT_TRUE(kxtest::WaitFor([&] { return road.Active().empty(); }, std::chrono::milliseconds(30000)));
        EXPECT_TRUE(kxtest::WaitFor([&] { return road.Manager().GetOperationCount() == 0; },
                                    std::chrono::milliseconds(30000)));
        EXPECT_TRUE(road.PppdGone());
        EXPECT_LT(kxtest::ElapsedMs(start), 60000);
        NetworkList all;
        road.Manager().GetNetworks(all);
        EXPECT_TRUE(all.empty());
        EXPECT_TRUE(road.Manager().Stop());
    });
}
