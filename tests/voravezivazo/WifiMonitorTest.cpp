// The Wi-Fi monitor and its networks over the Wi-Fi library with its test
// plug-in: networks of the Wi-Fi manager appearing, changing and vanishing,
// the first dispatching, the mapping tables, the choice of a profile (the
// user's before the shipped default of the same SSID), the statistics
// provider over the Wi-Fi store.
#include "VoravWifiSupport.h"

#include "voravezivazo/wifi/WifiMonitor.h"
#include "voravezivazo/wifi/WifiNetwork.h"
#include "voravezivazo/wifi/WifiStatistic.h"

#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VoravEzivazo;
using namespace kxvoravtest;
using kxwifitest::Seen;

namespace {

typedef std::vector<std::string> Lines;

// A monitor with a recorder in the manager's place, over the Wi-Fi library.
class WifiMonitorTest : public ::testing::Test
{
protected:
    WifiMonitorTest() : env({}), monitor(new WifiMonitor), recorder(new ManagerRecorder)
    {
        monitor->AddListener(recorder);
    }
    ~WifiMonitorTest() override { monitor->RemoveListener(recorder); }

    Wifi::NetworkPtr Stray(const std::wstring& ssid)
    {
        return Wifi::NetworkPtr(new Wifi::Network(ssid, Wifi::MacAddr(), Wifi::Network::Infrastructure,
                                                  Wifi::Network::Dot11g, Wifi::NetworkAdapterPtr(), false,
                                                  Wifi::Open, Wifi::None, 10, false));
    }

    VoravWifiEnvironment env;
    Toolkit::smart_ptr<WifiMonitor, Toolkit::smart_ptr_policy> monitor;
    ManagerRecorderPtr recorder;
};

} // namespace

TEST(WifiNetworkTest, MappingTables)
{
    WifiMonitor monitor;
    struct Type
    {
        uint32_t from;
        NetworkType to;
    } types[] = {{1, 0x02002000}, {2, 0x02004000}, {3, 0x02008000}, {4, 0x02010000}, {0, 0x02000000}, {5, 0x02000000}};
    for (const Type& t : types)
        EXPECT_EQ(t.to, monitor.GetNetworkType(static_cast<Wifi::Network::NetworkType>(t.from))) << t.from;

    for (uint32_t mode = 0; mode <= 12; ++mode) {
        const NetworkProtection expected = (mode == 0 || mode == 6 || mode == 12) ? 0 : mode;
        EXPECT_EQ(expected, WifiNetwork::MapEncryption(static_cast<Wifi::EncryptionMode>(mode))) << mode;
    }

    const ConnectionStatus statuses[] = {Error, Init, Associating, Associated, Connecting, Authenticating,
                                         Connected, SmartClientLogin, SmartClientLogoff, Disconnecting,
                                         Dissasociating, Disconnected, Error, ErrorInit, ErrorAssociating,
                                         ErrorAssociated, ErrorAuthenticating, ErrorDissasociating,
                                         ErrorDisconnecting, Error};
    for (uint32_t status = 0; status < 20; ++status) {
        kxtest::Log().Clear();
        EXPECT_EQ(statuses[status], WifiNetwork::MapConnectionStatus(static_cast<Wifi::ConnectionStatus>(status)))
            << status;
        EXPECT_EQ(status == 0 || status == 19,
                  kxtest::Log().Contains(L"Unsupported status : " + std::to_wstring(status)))
            << status;
    }

    const ConnectionError results[] = {NoError,  GeneralFailure, Cancelled, GeneralFailure, Busy,
                                       NotConnected, NoProfile, Interrupted, GeneralFailure};
    for (uint32_t result = 0; result < 9; ++result) {
        kxtest::Log().Clear();
        EXPECT_EQ(results[result], WifiNetwork::MapErrorCode(static_cast<Wifi::ConnectionError>(result))) << result;
        EXPECT_EQ(result == 8, kxtest::Log().Contains(L"Unsupported error : 8")) << result;
    }
}

