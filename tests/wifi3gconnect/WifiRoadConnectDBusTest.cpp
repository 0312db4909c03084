// The connect plug-in over the Wi-Fi road: the fake NetworkManager on a
// private system bus, the Wi-Fi library with the real NetworkManager
// plug-in loaded from the plug-in folder, the real Wi-Fi monitor of the
// network choice. NetworkManager activates on its own, at the model's
// speed; the key screen is a plain screen of its name, answered as the
// screen would.
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/plugins/wifi3gconnect/MainScreen.h"
#include "UI/plugins/wifi3gconnect/NetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListItem.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListScreen.h"
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/plugins/wifi3gconnect/ErrorController.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"
#include "wifi/PluginsHelper.h"

#include "support/LogCapture.h"
#include "support/NetworkManagerFake.h"
#include "support/TempDir.h"
#include "support/WifiTestSupport.h"

namespace kxtest {
namespace {

const wchar_t* const c_szRoadKeyScreen = L"Wifi3GConnect::WifiProfileEditScreen";
constexpr std::chrono::milliseconds c_RoadBound(30000);

class WifiRoadConnectDBusTest : public ConnectGuiTest
{
protected:
    // The fake with one wireless device and these access points, the Wi-Fi
    // library over it, then the shell, the network choice and the plug-in;
    // every access point listed by the network choice.
    void StartRoad(const std::vector<NmAccessPoint>& accessPoints)
    {
        StartRoadWith(accessPoints, "fast");
    }
    // The same at the model's `speed`; nameless access points are not
    // waited for (the network choice does not list them).
    void StartRoadWith(const std::vector<NmAccessPoint>& accessPoints, const std::string& speed)
    {
        NmModel model;
        model.version = "0.8";
        model.speed = speed;
        model.devices.push_back(NmDevice::Wireless("wlan0", accessPoints));
        m_pNm.reset(new NetworkManagerFake(m_BusFolder.Path(), model));
        ASSERT_TRUE(m_pNm->Start()) << m_pNm->Log();
        m_Env.Set("DBUS_SYSTEM_BUS_ADDRESS", m_pNm->Address());
        m_strPackageDatabase = Wifi::PluginsHelper::GetPackageDatabase();
        Wifi::PluginsHelper::SetPackageDatabase(std::string(KX_TEST_DATA_DIR) + "/nmwifi/debian-squeeze.available");
        m_bPackageDatabase = true;
        for (const char* plugin : {"LinuxNM08Wifi.so.plugin", kxvoravtest::Plugins::RealWifiMonitor})
            ASSERT_EQ(0, RunCommand({"cp", std::string(KX_TEST_PLUGIN_DIR) + "/" + plugin,
                                     Folders().Plugins() + "/" + plugin}));
        ASSERT_EQ(0, RunCommand({"cp", std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + kxvoravtest::Plugins::Strategy,
                                 Folders().Plugins() + "/" + kxvoravtest::Plugins::Strategy}));
        m_pDelays.reset(new kxwifitest::DelaysScope);
        m_pDiscovery.reset(new SingletonScope<Wifi::Discovery>(new Wifi::Discovery()));
        m_pWifi.reset(new SingletonScope<Wifi::NetworkManager>(new Wifi::NetworkManager()));
        m_pStatistics.reset(
            new SingletonScope<Wifi::ConnectionStatisticsManager>(Wifi::ConnectionStatisticsManager::Create()));
        ASSERT_NO_FATAL_FAILURE(Start(true, ManualStrategy(), false, false));
        for (const NmAccessPoint& ap : accessPoints) {
            if (ap.ssid.empty())
                continue;
            ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(Listed(ap.ssid)); }, c_RoadBound))
                << ap.ssid << " not listed";
        }
    }
    // The network choice's network of that SSID, or null.
    VoravEzivazo::NetworkPtr Listed(const std::string& ssid)
    {
        VoravEzivazo::NetworkList all;
        Manager().GetNetworks(all);
        for (const VoravEzivazo::NetworkPtr& network : all)
            if ((network->GetType() & VoravEzivazo::TechnologyWifi) &&
                std::string(Toolkit::UTF8::ToUTF8(network->GetName())) == ssid)
                return network;
        return VoravEzivazo::NetworkPtr();
    }
    bool Connected(const VoravEzivazo::NetworkPtr& network)
    {
        return PumpUntil([&] { return network->GetCurrentConnectionStatus() == VoravEzivazo::Connected; }, c_RoadBound);
    }
    bool AttemptOver()
    {
        return PumpUntil([&] { return Main()->IsWifiConnectionAllowed(); }, c_RoadBound);
    }
    bool KeyScreenShown()
    {
        return PumpUntil(
            [&] {
                UIKit::ScreenCtrl* screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szRoadKeyScreen);
                return screen && m_pDashboard->GetCurrentRunningScreen() == screen && Main()->IsProfileRequestWaiting();
            },
            c_RoadBound);
    }
    // The key screen's OK with `key`.
    void GiveKey(const std::wstring& key)
    {
        Main()->ProfileEditionEnded(key, L"", L"", true);
        Main()->doFlush();
    }
    bool HasProfile(const std::wstring& ssid)
    {
        Wifi::ConnectionProfilesManager::ProfileList list;
        Profiles().GetProfiles(ssid, list);
        return !list.empty();
    }
    // Everything NetworkManager and its settings service received, on one
    // line.
    std::string AllCalls()
    {
        std::string all;
        for (const std::string& call : m_pNm->Calls())
            all += call + "\n";
        return all;
    }
    void EndRoad()
    {
        Stop();
        m_pVorav.reset();
        m_pStatistics.reset();
        m_pWifi.reset();
        m_pDiscovery.reset();
        m_pDelays.reset();
        m_pNm.reset();
        if (m_bPackageDatabase)
            Wifi::PluginsHelper::SetPackageDatabase(m_strPackageDatabase);
        m_bPackageDatabase = false;
    }
    void TearDown() override
    {
        EndRoad();
        ConnectGuiTest::TearDown();
    }

    TempDir m_BusFolder;
    ScopedEnv m_Env;
    std::unique_ptr<NetworkManagerFake> m_pNm;
    std::unique_ptr<kxwifitest::DelaysScope> m_pDelays;
    std::unique_ptr<SingletonScope<Wifi::Discovery>> m_pDiscovery;
    std::unique_ptr<SingletonScope<Wifi::NetworkManager>> m_pWifi;
    std::unique_ptr<SingletonScope<Wifi::ConnectionStatisticsManager>> m_pStatistics;
    std::string m_strPackageDatabase;
    bool m_bPackageDatabase = false;
};

