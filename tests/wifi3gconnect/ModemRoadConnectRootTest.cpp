// The connect plug-in over the modem's whole road: the scripted modem found
// by real detection (a private mount namespace and a network namespace of
// the test's own), listed by the real modem monitor, connected through the
// connection module and LinuxPPPConnection.plugin (fake pppd running the
// real chat, ppp0 in the namespace). The test re-runs itself inside the
// namespaces and draws on this test's display.
#include "wifi3gconnect/ConnectFixture.h"

#include "connection/ConnectionModule.h"
#include "UI/toolkit/device/DCControler.h"
#include "connection/ConnectionProfilesManager.h"
#include "toolkit/system/SystemNotificationManager.h"

#include "support/ConnectionPluginsSupport.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/TestNotifications.h"
#include "support/WholeRoad.h"

#include <algorithm>
#include <unistd.h>

namespace kxtest {
namespace {

const std::wstring c_wkey = std::to_wstring(RoadWorld::c_uSerial);
const std::string c_key = std::to_string(RoadWorld::c_uSerial);

class ModemRoadConnectRootTest : public ConnectGuiTest
{
protected:
    ProgramFoldersScope& Folders() override { return m_pRoad ? m_pRoad->Folders() : f->Folders(); }

    // Runs `scenario` inside the namespaces with the road, the shell and
    // the plug-in started; skips where they cannot be had.
    template <class Scenario>
    void InNamespaces(const char* tag, Scenario scenario)
    {
        if (::access("/usr/sbin/chat", X_OK) != 0)
            GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
        GuiSession::Get().ShareDisplay();
        bool inside = false;
        RunInMountNamespace(inside, std::chrono::milliseconds(240000));
        if (!inside)
            return;
        NetNamespace ns(tag);
        if (!ns.Available())
            SkipInside("network namespaces are not available here (ip netns add failed)");
        // Before any thread of the road: each is made in the namespace.
        ASSERT_TRUE(ns.Enter());
        m_pPlugins.reset(new kxvoravtest::PluginFolder(
            {"LinuxDeviceDiscovery.plugin", "LinuxVPortsDiscovery.plugin", "LinuxNdisDiscovery.plugin",
             "DeviceInfoLib.plugin", "LinuxPPPConnection.plugin", kxvoravtest::Plugins::RealModemMonitor,
             kxvoravtest::Plugins::Strategy}));
        m_pRoad.reset(new RoadWorld(m_pPlugins->Path(), ns.Name()));
        // The pack stays where the navigation fixture put it.
        m_pRoad->Folders().Paths().m_strAppearancesPath =
            Toolkit::UTF8::ToUNICODE(f->Folders().Environment().Tmp().File("appearances"));
        Connection::ConnectionModule::SetDefaultProgramPaths(m_pRoad->Fakes().Programs());
        m_pNotifications.reset(new SingletonScope<Toolkit::SystemNotificationManager>(new TestNotifications));
        m_pConnectionProfiles.reset(new SingletonScope<Connection::ConnectionProfilesManager>(
            Connection::ConnectionProfilesManager::Create()));
        // The shell first: its device controller then listens to the device
        // manager without starting port detection (none exists yet), which
        // the road starts with its own listener, as the program's does.
        Start(true, ManualStrategy(), false, false);
        if (!HasFatalFailure() && m_pRoad->Start())
            scenario();
        else
            ADD_FAILURE() << "the shell or port detection did not start";
        EndRoad();
        EXPECT_TRUE(OwnChildren().empty()) << "pppd, chat or sudo left running";
        ns.Leave();
    }
    // The modem plugged and listed, the user's profile "dial" chosen for it.
    void PlugAndChooseProfile()
    {
        ASSERT_NE(0, m_pRoad->Plug());
        ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(Manager().GetNetwork(c_wkey)); },
                              std::chrono::milliseconds(30000)))
            << "no network for the modem";
        (*Connection::ConnectionProfilesManager::s_pInstance)->CreateUserProfile(DialProfile());
        Manager().GetNetwork(c_wkey)->SetProfileName(L"dial");
    }
    std::vector<std::string> Commands() { return m_pRoad->Modem().Commands(); }
    Wifi3GConnect::MainController::Wifi3GState Current()
    {
        std::vector<Wifi3GConnect::MainController::Wifi3GState> stack = Main()->GetStateStack();
        return stack.empty() ? Wifi3GConnect::MainController::NoScreen : stack.back();
    }
    size_t Dialled()
    {
        return m_pRoad->Modem().WithState([](ModemState& s) { return s.dialled.size(); });
    }
    // The network choice and the plug-in stop before the road goes.
    void EndRoad()
    {
        Stop();
        m_pVorav.reset();
        m_pProfiles.reset();
        m_pSettings.reset();
        m_pPool.reset();
        m_pConnectionProfiles.reset();
        m_pNotifications.reset();
        if (m_pRoad)
            Connection::ConnectionModule::SetDefaultProgramPaths(Connection::ProgramPaths());
        m_pRoad.reset();
        m_pPlugins.reset();
    }
    void TearDown() override
    {
        EndRoad();
        ConnectGuiTest::TearDown();
    }

    std::unique_ptr<kxvoravtest::PluginFolder> m_pPlugins;
    std::unique_ptr<RoadWorld> m_pRoad;
    std::unique_ptr<SingletonScope<Toolkit::SystemNotificationManager>> m_pNotifications;
    std::unique_ptr<SingletonScope<Connection::ConnectionProfilesManager>> m_pConnectionProfiles;
};

