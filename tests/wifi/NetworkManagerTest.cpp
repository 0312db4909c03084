// The network manager and its discovery thread with the test Wi-Fi plug-in
// loaded through the real loader: choosing a build, networks appearing,
// changing and vanishing, the plug-in's notifications, hidden profiles,
// sleep and session changes, and letting go of the plug-in.
#include "support/WifiTestSupport.h"

#include "toolkit/core/UTF8.h"

#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kxwifitest::Seen;
using kxwifitest::WifiRecorder;
using kxwifitest::World;

typedef std::vector<std::string> Lines;

class NetworkManagerTest : public ::testing::Test
{
protected:
    NetworkManagerTest() : m_pRecorder(new WifiRecorder)
    {
        m_Env.Manager().AddListener(Wifi::WifiEventPtr(m_pRecorder));
    }

    World& world() { return m_Env.TheWorld(); }
    Wifi::NetworkManager& manager() { return m_Env.Manager(); }
    // Runs a pass now and waits until it is over (the next pass has begun
    // to wait).
    void Pass()
    {
        const int before = world().Passes();
        manager().RescanNetworks();
        ASSERT_TRUE(kxtest::WaitFor([&] { return world().Passes() > before; }));
        // The reports of a pass follow its Begin on the same thread: one more
        // pass, requested after, ends them.
        const int after = world().Passes();
        manager().RescanNetworks();
        ASSERT_TRUE(kxtest::WaitFor([&] { return world().Passes() > after; }));
    }
    void StartWith(const std::vector<kxwifitest::WorldNetwork>& networks)
    {
        world().SetAdapters({"wlan0"});
        for (const auto& n : networks)
            world().SetNetwork(n);
        ASSERT_TRUE(manager().Start());
        for (const auto& n : networks)
            ASSERT_TRUE(m_pRecorder->WaitFor("found " + Toolkit::UTF8::ToUTF8(n.ssid)));
    }
    int Loaded() { return world().ObjectsAlive("07") + world().ObjectsAlive("08"); }

    kxwifitest::WifiEnvironment m_Env{KX_WIFI_PLUGIN_DIR};
    WifiRecorder* m_pRecorder;
};

TEST_F(NetworkManagerTest, WithoutPluginNothingStarts)
{
    kxtest::TempDir empty;
    m_Env.Folders().Paths().m_strPluginsPath = Toolkit::UTF8::ToUNICODE(empty.Path());
    EXPECT_FALSE(manager().Start());
    EXPECT_TRUE(kxtest::Log().Contains(L"No plugin"));
    EXPECT_EQ((Lines{"adapter 1"}), m_pRecorder->Lines());
    EXPECT_FALSE(manager().GetConnectionOperation(*Wifi::NetworkPtr(new Wifi::Network(
                     L"x", Wifi::MacAddr(), Wifi::Network::Infrastructure, Wifi::Network::Unrecognised,
                     Wifi::NetworkAdapterPtr(), false, Wifi::Open, Wifi::None, 0, false)),
                     kxwifitest::Profile(L"x")));
}

TEST_F(NetworkManagerTest, TheFirstBuildThatInitialisesIsKeptTheOtherUnloaded)
{
    world().SetRefused("07", true);
    world().SetRefused("08", true);
    EXPECT_FALSE(manager().Start());
    EXPECT_TRUE(kxtest::Log().Contains(L"Plugin init failed"));
    EXPECT_EQ(1, world().Unloads("07"));
    EXPECT_EQ(1, world().Unloads("08"));
    EXPECT_EQ(0, world().Calls("release 07") + world().Calls("release 08"));

    world().SetRefused("08", false);
    ASSERT_TRUE(manager().Start());
    EXPECT_EQ(2, world().Unloads("07"));
    EXPECT_EQ(1, world().Unloads("08"));
    EXPECT_GT(world().ObjectsAlive("08"), 0);
    EXPECT_EQ(0, world().ObjectsAlive("07"));
    // Running: a second Start loads nothing.
    const int initialized = world().Calls("initialize 08");
    EXPECT_TRUE(manager().Start());
    EXPECT_EQ(initialized, world().Calls("initialize 08"));

    EXPECT_TRUE(manager().Stop());
    EXPECT_EQ(1, world().Calls("release 08"));
    EXPECT_EQ(2, world().Unloads("08"));
    EXPECT_EQ(0, world().AliveAtUnload("07") + world().AliveAtUnload("08"));
    EXPECT_TRUE(manager().Stop());
    EXPECT_EQ(1, world().Calls("release 08"));
}

