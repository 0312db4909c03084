// The automatic Wi-Fi strategy over the real Wi-Fi profile store and the
// settings file: the two lists and their order, forced priorities, its
// answers per event, what the profile store's events change; and the
// manager running the real monitors and strategy over the Wi-Fi library
// with its test plug-in.
#include "VoravWifiSupport.h"

#include "voravezivazo/autowifi/AutoWifiStrategy.h"
#include "toolkit/core/UTF8.h"

#include "support/LoadedLibrary.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VoravEzivazo;
using namespace kxvoravtest;
using kxwifitest::Seen;

namespace {

typedef std::vector<std::string> Lines;
typedef VoravEzivazoStrategy S;

NetworkPtr Hidden(const std::wstring& key)
{
    return NetworkPtr(new TestNetwork(key, TechnologyWifi | 0x8000, 50, false, true));
}

void StorePriority(const std::wstring& name, unsigned int priority)
{
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(Toolkit::UTF8::ToUTF8(name));
    ASSERT_TRUE(hive);
    hive->Set("awpk", static_cast<int>(priority));
}

class AutoWifiStrategyTest : public ::testing::Test
{
protected:
    AutoWifiStrategyTest() : env({}) {}
    void Save(const std::wstring& ssid) { ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(ssid))); }
    VoravWifiEnvironment env;
};

} // namespace

TEST_F(AutoWifiStrategyTest, UserListHoldsTheModems)
{
    AutoWifiStrategy strategy;
    NetworkList first, second;
    strategy.BuildNetworkList(NetworkList{WifiNet(L"A"), Modem(L"M1", 50, TechnologyModem | 0x801),
                                          Modem(L"M2", 10, TechnologyModem | 0x1000)},
                              first, second);
    EXPECT_EQ((Lines{"M2", "M1"}), Keys(first)) << "LTE before WCDMA, whatever the signal";
    EXPECT_EQ((Lines{"A"}), Keys(second));
}

TEST_F(AutoWifiStrategyTest, AutomaticListHoldsTheSavedVisibleWifiNetworks)
{
    Save(L"Saved");
    Save(L"Gone");
    Save(L"Secret");
    AutoWifiStrategy strategy;
    env.Wifi().Profiles().DeleteProfile(TString<wchar_t>(L"Gone"));
    NetworkList first, second;
    strategy.BuildAutoNetworkList(NetworkList{WifiNet(L"Saved"), WifiNet(L"Gone"), WifiNet(L"Unknown"), Hidden(L"Secret"),
                                              Modem(L"M1")},
                                  first, second);
    EXPECT_EQ((Lines{"Saved"}), Keys(first));
    EXPECT_EQ((Lines{"Gone", "Unknown", "Secret", "M1"}), Keys(second));
}

TEST_F(AutoWifiStrategyTest, OrderByForcedPriorityThenTypeThenQuality)
{
    for (const wchar_t* ssid : {L"Older", L"Newer", L"Weak", L"Strong", L"Fast"})
        Save(ssid);
    StorePriority(L"Older", 2601011200u);
    StorePriority(L"Newer", 2601011300u);
    AutoWifiStrategy strategy;
    EXPECT_EQ(2601011300u, strategy.GetForcedNetworkPriorityFast(L"Newer"));
    NetworkList first, second;
    strategy.BuildAutoNetworkList(NetworkList{WifiNet(L"Weak", 10), WifiNet(L"Older", 5), WifiNet(L"Strong", 90),
                                              WifiNet(L"Newer", 1), WifiNet(L"Fast", 2, TechnologyWifi | 0x10000)},
                                  first, second);
    EXPECT_EQ((Lines{"Newer", "Older", "Fast", "Strong", "Weak"}), Keys(first))
        << "chosen ones first, the later choice first; then 802.11n; then the better signal";
}