// A connect request dials the modem (+CGDCONT, then ATD), ppp0 carries a
// datagram to the peer; the views see each step once and Connected twice;
// a disconnection gives Disconnecting, Disconnected and a list change.
TEST_F(ModemRoadConnectRootTest, ConnectRequestDialsAndDisconnects)
{
    InNamespaces("w3g1", [&] {
        ASSERT_NO_FATAL_FAILURE(PlugAndChooseProfile());
        ViewRecorder views(*Vorav());
        ASSERT_TRUE(Main()->Request3GConnection());
        ASSERT_TRUE(views.WaitFor("progress " + c_key + " 8")) << ::testing::PrintToString(views.Lines());
        const std::vector<std::string> commands = Commands();
        auto cgdcont = std::find_if(commands.begin(), commands.end(),
                                    [](const std::string& c) { return c.compare(0, 10, "AT+CGDCONT") == 0; });
        ASSERT_NE(commands.end(), cgdcont) << ::testing::PrintToString(commands);
        EXPECT_NE(commands.end(), std::find_if(cgdcont, commands.end(), [](const std::string& c) {
                      return c.compare(0, 3, "ATD") == 0;
                  })) << "ATD after +CGDCONT: " << ::testing::PrintToString(commands);
        EXPECT_EQ(1u, Dialled());
        EXPECT_TRUE(SendToPppPeer()) << "ppp0 carries a datagram to the peer";
        ASSERT_TRUE(Vorav()->GetMobileNetwork());
        EXPECT_EQ(c_wkey, std::wstring(Vorav()->GetMobileNetwork()->GetKey()));
        // Each step reached the views once, in order.
        std::vector<std::string> progress = views.Lines("progress");
        const std::string connected = "progress " + c_key + " 8";
        progress.erase(std::find(progress.begin(), progress.end(), connected), progress.end());
        EXPECT_EQ(progress.end(), std::adjacent_find(progress.begin(), progress.end()))
            << "a repeated step passed on: " << ::testing::PrintToString(progress);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ("progress " + c_key + " 1", progress.front()) << "Init first";

        EXPECT_TRUE(Main()->RequestDisconnection());
        ASSERT_TRUE(views.WaitFor("progress " + c_key + " 13")) << ::testing::PrintToString(views.Lines());
        ASSERT_TRUE(views.WaitFor("changed 2"));
        const std::vector<std::string> lines = views.Lines();
        auto disconnected = std::find(lines.begin(), lines.end(), "progress " + c_key + " 13");
        EXPECT_NE(disconnected, std::find(lines.begin(), disconnected, "progress " + c_key + " 11"))
            << "Disconnecting before Disconnected";
        EXPECT_TRUE(PumpUntil([&] { return OwnChildren().empty(); }, std::chrono::milliseconds(30000)));
    });
}