TEST_F(NetworkManagerTest, NetworksAppearChangeAndVanish)
{
    StartWith({Seen(L"Alpha", 60), Seen(L"Beta", 40, "00:11:22:33:44:66")});
    EXPECT_EQ(Wifi::NetworkAdapter::Available, manager().GetAdapterState());
    std::vector<Wifi::NetworkPtr> networks;
    manager().GetNetworks(networks);
    ASSERT_EQ(2u, networks.size());
    EXPECT_EQ(L"Alpha", std::wstring(networks[0]->GetSSID()));
    EXPECT_TRUE(manager().GetNetwork(L"Beta"));
    EXPECT_FALSE(manager().GetNetwork(L"beta"));
    EXPECT_EQ(Wifi::MacAddr(0, 0x11, 0x22, 0x33, 0x44, 0x66), manager().GetNetwork(L"Beta")->GetMacAddress());

    // Seen again unchanged: nobody hears of it.
    Pass();
    EXPECT_EQ(0u, m_pRecorder->Count("updated Alpha 60"));
    // The signal changes: the new sighting is announced.
    world().SetNetwork(Seen(L"Alpha", 75));
    Pass();
    EXPECT_EQ(1u, m_pRecorder->Count("updated Alpha 75"));
    EXPECT_EQ(75u, manager().GetNetwork(L"Alpha")->GetLinkQuality());
    // Gone from the scan: lost at the end of that pass.
    world().RemoveNetwork(L"Beta");
    Pass();
    EXPECT_EQ(1u, m_pRecorder->Count("lost Beta"));
    EXPECT_FALSE(manager().GetNetwork(L"Beta"));
    EXPECT_GE(world().Rescans(), 3);

    EXPECT_TRUE(manager().Stop());
    EXPECT_EQ(1u, m_pRecorder->Count("lost Alpha"));
    EXPECT_EQ("adapter 1", m_pRecorder->Lines().back());
    manager().GetNetworks(networks);
    EXPECT_TRUE(networks.empty());
}

TEST_F(NetworkManagerTest, ASecondAdapterSeeingANetworkIsAddedToIt)
{
    world().SetAdapters({"wlan0", "wlan1"});
    world().SetNetwork(Seen(L"Alpha"));
    ASSERT_TRUE(manager().Start());
    ASSERT_TRUE(m_pRecorder->WaitFor("found Alpha"));
    kxwifitest::WorldNetwork second = Seen(L"Alpha");
    second.adapter = "wlan1";
    world().SetNetwork(Seen(L"Other"));
    world().SetNetwork(Seen(L"Other"));
    World::Get().SetNetwork(second);   // replaces: now seen on wlan1 only
    Pass();
    Wifi::Network::AdapterSet adapters;
    manager().GetNetwork(L"Alpha")->GetAdapters(adapters);
    EXPECT_EQ(2u, adapters.size());
    EXPECT_EQ(0u, m_pRecorder->Count("updated Alpha 60"));
}

TEST_F(NetworkManagerTest, ThePluginsNotifications)
{
    StartWith({Seen(L"Alpha")});
    const int passes = world().Passes();
    // Drop every network, and hold passes back until a refresh is needed.
    world().SendNetworksDropRequested();
    ASSERT_TRUE(m_pRecorder->WaitFor("lost Alpha"));
    manager().RescanNetworks();
    world().SendNetworksDropRequested();
    EXPECT_FALSE(m_pRecorder->WaitFor("found Alpha", 2, std::chrono::milliseconds(600)));
    EXPECT_EQ(passes, world().Passes());
    world().SendRefreshNeeded();
    ASSERT_TRUE(m_pRecorder->WaitFor("found Alpha", 2));

    // A failed scan: nothing found or lost until the scan completes.
    world().SendScanFailed();
    world().RemoveNetwork(L"Alpha");
    manager().RescanNetworks();
    EXPECT_FALSE(m_pRecorder->WaitFor("lost Alpha", 2, std::chrono::milliseconds(600)));
    world().SendScanComplete();
    EXPECT_TRUE(m_pRecorder->WaitFor("lost Alpha", 2));
}