TEST_F(WifiMonitorTest, NetworksAppearChangeAndVanish)
{
    env.StartWifi({Seen(L"Alpha", 60, "00:1A:2B:3C:4D:5E", Wifi::Wpa2Psk, Wifi::Ccmp)});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    NetworkPtr alpha = monitor->GetNetwork(L"Alpha");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(L"Alpha", alpha->GetName());
    EXPECT_EQ(L"00.1a.2b.3c.4d.5e", alpha->GetDeviceName());
    EXPECT_EQ(static_cast<NetworkProtection>(Wifi::Ccmp), alpha->GetProtection());
    EXPECT_EQ(60u, alpha->GetLinkQuality());
    EXPECT_TRUE(IsWifiNetwork(alpha->GetType()));
    EXPECT_FALSE(alpha->IsRoaming());

    env.WifiWorld().SetNetwork(Seen(L"Alpha", 20, "00:1A:2B:3C:4D:5E", Wifi::Wpa2Psk, Wifi::Ccmp));
    env.WifiWorld().SetNetwork(Seen(L"Beta", 40, "00:11:22:33:44:66", Wifi::Open, Wifi::None));
    env.Pass();
    ASSERT_TRUE(recorder->WaitFor("found Beta"));
    ASSERT_TRUE(recorder->WaitFor("updated Alpha"));
    EXPECT_EQ(20u, alpha->GetLinkQuality());
    EXPECT_EQ(ProtectionNone, monitor->GetNetwork(L"Beta")->GetProtection());

    env.WifiWorld().RemoveNetwork(L"Alpha");
    env.Pass();
    ASSERT_TRUE(recorder->WaitFor("lost Alpha"));
    EXPECT_FALSE(monitor->GetNetwork(L"Alpha"));
}

TEST_F(WifiMonitorTest, FoundAgainIsReportedAgainWithTheSameObject)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    NetworkPtr first = monitor->GetNetwork(L"Alpha");
    Wifi::NetworkPtr wifi = env.WifiManager().GetNetwork(L"Alpha");
    monitor->OnNetworkFound(*wifi);
    EXPECT_EQ(2u, recorder->Count("found Alpha"));
    EXPECT_TRUE(first == monitor->GetNetwork(L"Alpha"));
}

TEST_F(WifiMonitorTest, WhatTheMonitorIgnores)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    recorder->Clear();
    Wifi::NetworkPtr unnamed = Stray(L"");
    monitor->OnNetworkFound(*unnamed);
    monitor->OnNetworkInformationUpdated(*unnamed);
    monitor->OnNetworkLost(*unnamed);
    Wifi::NetworkPtr unknown = Stray(L"Unknown");
    monitor->OnNetworkInformationUpdated(*unknown);
    monitor->OnNetworkLost(*unknown);
    EXPECT_TRUE(recorder->Lines().empty());
    EXPECT_FALSE(monitor->GetNetwork(L"Unknown"));
}

// A network the Wi-Fi manager does not hold (lost meanwhile) gets no
// network: there would be nothing to connect through.
TEST_F(WifiMonitorTest, NoNetworkWithoutItsWifiNetwork)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    Wifi::NetworkPtr gone = Stray(L"Gone");
    monitor->OnNetworkFound(*gone);
    EXPECT_FALSE(recorder->Has("found Gone"));
    EXPECT_FALSE(monitor->GetNetwork(L"Gone"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Network Gone already gone"));
}

TEST_F(WifiMonitorTest, FirstDispatchingReportsTheManagersNetworks)
{
    env.StartWifi({Seen(L"Alpha"), Seen(L"Beta", 50, "00:11:22:33:44:66")});
    ASSERT_TRUE(recorder->WaitFor("found Beta"));
    recorder->Clear();
    monitor->DoFirstDispatching();
    EXPECT_EQ((Lines{"found Alpha", "found Beta"}), recorder->Lines());
    monitor->Refresh();
    EXPECT_TRUE(kxtest::WaitFor([&] { return env.WifiWorld().Rescans() > 0; }));
}

TEST_F(WifiMonitorTest, NoProfileNeverTouchesTheWifiNetwork)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    NetworkPtr alpha = monitor->GetNetwork(L"Alpha");
    ManagerRecorderPtr listener(new ManagerRecorder);
    alpha->AddListener(listener);
    EXPECT_EQ(NoProfile, alpha->Connect());
    EXPECT_TRUE(listener->Has("profile Alpha"));
    EXPECT_EQ(0, env.WifiWorld().Calls("job"));
}

TEST_F(WifiMonitorTest, ConnectsWithTheProfileOfTheSsid)
{
    env.StartWifi({Seen(L"Alpha")});
    ASSERT_TRUE(recorder->WaitFor("found Alpha"));
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Alpha")));
    env.WifiWorld().SetJob(L"Alpha", kxwifitest::JobScript::Connects());
    NetworkPtr alpha = monitor->GetNetwork(L"Alpha");
    ManagerRecorderPtr listener(new ManagerRecorder);
    alpha->AddListener(listener);
    EXPECT_EQ(NoError, alpha->Connect());
    EXPECT_TRUE(listener->Has("progress Alpha 8"));
    EXPECT_FALSE(listener->Has("profile Alpha")) << "a complete profile: nobody asked";
    EXPECT_TRUE(alpha->GetStats()) << "the live statistic while connected";
    EXPECT_EQ(NoError, alpha->Disconnect());
    // The Wi-Fi network's Disconnect may return before its listeners heard
    // the end.
    EXPECT_TRUE(listener->WaitFor("progress Alpha 13"));
    EXPECT_FALSE(alpha->GetStats());
}