// An open network connects without a question and gets a profile named
// after it; a WPA2 one asks, and NetworkManager receives the key given
// (its activation succeeds only with that key). No key in the log.
TEST_F(WifiRoadConnectDBusTest, OpenConnectsAtOnceProtectedAsksForTheKey)
{
    ASSERT_NO_FATAL_FAILURE(StartRoad({NmAccessPoint::Open("cafe"), NmAccessPoint::Wpa2("home", "secret123")}));
    VoravEzivazo::NetworkPtr cafe = Listed("cafe");
    EXPECT_TRUE(Main()->RequestWIFIConnection(cafe));
    ASSERT_TRUE(Connected(cafe)) << AllCalls();
    ASSERT_TRUE(AttemptOver());
    EXPECT_TRUE(HasProfile(L"cafe"));
    EXPECT_FALSE(Main()->IsProfileRequestWaiting()) << "no question for an open network";
    EXPECT_EQ(1u, m_pNm->Calls("nm ActivateConnection").size());

    VoravEzivazo::NetworkPtr home = Listed("home");
    EXPECT_TRUE(Main()->RequestWIFIConnection(home));
    ASSERT_TRUE(KeyScreenShown());
    GiveKey(L"secret123");
    ASSERT_TRUE(Connected(home)) << AllCalls();
    ASSERT_TRUE(AttemptOver());
    EXPECT_TRUE(HasProfile(L"home"));
    const std::string calls = AllCalls();
    EXPECT_TRUE(calls.find("secret123") != std::string::npos ||
                calls.find(ReferencePsk("secret123", "home")) != std::string::npos)
        << "the key given reached NetworkManager: " << calls;
    EXPECT_FALSE(Log().Contains(L"secret123")) << "a key in the log";
    EXPECT_TRUE(Main()->RequestDisconnection());
    EXPECT_TRUE(PumpUntil([&] { return home->GetCurrentConnectionStatus() != VoravEzivazo::Connected; }, c_RoadBound));
}