TEST_F(NetworkManagerTest, AdaptersThatCannotBeUsed)
{
    world().SetNetwork(Seen(L"Alpha"));
    ASSERT_TRUE(manager().Start());   // no adapter
    ASSERT_TRUE(kxtest::WaitFor([&] { return world().Passes() >= 1; }));
    Pass();
    EXPECT_EQ(0u, m_pRecorder->Count("found Alpha"));
    EXPECT_EQ(Wifi::NetworkAdapter::Unavailable, manager().GetAdapterState());

    world().SetAdapters({"wlan0"});
    Pass();
    EXPECT_EQ(1u, m_pRecorder->Count("found Alpha"));
    world().SetThirdPartyManaged(true);
    const int passes = world().Passes();
    manager().RescanNetworks();
    ASSERT_TRUE(m_pRecorder->WaitFor("adapter 2"));
    EXPECT_TRUE(m_pRecorder->WaitFor("lost Alpha"));
    EXPECT_EQ(passes, world().Passes());   // nothing enumerated
}

TEST_F(NetworkManagerTest, PassesComeOnTheirOwnOnlyWithAutoRefresh)
{
    Wifi::Delays delays = kxwifitest::DelaysScope::Fast();
    delays.discoveryIdleWait = 20;
    kxwifitest::DelaysScope quick(delays);
    StartWith({Seen(L"Alpha")});
    const int passes = world().Passes();
    EXPECT_TRUE(kxtest::WaitFor([&] { return world().Passes() >= passes + 3; }));

    // Off: the loop waits for wake-ups (a wake already given may still run
    // one pass), where the timer gave one every 40 ms.
    world().SetAutoRefresh(false);
    Pass();
    const int held = world().Passes();
    EXPECT_FALSE(kxtest::WaitFor([&] { return world().Passes() > held + 1; }, std::chrono::milliseconds(600)));
    const int woken = world().Passes();
    manager().RescanNetworks();
    EXPECT_TRUE(kxtest::WaitFor([&] { return world().Passes() > woken; }));
}

TEST_F(NetworkManagerTest, SleepAndSessionSuspendTheDiscoveryUntilBothAreBack)
{
    StartWith({Seen(L"Alpha")});
    m_Env.Notifications().SendEnterSleep();
    EXPECT_EQ(1u, m_pRecorder->Count("lost Alpha"));
    EXPECT_EQ("adapter 1", m_pRecorder->Lines().back());
    m_Env.Notifications().SendUserSessionInactive();
    EXPECT_EQ(2u, m_Env.Discovery().GetSuspendCount());
    m_Env.Notifications().SendResume();
    EXPECT_FALSE(m_pRecorder->WaitFor("found Alpha", 2, std::chrono::milliseconds(400)));
    m_Env.Notifications().SendUserSessionActive();
    EXPECT_TRUE(m_pRecorder->WaitFor("found Alpha", 2));
}

// Stop and Start keep the count of sleeps and inactive sessions: a session
// that became inactive before a Stop still holds the discovery back after
// the next Start, until it is active again.
TEST_F(NetworkManagerTest, SuspensionsHoldAcrossAStopAndAStart)
{
    StartWith({Seen(L"Alpha")});
    m_Env.Notifications().SendUserSessionInactive();
    EXPECT_EQ(1u, m_Env.Discovery().GetSuspendCount());
    ASSERT_TRUE(manager().Stop());
    EXPECT_EQ(2u, m_Env.Discovery().GetSuspendCount()) << "stopped, and the session still inactive";
    const int passes = world().Passes();
    ASSERT_TRUE(manager().Start());
    EXPECT_EQ(1u, m_Env.Discovery().GetSuspendCount());
    EXPECT_FALSE(m_Env.Discovery().IsRunning());
    EXPECT_EQ(passes, world().Passes());

    // Heard while stopped, too.
    ASSERT_TRUE(manager().Stop());
    m_Env.Notifications().SendEnterSleep();
    m_Env.Notifications().SendUserSessionActive();
    ASSERT_TRUE(manager().Start());
    EXPECT_FALSE(m_Env.Discovery().IsRunning()) << "asleep";
    m_Env.Notifications().SendResume();
    EXPECT_TRUE(m_pRecorder->WaitFor("found Alpha", 2));
    EXPECT_EQ(0u, m_Env.Discovery().GetSuspendCount());
}