// A roaming SIM: with "Roam" off the error screen shows the roaming texts
// and nothing is dialled; with it on the connection comes up, the network
// choice's roaming question answered at once.
TEST_F(ModemRoadConnectRootTest, RoamingSimFollowsTheRoamSetting)
{
    InNamespaces("w3g2", [&] {
        m_pRoad->Modem().SetRegistration(5);
        ASSERT_NO_FATAL_FAILURE(PlugAndChooseProfile());
        VoravEzivazo::NetworkPtr network = Manager().GetNetwork(c_wkey);
        ASSERT_TRUE(PumpUntil([&] { return network->IsRoaming(); }, std::chrono::milliseconds(30000)));
        UIKit::DCControlerPtr devices = Toolkit::Instance<UIKit::DCControler>();
        ASSERT_TRUE(devices);
        ASSERT_TRUE(PumpUntil([&] {
            UIKit::DCControler::DevicePtr device = devices->GetSelectedDevice();
            return device && device->IsRoaming();
        }, std::chrono::milliseconds(30000))) << "the dashboard's device roams";

        Settings().EnableConnectionsInRoaming(false);
        EXPECT_FALSE(Main()->Request3GConnection());
        EXPECT_EQ(Toolkit::Instance<UIKit::Appearance>()->GetStr("LB_ICONNECT_ERROR"), Main()->GetTitleText());
        EXPECT_EQ(Toolkit::Instance<UIKit::Appearance>()->GetStr("LB_AUTOCONNECTINROAMING_LABEL"),
                  Main()->GetMessageText());
        EXPECT_EQ(Wifi3GConnect::MainController::RoamingErrorState, Main()->GetStateStack().back());
        EXPECT_EQ(0u, Dialled()) << "nothing dialled";

        Settings().EnableConnectionsInRoaming(true);
        Main()->RestoreMainScreen();
        ASSERT_TRUE(Main()->Request3GConnection());
        EXPECT_TRUE(PumpUntil([&] { return Dialled() == 1; }, std::chrono::milliseconds(30000)));
        EXPECT_TRUE(PumpUntil([&] { return network->GetCurrentConnectionStatus() == VoravEzivazo::Connected; },
                              std::chrono::milliseconds(30000)));
        EXPECT_TRUE(Main()->RequestDisconnection());
        EXPECT_TRUE(PumpUntil([&] { return OwnChildren().empty(); }, std::chrono::milliseconds(30000)));
        network = VoravEzivazo::NetworkPtr();
    });
}

// pppd stand-ins over the whole road: each way pppd ends reaches the
// error screen as its own text, and the log says why once. pppd runs
// directly (no sudo), from the stand-in's path the module was made with.
TEST_F(ModemRoadConnectRootTest, EachWayPppdEndsShowsItsOwnText)
{
    InNamespaces("w3g3", [&] {
        struct Case
        {
            int status;  // -1: no program at the path
            const char* said;
            const char* message;
            const wchar_t* why;
        } cases[] = {
            {2, "pppd: using the defaultroute option requires root privilege", "LB_ICONNECT_ERROR_PPP_RIGHTS",
             L"pppd ended with status 2"},
            {7, "Failed to open /dev/ttyACM0: Device or resource busy", "LB_ICONNECT_ERROR_PORT",
             L"pppd ended with status 7"},
            {8, "Connect script failed", "LB_ICONNECT_ERROR_NO_ANSWER", L"pppd ended with status 8"},
            {16, "Modem hangup", "LB_ICONNECT_ERROR_LINE_CUT", L"pppd ended with status 16"},
            {19, "PAP authentication failed", "LB_ICONNECT_ERROR_AUTHENT", L"pppd ended with status 19"},
            {1, "pppd: fatal", "LB_ICONNECT_ERROR_EXPLANATION", L"pppd ended with status 1"},
            {-1, nullptr, "LB_ICONNECT_ERROR_PPP_MISSING", L"No such file or directory (install the package ppp)"},
        };
        const std::string pppd = m_pRoad->Fakes().PppdStandIn("", 1);
        Connection::ConnectionModule::SetDefaultProgramPaths(
            {{"pppd", pppd}, {"sudo", m_pRoad->Fakes().Missing()}});
        ASSERT_NO_FATAL_FAILURE(PlugAndChooseProfile());
        Main()->SetVisible(true);
        Main()->doMakeScreenAndDisplay(nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            if (c.status >= 0)
                m_pRoad->Fakes().PppdStandIn(c.said, c.status);
            else
                ::unlink(pppd.c_str());
            Log().Clear();
            ASSERT_TRUE(Main()->Request3GConnection());
            ASSERT_TRUE(PumpUntil([&] { return Current() == Wifi3GConnect::MainController::ConnectionErrorState; },
                                  std::chrono::milliseconds(30000)))
                << Log().Text();
            EXPECT_EQ(Text(c.message), Main()->GetMessageText());
            size_t told = 0;
            for (const std::wstring& line : Log().LinesAt(Toolkit::LogError))
                told += line.find(c.why) != std::wstring::npos ? 1 : 0;
            EXPECT_EQ(1u, told) << Log().Text();
            Main()->doFlush();
            ASSERT_TRUE(PumpUntil([&] { return !Modal(); }));
            ASSERT_TRUE(PumpUntil([&] { return OwnChildren().empty(); }, std::chrono::milliseconds(30000)));
        }
    });
}

} // namespace
} // namespace kxtest
