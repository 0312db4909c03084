// The network model: statuses and the statistic of a running connection,
// the roaming question, the type's technology byte, the profile name kept
// in the settings file; and the monitor base.
#include "VoravTestSupport.h"

#include "support/LogCapture.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

// A network counting its statistics.
class CountingNetwork : public Network
{
public:
    CountingNetwork(const std::wstring& key, bool roaming = false)
        : Network(key, L"dev", L"name", TechnologyModem | 0x801, ProtectionNone, 10, roaming, false)
    {
    }
    NetworkStatisticPtr CreateStats() override
    {
        ++made;
        return NetworkStatisticPtr(new TestStatistic(GetKey(), L"name", made));
    }
    int made = 0;
};

// Records what a network's listener sees, with the flags read at the call.
class NetworkListener : public VoravEzivazoEvents
{
public:
    void OnConnectionProgress(Network& n, ConnectionStatus s, bool& cancel) override
    {
        lines.push_back("progress " + std::to_string(s) + (n.IsLimitedConnectivity() ? " limited" : "") +
                        (cancel ? " cancel" : ""));
    }
    void OnRoamingConnectionRequested(Network&, RoamingConnectionState& state) override
    {
        lines.push_back("roaming");
        state = answer;
    }
    RoamingConnectionState answer = RoamingUnanswered;
    std::vector<std::string> lines;
};

} // namespace

TEST(NetworkModelTest, FreshNetwork)
{
    CountingNetwork n(L"k");
    EXPECT_EQ(Disconnected, n.GetCurrentConnectionStatus());
    EXPECT_FALSE(n.GetStats());
    EXPECT_FALSE(n.IsLimitedConnectivity());
    EXPECT_EQ(Refused, n.Network::Connect());
    EXPECT_EQ(Refused, n.Network::Disconnect());
}

TEST(NetworkModelTest, StatisticFromConnectedToTheEnd)
{
    CountingNetwork n(L"k");
    bool cancel = false;
    struct Step
    {
        ConnectionStatus status;
        int made;
        bool stats;
    } steps[] = {
        {Init, 0, false},
        {Connected, 1, true},
        {Connected, 1, true},          // an existing statistic stays
        {NeedAdminCredentials, 1, true},
        {Disconnected, 1, false},
        {Connected, 2, true},          // made again after the end
        {Error, 2, false},
        {Connected, 3, true},
        {ErrorNeedAdminCredentials, 3, false},
        {Connected, 4, true},
        {ErrorRoamingConnection, 4, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.status);
        n.SendConnectionProgress(s.status, cancel);
        EXPECT_EQ(s.status, n.GetCurrentConnectionStatus());
        EXPECT_EQ(s.made, n.made);
        EXPECT_EQ(s.stats, static_cast<bool>(n.GetStats()));
    }
}

TEST(NetworkModelTest, StatisticHandedOutOutlivesTheConnection)
{
    CountingNetwork n(L"k");
    bool cancel = false;
    n.SendConnectionProgress(Connected, cancel);
    NetworkStatisticPtr held = n.GetStats();
    n.SendConnectionProgress(Disconnected, cancel);
    ASSERT_TRUE(held);
    EXPECT_EQ(L"k", held->GetNetworkKey());
    EXPECT_EQ(1u, held->GetDuration()) << "the first statistic made";
}

TEST(NetworkModelTest, TypeKeepsItsTechnology)
{
    CountingNetwork n(L"k");
    n.SetType(TechnologyWifi | 0x8000);
    EXPECT_EQ(TechnologyModem | 0x8000, n.GetType());
    n.SetType(0x1000);
    EXPECT_EQ(TechnologyModem | 0x1000, n.GetType());
}