// The shipped default store has a profile of the SSID; the user saved one
// of the same SSID (with the credentials the user typed): that one is used.
TEST_F(WifiMonitorTest, UsersProfileBeforeTheDefaultCopy)
{
    ASSERT_NO_FATAL_FAILURE(env.Wifi().InstallDefaultProfiles(true));
    env.StartWifi({Seen(L"Home WPA2")});
    ASSERT_TRUE(recorder->WaitFor("found Home WPA2"));
    env.WifiWorld().SetJob(L"Home WPA2", kxwifitest::JobScript::Connects());
    NetworkPtr home = monitor->GetNetwork(L"Home WPA2");
    EXPECT_EQ(NoError, home->Connect());
    EXPECT_TRUE(kxtest::Log().Contains(L"with the default profile")) << "only the default exists";
    EXPECT_EQ(NoError, home->Disconnect());
    // The Wi-Fi network's Disconnect returns before its job has made its
    // last report, which a new connection would take for its own.
    Wifi::NetworkPtr wifi = env.WifiManager().GetNetwork(L"Home WPA2");
    ASSERT_TRUE(kxtest::WaitFor([&] { return wifi->GetOperationCount() == 0; }));

    Wifi::ConnectionProfilePtr typed = kxwifitest::Profile(L"Home WPA2");
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*typed));
    kxtest::Log().Clear();
    EXPECT_EQ(NoError, home->Connect());
    EXPECT_TRUE(kxtest::Log().Contains(L"with the user's profile"));
}

// A stored profile name that finds an incomplete profile: the listeners are
// asked, and nobody completing it, it is used as it is.
TEST_F(WifiMonitorTest, IncompleteStoredProfileIsUsedWhenNobodyCompletesIt)
{
    env.StartWifi({Seen(L"Cafe")});
    ASSERT_TRUE(recorder->WaitFor("found Cafe"));
    ASSERT_TRUE(env.Wifi().Profiles().CreateProfile(*kxwifitest::Profile(L"Cafe", Wifi::Wispr)));
    env.WifiWorld().SetJob(L"Cafe", kxwifitest::JobScript::Connects());
    NetworkPtr cafe = monitor->GetNetwork(L"Cafe");
    cafe->SetProfileName(L"Cafe");
    ManagerRecorderPtr listener(new ManagerRecorder);
    cafe->AddListener(listener);
    cafe->Connect();
    EXPECT_TRUE(listener->Has("profile Cafe"));
    EXPECT_EQ(1, env.WifiWorld().Calls("job")) << "connected with the incomplete profile";
}

TEST_F(WifiMonitorTest, StatisticsProviderOverTheWifiStore)
{
    Wifi::ConnectionStatistic record(L"Alpha", Wifi::MacAddr(0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e), 60000, 1000, 2000,
                                     300, 400, Toolkit::DateTime(2026, 3, 2, 10, 0, 0));
    ASSERT_EQ(0u, env.Wifi().Statistics().RegisterStatistic(record));
    WifiStatisticsManagerStub stub;
    StatisticNetworkList networks{std::make_pair(TString<wchar_t>(L"kept"), TechnologyModem)};
    stub.GetNetworks(networks);
    ASSERT_EQ(2u, networks.size());
    EXPECT_EQ(L"Alpha", networks.back().first);
    NetworkStatisticList records;
    stub.GetStatistics(records, L"Alpha");
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(L"Alpha", records[0]->GetNetworkName());
    EXPECT_EQ(3000u, records[0]->GetVolume());
    EXPECT_EQ(400u, records[0]->GetEmittionSpeedMax());
    EXPECT_FALSE(records[0]->IsRoaming());
    NetworkStatisticPtr total;
    stub.GetStatistic(total, Toolkit::DateTime(2027, 1, 1, 0, 0, 0), Toolkit::DateTime(2027, 2, 1, 0, 0, 0));
    ASSERT_TRUE(total) << "a period without rows totals 0";
    EXPECT_EQ(0u, total->GetVolume());
}