TEST_F(AutoWifiStrategyTest, ForcedNetworkIsRememberedAndKeepsItsPriority)
{
    AutoWifiStrategy strategy;
    EXPECT_FALSE(strategy.AllowForcedNetwork(*Modem(L"M1")));
    EXPECT_EQ(0u, strategy.GetForcedNetworkPriorityFast(L"M1"));

    const unsigned int before = AutoWifiStrategy::PriorityOf(Toolkit::DateTime());
    EXPECT_TRUE(strategy.AllowForcedNetwork(*WifiNet(L"Chosen")));
    const unsigned int priority = strategy.GetForcedNetworkPriorityFast(L"Chosen");
    EXPECT_GE(priority, before);
    EXPECT_EQ(priority, strategy.GetForcedNetworkPriority(L"Chosen")) << "stored in the network's hive";
    NetworkList first, second;
    strategy.BuildAutoNetworkList(NetworkList{WifiNet(L"Chosen")}, first, second);
    EXPECT_TRUE(first.empty()) << "no profile yet";

    Save(L"Chosen");
    EXPECT_EQ(priority, strategy.GetForcedNetworkPriorityFast(L"Chosen"));
    strategy.BuildAutoNetworkList(NetworkList{WifiNet(L"Chosen")}, first, second);
    EXPECT_EQ((Lines{"Chosen"}), Keys(first));
}

TEST(AutoWifiPriorityTest, TimeOfTheChoiceAsYYMMDDhhmm)
{
    EXPECT_EQ(2603021005u, AutoWifiStrategy::PriorityOf(Toolkit::DateTime(2026, 3, 2, 10, 5, 0)));
    EXPECT_EQ(4212312359u, AutoWifiStrategy::PriorityOf(Toolkit::DateTime(2042, 12, 31, 23, 59, 0)));
    // Kept as stored files have it: from 2043 the number no longer fits.
    EXPECT_LT(AutoWifiStrategy::PriorityOf(Toolkit::DateTime(2043, 1, 1, 0, 0, 0)),
              AutoWifiStrategy::PriorityOf(Toolkit::DateTime(2042, 12, 31, 23, 59, 0)));
}

TEST_F(AutoWifiStrategyTest, AnswersPerEvent)
{
    AutoWifiStrategy strategy;
    struct Row
    {
        S::AutoConnectionEvent event;
        bool wifi;
        bool modem;
    } rows[] = {
        {S::EventStart, false, false},           {S::EventForcedConnect, true, true},
        {S::EventConnect, true, true},           {S::EventUserDisconnect, false, true},
        {S::EventConnectionDropped, false, false}, {S::EventNetworkGone, true, true},
        {S::EventNetworkStillPresent, false, false}, {S::EventResumeRestore, true, true},
        {S::EventResume, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.wifi, strategy.EnableAutoConnectionOnEvent(*WifiNet(L"w"), r.event)) << r.event;
        EXPECT_EQ(r.modem, strategy.EnableAutoConnectionOnEvent(*Modem(L"m"), r.event)) << r.event;
    }
    std::list<S::Option> options;
    EXPECT_TRUE(strategy.GetOptions(options));
    EXPECT_TRUE(options.empty());
}

// Two strategies alive one after the other: each sorts with its own data.
TEST_F(AutoWifiStrategyTest, EachStrategySortsWithItsOwnData)
{
    Save(L"Mine");
    Save(L"Other");
    StorePriority(L"Mine", 2601010000u);
    Toolkit::smart_ptr<AutoWifiStrategy, Toolkit::smart_ptr_policy> first(new AutoWifiStrategy);
    StorePriority(L"Mine", 0);
    StorePriority(L"Other", 2601010000u);
    {
        AutoWifiStrategy second;
        NetworkList sorted, rest;
        second.BuildAutoNetworkList(NetworkList{WifiNet(L"Mine"), WifiNet(L"Other")}, sorted, rest);
        EXPECT_EQ((Lines{"Other", "Mine"}), Keys(sorted));
    }
    NetworkList sorted, rest;
    first->BuildAutoNetworkList(NetworkList{WifiNet(L"Other"), WifiNet(L"Mine")}, sorted, rest);
    EXPECT_EQ((Lines{"Mine", "Other"}), Keys(sorted)) << "the first strategy's priorities, after the second went";
}