// A wrong key on a network never connected: the profile is deleted, the
// Wi-Fi error shows, and the next try asks again; the right key connects.
// Once it has connected, a failure keeps the profile.
TEST_F(WifiRoadConnectDBusTest, WrongKeyDeletesTheProfileAndAsksAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartRoad({NmAccessPoint::Wpa2("work", "right-key-1")}));
    VoravEzivazo::NetworkPtr work = Listed("work");
    EXPECT_TRUE(Main()->RequestWIFIConnection(work));
    ASSERT_TRUE(KeyScreenShown());
    GiveKey(L"wrong-key-1");
    ASSERT_TRUE(AttemptOver());
    EXPECT_FALSE(HasProfile(L"work"));
    ASSERT_TRUE(PumpUntil([&] { return Modal(); }, c_RoadBound)) << "the Wi-Fi error shows";
    EXPECT_EQ(Toolkit::Instance<UIKit::Appearance>()->GetStr("LB_ICONNECT_ERROR_WIFI_FAILED"),
              Main()->GetErrorController()->GetMessageText());
    EXPECT_NE(VoravEzivazo::Connected, work->GetCurrentConnectionStatus());
    Main()->GetErrorController()->doFlush();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));

    EXPECT_TRUE(Main()->RequestWIFIConnection(work));
    ASSERT_TRUE(KeyScreenShown()) << "asked again";
    GiveKey(L"right-key-1");
    ASSERT_TRUE(Connected(work)) << AllCalls();
    ASSERT_TRUE(AttemptOver());
    EXPECT_TRUE(HasProfile(L"work"));
    EXPECT_FALSE(Log().Contains(L"wrong-key-1"));
    EXPECT_FALSE(Log().Contains(L"right-key-1"));

    // The access point's key changes: after one success a failure keeps
    // the profile (the key may be right again later), and says so.
    EXPECT_TRUE(Main()->RequestDisconnection());
    ASSERT_TRUE(PumpUntil([&] { return work->GetCurrentConnectionStatus() != VoravEzivazo::Connected; }, c_RoadBound));
    work = VoravEzivazo::NetworkPtr();
    ASSERT_TRUE(m_pNm->Nm("RemoveAccessPoint", {"objpath:/org/freedesktop/NetworkManager/AccessPoint/1"}));
    ASSERT_TRUE(PumpUntil([&] { return !Listed("work"); }, c_RoadBound));
    ASSERT_TRUE(m_pNm->Nm("AddAccessPoint", {"objpath:" + m_pNm->DevicePath(0),
                                             "string:" + ToJson(NmAccessPoint::Wpa2("work", "changed-key-2"))}));
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(Listed("work")); }, c_RoadBound));
    work = Listed("work");
    EXPECT_TRUE(Main()->RequestWIFIConnection(work));
    ASSERT_TRUE(AttemptOver());
    ASSERT_TRUE(PumpUntil([&] { return Modal(); }, c_RoadBound)) << "the Wi-Fi error shows";
    EXPECT_NE(VoravEzivazo::Connected, work->GetCurrentConnectionStatus());
    EXPECT_TRUE(HasProfile(L"work")) << "kept after a success";
    EXPECT_FALSE(Main()->IsProfileRequestWaiting()) << "the stored key was tried, nothing asked";
    Main()->GetErrorController()->doFlush();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
}

