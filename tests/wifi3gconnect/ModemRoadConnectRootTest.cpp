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
#include "support/NetNamespace.h"
#include "support/TestNotifications.h"
#include "support/WholeRoad.h"

#include <algorithm>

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

} // namespace
} // namespace kxtest