namespace {

// A saved network "Slow" whose connection never comes up (its job keeps
// watching), seen by the started manager; null on failure.
NetworkPtr StartWithAHangingNetwork(VoravWifiEnvironment& env)
{
    if (!env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Slow")))
        return NetworkPtr();
    kxwifitest::JobScript hanging;
    hanging.steps = {{Wifi::Associating, 0}};
    hanging.watch = true;
    env.WifiWorld().SetJob(L"Slow", hanging);
    env.StartWifi({Seen(L"Slow", 50, "00:11:22:33:44:01")});
    return env.Manager().Start() ? env.Manager().GetNetwork(L"Slow") : NetworkPtr();
}

// The manager with the real Wi-Fi monitor and strategy.
class RealWifiTest : public ::testing::Test
{
protected:
    RealWifiTest()
        : env({Plugins::RealWifiMonitor, Plugins::RealStrategy}), recorder(new ManagerRecorder)
    {
        env.Manager().AddListener(recorder);
    }
    ~RealWifiTest() override { env.Manager().RemoveListener(recorder); }
    std::string Active()
    {
        NetworkPtr active = env.Manager().GetActiveNetwork();
        return active ? Narrow(active->GetKey()) : "";
    }

    VoravWifiEnvironment env;
    ManagerRecorderPtr recorder;
};

} // namespace

TEST_F(RealWifiTest, NetworksAppearAndVanishInTheListsOrder)
{
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Saved")));
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Saved2")));
    env.StartWifi({Seen(L"Open", 90, "00:11:22:33:44:01"), Seen(L"Saved", 20, "00:11:22:33:44:02"),
                   Seen(L"Saved2", 60, "00:11:22:33:44:03")});
    ASSERT_TRUE(env.Manager().Start());
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled()) << "off at start with this strategy";
    NetworkList all;
    env.Manager().GetNetworks(all);
    EXPECT_EQ((Lines{"Open", "Saved", "Saved2"}), Keys(all));
    NetworkList first, second;
    env.Manager().GetConnectionNetworks(first, second);
    EXPECT_TRUE(first.empty()) << "a user connect tries modems only";
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"Saved2", "Saved"}), Keys(first)) << "saved networks, the better signal first";
    EXPECT_EQ((Lines{"Open"}), Keys(second));

    env.WifiWorld().RemoveNetwork(L"Saved2");
    env.Pass();
    ASSERT_TRUE(recorder->WaitFor("lost Saved2"));
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_EQ((Lines{"Saved"}), Keys(first));
}

TEST_F(RealWifiTest, AutomaticConnectionPrefersASavedNetwork)
{
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Saved")));
    env.WifiWorld().SetJob(L"Saved", kxwifitest::JobScript::Connects());
    env.WifiWorld().SetJob(L"Open", kxwifitest::JobScript::Connects());
    env.StartWifi({Seen(L"Open", 90, "00:11:22:33:44:01"), Seen(L"Saved", 20, "00:11:22:33:44:02")});
    ASSERT_TRUE(env.Manager().Start());
    // The disappearance of a dropped network turns automatic connection on.
    env.Manager().EnableAutoConnectionFromStrategy(true);
    ASSERT_TRUE(recorder->WaitFor("progress Saved 8"));
    EXPECT_EQ("Saved", Active());
    EXPECT_FALSE(recorder->Has("progress Open 1")) << "the open network without profile is not tried";

    // The user disconnects a Wi-Fi network: automatic connection goes off.
    EXPECT_EQ(NoError, env.Manager().Disconnect());
    EXPECT_FALSE(env.Manager().IsAutoConnectionEnabled());
}