TEST(NetworkModelTest, RoamingQuestion)
{
    struct Row
    {
        const char* name;
        bool roaming;
        RoamingConnectionState answer;
        bool refused;
        std::vector<std::string> lines;
    } rows[] = {
        {"not roaming: nobody asked", false, RoamingRefused, false, {}},
        {"accepted", true, RoamingAccepted, false, {"roaming"}},
        {"refused", true, RoamingRefused, true, {"roaming", "progress 27 cancel"}},
        {"unanswered counts as refused", true, RoamingUnanswered, true, {"roaming", "progress 27 cancel"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CountingNetwork n(L"k", r.roaming);
        Toolkit::smart_ptr<NetworkListener, Toolkit::smart_ptr_policy> listener(new NetworkListener);
        listener->answer = r.answer;
        n.AddListener(listener);
        EXPECT_EQ(r.refused, n.SendRoamingConnectionRequested());
        EXPECT_EQ(r.lines, listener->lines);
    }
}

TEST(NetworkModelTest, LimitedConnectivityReportsTheUnchangedStatus)
{
    CountingNetwork n(L"k");
    Toolkit::smart_ptr<NetworkListener, Toolkit::smart_ptr_policy> listener(new NetworkListener);
    n.AddListener(listener);
    bool cancel = false;
    n.SendConnectionProgress(Connected, cancel);
    n.SendUpdateLimitedConnectivity(true);
    EXPECT_EQ((std::vector<std::string>{"progress 8", "progress 8 limited"}), listener->lines);
    EXPECT_TRUE(n.IsLimitedConnectivity());
}

TEST(NetworkModelTest, ProfileNameInTheNetworksHive)
{
    kxtest::ProgramFoldersScope folders;
    CountingNetwork n(L"35327\u00e9");
    TString<wchar_t> name(L"left over");
    n.GetProfileName(name);
    EXPECT_TRUE(name.empty()) << "nothing stored: emptied";
    n.SetProfileName(L"Work APN");
    n.GetProfileName(name);
    EXPECT_EQ(L"Work APN", name);
    // The hive is named by the key's UTF-8 bytes.
    Preferences::DictionaryPtr hive =
        Preferences::Dictionary::OpenReadOnly(Toolkit::UTF8::ToUNICODE(folders.UserFile("voravezivazo.kxf")),
                                              "35327\xc3\xa9");
    ASSERT_TRUE(hive);
    TString<wchar_t> stored;
    EXPECT_TRUE(hive->Get("prf", stored));
    EXPECT_EQ(L"Work APN", stored);
}

TEST(NetworkMonitorTest, MapAndDispatching)
{
    TestMonitor monitor(TechnologyWifi);
    ManagerRecorderPtr recorder(new ManagerRecorder);
    monitor.AddListener(recorder);
    monitor.DoLastDispatching();
    EXPECT_TRUE(recorder->Lines().empty()) << "empty map: nothing lost";

    monitor.Know(WifiNet(L"b"));
    monitor.Know(WifiNet(L"a"));
    NetworkList networks{WifiNet(L"x"), WifiNet(L"y")};
    monitor.GetNetworks(networks);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "a", "b"}), Keys(networks)) << "appended in key order";
    EXPECT_FALSE(monitor.GetNetwork(L"c"));

    NetworkPtr a = monitor.GetNetwork(L"a");
    ASSERT_TRUE(a);
    const NetworkType before = a->GetType();
    monitor.UpdateNetwork(*a, L"renamed", 0, 77, true, true);
    EXPECT_EQ(before, a->GetType()) << "type 0 keeps the type";
    EXPECT_EQ(L"renamed", a->GetName());
    EXPECT_EQ(77u, a->GetLinkQuality());
    EXPECT_TRUE(a->IsRoaming());
    EXPECT_TRUE(a->IsHidden());
    monitor.UpdateNetwork(*a, L"renamed", TechnologyModem | 0x4000, 77, true, true);
    EXPECT_EQ(TechnologyWifi | 0x4000, a->GetType());

    monitor.DoLastDispatching();
    EXPECT_EQ((std::vector<std::string>{"updated a", "updated a", "lost a", "lost b"}), recorder->Lines());
    EXPECT_TRUE(monitor.GetNetwork(L"a")) << "the map stays";
}