// Stopped while the system sleeps: the plug-in's objects go before its
// library, and a later resume does not run the discovery without them.
TEST_F(NetworkManagerTest, StopWhileAsleepLetsGoOfThePlugin)
{
    StartWith({Seen(L"Alpha")});
    m_Env.Notifications().SendEnterSleep();
    ASSERT_TRUE(manager().Stop());
    EXPECT_EQ(1u, m_pRecorder->Count("lost Alpha"));   // at the sleep, not again
    EXPECT_EQ(0, Loaded());
    EXPECT_EQ(0, world().AliveAtUnload("07") + world().AliveAtUnload("08"));
    EXPECT_EQ(0u, world().NotifierCount());
    // A late resume reaches the discovery directly.
    EXPECT_FALSE(m_Env.Discovery().Resume());
    EXPECT_FALSE(m_Env.Discovery().IsRunning());
    m_Env.Notifications().SendResume();

    ASSERT_TRUE(manager().Start());
    EXPECT_TRUE(m_pRecorder->WaitFor("found Alpha", 2));
    EXPECT_TRUE(manager().Stop());
    EXPECT_EQ(0, Loaded());
}

// The discovery's networks as the manager gets them, each also as
// "<ssid>[ hidden]".
class HiddenProfileRecorder : public Wifi::DiscoveryEvent
{
public:
    void OnNetworkFound(Wifi::NetworkPtr network) override
    {
        networks.Add(network);
        found.Add(Toolkit::UTF8::ToUTF8(network->GetSSID()) + (network->IsHidden() ? " hidden" : ""));
    }
    kxtest::Recorder<Wifi::NetworkPtr> networks;
    kxtest::Recorder<std::string> found;
};

TEST_F(NetworkManagerTest, HiddenProfilesAreAddedToEveryPassAfterTheScan)
{
    ASSERT_TRUE(m_Env.Profiles().CreateProfile(*kxwifitest::Profile(L"Alpha", Wifi::NoSmartClient, L"", L"", true)));
    ASSERT_TRUE(m_Env.Profiles().CreateProfile(*kxwifitest::Profile(L"Lab", Wifi::NoSmartClient, L"", L"", true)));
    auto* recorder = new HiddenProfileRecorder;
    Wifi::DiscoveryEventPtr holder(recorder);
    m_Env.Discovery().AddListener(holder);
    StartWith({Seen(L"Alpha")});
    ASSERT_TRUE(m_pRecorder->WaitFor("found Lab"));
    {
        const Lines found = recorder->found.All();
        ASSERT_GE(found.size(), 3u);
        EXPECT_EQ((Lines{"Alpha", "Alpha hidden", "Lab hidden"}), Lines(found.begin(), found.begin() + 3));
        // Lab's own entry: a later pass may already have added more.
        const Wifi::NetworkPtr last = recorder->networks.All().at(2);
        EXPECT_EQ(0xFFFFFFFFu, last->GetLinkQuality());
        EXPECT_FALSE(last->GetMacAddress().IsValid());
        EXPECT_TRUE(last->GetFirstAdapter());
    }
    m_Env.Discovery().RemoveListener(holder);
}

TEST_F(NetworkManagerTest, AListenerThatThrowsStopsNothing)
{
    class Throwing : public Wifi::WifiEvent
    {
    public:
        void OnNetworkFound(Wifi::Network&) override { throw std::runtime_error("listener fault"); }
    };
    manager().AddListener(Wifi::WifiEventPtr(new Throwing));
    auto* after = new WifiRecorder;
    manager().AddListener(Wifi::WifiEventPtr(after));
    StartWith({Seen(L"Alpha")});
    EXPECT_TRUE(after->WaitFor("found Alpha"));
    EXPECT_TRUE(kxtest::Log().Contains(L"listener fault"));
    world().SetNetwork(Seen(L"Beta"));
    Pass();
    EXPECT_TRUE(after->WaitFor("found Beta"));
}

TEST(NetworkManagerListenersTest, TheListenerListIsSafeToChangeDuringAPass)
{
    class Listener : public Wifi::WifiEvent
    {
    public:
        explicit Listener(std::function<void()> f) : m_f(f) {}
        void OnAdapterEvent(Wifi::NetworkAdapter::State) override { m_f(); }

    private:
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<Wifi::NetworkManager, Wifi::WifiEvent> check;
    check.makeSender = [] { return std::make_unique<Wifi::NetworkManager>(); };
    check.makeListener = [](std::function<void()> onCall) { return Wifi::WifiEventPtr(new Listener(onCall)); };
    check.send = [](Wifi::NetworkManager& m) { m.OnAdapterEvent(Wifi::NetworkAdapter::Available); };
    check.Run();
}

} // namespace