// A Wi-Fi connection that never comes up (its job keeps watching): a stop
// ends it at its next report instead of waiting for ever.
TEST_F(RealWifiTest, StopDuringAHangingWifiConnect)
{
    NetworkPtr slow = StartWithAHangingNetwork(env);
    ASSERT_TRUE(slow);
    std::atomic<int> result(-1);
    std::thread attempt([&] { result = env.Manager().Connect(slow); });
    ASSERT_TRUE(recorder->WaitFor("progress Slow 4"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(env.Manager().Stop());
    attempt.join();
    EXPECT_LT(kxtest::ElapsedMs(start), 20000);
    EXPECT_EQ(Cancelled, result);
    EXPECT_EQ("", Active());
}

// An automatic attempt waiting for a connection under way to end gives up
// once a stop came: no connection begins after the stop. Attempts start at
// once here, so this one is already waiting when the stop comes.
TEST(RealWifiStopTest, AnAutomaticAttemptWaitingForTheConnectGivesUpAtTheStop)
{
    ManagerDelays delays = FastDelays();
    delays.autoConnection = 0;
    VoravWifiEnvironment env({Plugins::RealWifiMonitor, Plugins::RealStrategy}, delays);
    ManagerRecorderPtr recorder(new ManagerRecorder);
    env.Manager().AddListener(recorder);
    NetworkPtr slow = StartWithAHangingNetwork(env);
    ASSERT_TRUE(slow);
    std::atomic<int> result(-1);
    std::thread attempt([&] { result = env.Manager().Connect(slow); });
    ASSERT_TRUE(recorder->WaitFor("progress Slow 4"));
    // The forced connect turned automatic connection on, and so queued an
    // attempt, which waits for this connect to end.
    EXPECT_TRUE(env.Manager().IsAutoConnectionEnabled());
    EXPECT_TRUE(env.Manager().Stop());
    attempt.join();
    EXPECT_EQ(Cancelled, result);
    EXPECT_EQ(nullptr, env.Manager().GetActiveNetwork().get());
    size_t connects = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        connects += line.find(L"Connecting Slow") != std::wstring::npos;
    EXPECT_EQ(1u, connects) << "a connection began after the stop";
    env.Manager().RemoveListener(recorder);
}

// The connect screen may keep a network or a record after the manager has
// stopped and dropped its monitors: what the plug-in made keeps the
// plug-in's library loaded until it goes.
TEST_F(RealWifiTest, WhatAPluginHandedOutKeepsItsLibrary)
{
    env.WifiWorld().SetJob(L"Alpha", kxwifitest::JobScript::Connects());
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Alpha")));
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(env.Manager().Start());
    const std::string plugin = env.PluginPath() + "/" + Plugins::RealWifiMonitor;
    ASSERT_TRUE(kxtest::IsLibraryLoaded(plugin));
    NetworkPtr alpha = env.Manager().GetNetwork(L"Alpha");
    ASSERT_TRUE(alpha);
    ASSERT_EQ(NoError, env.Manager().Connect(alpha));
    NetworkStatisticPtr live = alpha->GetStats();
    ASSERT_TRUE(live);
    NetworkStatisticList stored;
    env.Statistics().GetStatistics(stored, TechnologyWifi);

    EXPECT_TRUE(env.Manager().Stop());
    EXPECT_TRUE(kxtest::IsLibraryLoaded(plugin)) << "the network and the records still hold it";
    EXPECT_EQ(L"Alpha", alpha->GetName());
    EXPECT_EQ(L"Alpha", live->GetNetworkName());
    alpha = NetworkPtr();
    live = NetworkStatisticPtr();
    stored.clear();
    // A worker of the stopped manager may drop its own last reference a
    // moment later (the statistic's store): the library goes with it.
    EXPECT_TRUE(kxtest::WaitFor([&] { return !kxtest::IsLibraryLoaded(plugin); })) << "gone with the last of them";
}

// The profile store's events: a profile saved or deleted by SSID rebuilds
// the lists; one deleted by access-point address changes nothing.
TEST_F(RealWifiTest, ProfileStoreEventsRebuildTheLists)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(env.Manager().Start());
    NetworkList first, second;
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_TRUE(first.empty());

    recorder->Clear();
    Wifi::ConnectionProfile byAddress(false, L"Alpha", Wifi::MacAddr(0, 0x11, 0x22, 0x33, 0x44, 0x55), Wifi::Wpa2Psk,
                                      Wifi::Ccmp, false, 0, L"secret key", Wifi::NoSmartClient, L"", L"", false);
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(byAddress));
    EXPECT_TRUE(recorder->Has("lists"));
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_EQ((std::vector<std::string>{"Alpha"}), Keys(first));

    recorder->Clear();
    env.Wifi().Profiles().DeleteProfile(Wifi::MacAddr(0, 0x11, 0x22, 0x33, 0x44, 0x55));
    EXPECT_FALSE(recorder->Has("lists")) << "deleted by address: nothing changes";

    env.Wifi().Profiles().DeleteProfile(TString<wchar_t>(L"Alpha"));
    EXPECT_TRUE(recorder->Has("lists"));
    env.Manager().GetAutoConnectionNetworks(first, second);
    EXPECT_TRUE(first.empty());
}