// The Wi-Fi list and panel over NetworkManager, read where the staged
// program's pixels cannot tell: the rows' names sorted whatever their case,
// the nameless access point left out, the mark on the protected ones; a
// click on a protected row (the pointer's own) shows its progress and asks
// for the key; Cancel stops the progress. With the key the row reads
// "Connected" and moves first while the list is shown, and the Wi-Fi panel
// names the network with a Disconnect button.
TEST_F(WifiRoadConnectDBusTest, ListRowsAndPanelFollowAConnectionFromTheList)
{
    std::vector<NmAccessPoint> points{NmAccessPoint::Wpa2("delta", "deltakey42"), NmAccessPoint::Open("charlie"),
                                      NmAccessPoint::Open(""), NmAccessPoint::Wep("Bravo", "0123456789"),
                                      NmAccessPoint::Open("alpha")};
    for (size_t i = 0; i < points.size(); ++i)
        points[i].bssid = "00:1A:2B:3C:4D:0" + std::to_string(i + 1);
    ASSERT_NO_FATAL_FAILURE(StartRoadWith(points, "slow"));
    Main()->SetVisible(true);
    Main()->OnNetworkListNeeded();
    Wifi3GConnect::WifiNetworkListScreen* screen = ShownScreen<Wifi3GConnect::WifiNetworkListScreen>(
        L"Wifi3GConnect::WifiNetworkListScreen",
        [](Wifi3GConnect::WifiNetworkListScreen* shown) {
            return shown->GetList() && shown->GetList()->GetItems().size() == 4;
        },
        c_RoadBound);
    ASSERT_NE(nullptr, screen);
    auto rows = [&] {
        std::vector<Wifi3GConnect::WifiNetworkListItem*> all;
        for (UIKit::ListItemCtrl* item : screen->GetList()->GetItems())
            all.push_back(dynamic_cast<Wifi3GConnect::WifiNetworkListItem*>(item));
        return all;
    };
    auto names = [&] {
        std::vector<std::wstring> all;
        for (Wifi3GConnect::WifiNetworkListItem* row : rows())
            all.push_back(row ? std::wstring(row->GetNameText()) : L"<not a Wi-Fi row>");
        return all;
    };
    auto progress = [](wxWindow* row) {
        return UIKit::Util::FindControl<UIKit::AnimatedCtrl>(row, L"WorkingProgress", true);
    };
    EXPECT_EQ((std::vector<std::wstring>{L"alpha", L"Bravo", L"charlie", L"delta"}), names());
    std::vector<bool> marked;
    for (Wifi3GConnect::WifiNetworkListItem* row : rows())
        marked.push_back(UIKit::Util::FindControl<UIKit::PanelCtrl>(row, L"Wep", true)->IsShown());
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), marked);
    Wifi3GConnect::WifiNetworkListItem* delta = rows()[3];
    ASSERT_NE(nullptr, delta);
    EXPECT_EQ(L"", std::wstring(delta->GetDetails()));

    // As the user clicks: the pointer on the row, pressed and released; a
    // click within the list's double-click time of the last one is lost,
    // so once more then.
    auto clickUntilAsked = [&] {
        for (int tries = 0; tries < 5; ++tries) {
            const wxPoint at = delta->ClientToScreen(wxPoint(150, 10));
            if (!xdo::MouseMove(at.x, at.y) || !xdo::Click())
                return false;
            if (PumpUntil([&] { return Main()->IsProfileRequestWaiting(); }, std::chrono::milliseconds(3000)))
                return KeyScreenShown();
        }
        return false;
    };
    ASSERT_TRUE(clickUntilAsked());
    EXPECT_TRUE(progress(delta)->IsShown()) << "the row's progress";
    Main()->ProfileEditionEnded(L"", L"", L"", false);
    Main()->doRollback();
    EXPECT_TRUE(PumpUntil([&] { return !progress(delta)->IsShown(); }, c_RoadBound)) << "stopped by Cancel";
    ASSERT_TRUE(AttemptOver());
    EXPECT_FALSE(Modal()) << "no error for a cancelled key";
    EXPECT_FALSE(HasProfile(L"delta"));
    EXPECT_TRUE(m_pNm->Calls("nm ActivateConnection").empty()) << AllCalls();

    ASSERT_TRUE(clickUntilAsked());
    EXPECT_TRUE(progress(delta)->IsShown());
    GiveKey(L"deltakey42");
    ASSERT_TRUE(Connected(Listed("delta"))) << AllCalls();
    const std::wstring connected = Text("LB_CONNECT_CONNECTED");
    EXPECT_TRUE(PumpUntil([&] { return std::wstring(delta->GetDetails()) == connected; }, c_RoadBound))
        << std::wstring(delta->GetDetails());
    EXPECT_EQ((std::vector<std::wstring>{L"delta", L"alpha", L"Bravo", L"charlie"}), names()) << "connected first";
    EXPECT_LT(delta->GetPosition().y, rows()[1]->GetPosition().y) << "and drawn first";
    EXPECT_FALSE(progress(delta)->IsShown());
    EXPECT_FALSE(Log().Contains(L"deltakey42"));

    // The main screen's Wi-Fi panel.
    Main()->doFlush();
    Main()->RestoreMainScreen();
    Wifi3GConnect::MainScreen* main =
        ShownScreen<Wifi3GConnect::MainScreen>(L"Wifi3GConnect::MainScreen", nullptr, c_RoadBound);
    ASSERT_NE(nullptr, main);
    wxWindow* panel = main->GetWifiPanel();
    auto* name = UIKit::Util::FindControl<UIKit::Control>(panel, L"NetworkLabel", true);
    auto* button = UIKit::Util::FindControl<UIKit::ButtonCtrl>(panel, L"Connect", true);
    ASSERT_TRUE(name && button);
    EXPECT_TRUE(PumpUntil([&] { return std::wstring(name->GetControlLabel()) == L"delta"; }, c_RoadBound))
        << std::wstring(name->GetControlLabel());
    EXPECT_TRUE(button->IsShown() && button->IsEnabled());
    EXPECT_EQ(std::wstring(Text("LB_DISCONNECT")), std::wstring(button->GetControlLabel()));
    EXPECT_TRUE(Main()->RequestDisconnection());
    EXPECT_TRUE(m_pNm->WaitForCall("nm DeactivateConnection")) << AllCalls();
}

} // namespace
} // namespace kxtest
