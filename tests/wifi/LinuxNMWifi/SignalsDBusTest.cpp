// NetworkManager's signals through the worker: refresh and drop requests
// for the discovery, the device states and the active connections for the
// connection job, the devices listened to, and subscriptions that come back
// when NetworkManager or its settings service restarts.
#include "NmWifiTestSupport.h"

#include "wifi/WifiEvents.h"

using namespace nmtest;
using kxtest::NmAccessPoint;
using kxtest::NmDevice;

namespace {

typedef std::vector<std::string> Lines;

// The discovery thread's side of the host notifier.
class HostRecorder : public Wifi::HostNotificationEvent, public kxtest::Recorder<std::string>
{
public:
    void OnRefreshNeeded() override { Add("refresh"); }
    void OnNetworksDropRequested() override { Add("drop"); }
    void OnScanComplete() override { Add("complete"); }
    void OnScanFailed() override { Add("failed"); }
};

class SignalsDBusTest : public NmFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFake(Model({Silent("A")})));
        ASSERT_NO_FATAL_FAILURE(StartPlugin());
    }

    // An access point whose activations never start: what the active
    // connection does comes from the test.
    static NmAccessPoint Silent(const std::string& ssid)
    {
        NmAccessPoint ap = NmAccessPoint::Open(ssid);
        ap.outcome = "silent";
        return ap;
    }

    // A wireless connection of another program in the settings service.
    void AddForeignConnection()
    {
        ASSERT_TRUE(m_pNm->Settings("AddForeign", {"string:{\"connection\":{\"id\":[\"s\",\"[A]\"],\"uuid\":[\"s\",\"u-1\"],"
                                                   "\"type\":[\"s\",\"802-11-wireless\"]},"
                                                   "\"802-11-wireless\":{\"ssid\":[\"ay\",\"41\"]}}"}));
    }

    // ActivateConnection of that connection, as another program asks for it.
    void Activate(const std::string& device, const std::string& accessPoint)
    {
        ASSERT_TRUE(kxtest::DBusSend(m_pNm->Address(), kxtest::NetworkManagerFake::c_szNmName,
                                     kxtest::NetworkManagerFake::c_szNmPath,
                                     "org.freedesktop.NetworkManager.ActivateConnection",
                                     {"string:org.freedesktop.NetworkManagerSystemSettings",
                                      "objpath:/org/freedesktop/NetworkManagerSettings/1", "objpath:" + device,
                                      "objpath:" + accessPoint}));
    }

    size_t RuleCount(const std::string& part)
    {
        size_t n = 0;
        for (const std::string& rule : m_pNm->Matches().Rules())
            n += rule.find(part) != std::string::npos;
        return n;
    }

    bool Nm(const std::string& method, const std::vector<std::string>& args = {})
    {
        return m_pNm->Nm(method, args);
    }
};

} // namespace

TEST_F(SignalsDBusTest, WhatReachesTheDiscoveryThread)
{
    Wifi::HostNotificationListenerPtr notifier = m_Plugin.GetHostNotificationListener();
    Toolkit::smart_ptr<HostRecorder> host(new HostRecorder);
    notifier->AddListener(host);

    const struct
    {
        const char* name;
        std::string method;
        std::vector<std::string> args;
        Lines expected;
    } rows[] = {
        {"wireless switched off", "SetWirelessEnabled", {"boolean:false"}, {"drop"}},
        {"wireless switched on", "SetWirelessEnabled", {"boolean:true"}, {"refresh"}},
        {"asleep", "SetState", {"uint32:1"}, {"drop"}},
        {"awake again: nothing", "SetState", {"uint32:3"}, {}},
        {"a State that is no number: nothing", "EmitStateText", {"string:1"}, {}},
        {"switched on and asleep in one change", "EmitEnabledAndState", {"boolean:true", "uint32:1"},
         {"refresh", "drop"}},
        {"an access point added", "AddAccessPoint",
         {"objpath:" + m_pNm->DevicePath(0), "string:" + kxtest::ToJson(NmAccessPoint::Open("B"))}, {"refresh"}},
        {"an access point removed", "RemoveAccessPoint", {"objpath:/org/freedesktop/NetworkManager/AccessPoint/1"},
         {"refresh"}},
        {"a wired device added", "AddDevice", {"string:" + kxtest::ToJson(NmDevice::Wired("eth0"))}, {"refresh"}},
    };
    size_t count = 0;
    for (const auto& row : rows) {
        ASSERT_TRUE(Nm(row.method, row.args)) << row.name;
        // A marker after each row: what came before it belongs to the row.
        ASSERT_TRUE(Nm("SetWirelessEnabled", {"boolean:true"}));
        count += row.expected.size() + 1;
        ASSERT_TRUE(host->WaitForSize(count)) << row.name;
        Lines got = host->All();
        Lines tail(got.end() - static_cast<long>(row.expected.size()) - 1, got.end() - 1);
        EXPECT_EQ(row.expected, tail) << row.name;
    }
    EXPECT_EQ(count, host->All().size()) << "nothing more";
    EXPECT_EQ(1u, Wrapper().ListenedDevices().size()) << "no proxies for a wired device";
}

TEST_F(SignalsDBusTest, DevicesComeAndGo)
{
    EventRecorderPtr events = Record();
    std::string reply;
    ASSERT_TRUE(m_pNm->Nm("AddDevice", {"string:" + kxtest::ToJson(NmDevice::Wireless("wlan1"))}, &reply));
    ASSERT_TRUE(WaitForDevice(1));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedDevices().size() == 2; }));

    // The same device announced twice gets one entry.
    ASSERT_TRUE(kxtest::DBusSendSignal(m_pNm->Address(), "/org/freedesktop/NetworkManager",
                                       "org.freedesktop.NetworkManager.DeviceAdded",
                                       {"objpath:" + m_pNm->DevicePath(1)}));
    ASSERT_TRUE(Nm("RemoveDevice", {"objpath:" + m_pNm->DevicePath(0)}));
    ASSERT_TRUE(events->WaitForCount(2));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedDevices() == std::vector<TString<char>>{m_pNm->DevicePath(1)}; }));
    EXPECT_EQ((Lines{"refresh", "refresh"}), events->Lines())
        << "added and removed; a signal from a connection that does not own the name is not NetworkManager's";
}

TEST_F(SignalsDBusTest, DeviceStatesAndActiveConnections)
{
    EventRecorderPtr events = Record();
    const std::string device = m_pNm->DevicePath(0);
    const struct
    {
        unsigned int state;
        unsigned int status;
    } rows[] = {{4, 2}, {6, 5}, {8, 6}, {9, 12}, {10, 11}, {3, 11}};
    Lines expected;
    for (const auto& row : rows) {
        ASSERT_TRUE(Nm("EmitDeviceState", {"uint32:" + std::to_string(row.state), "uint32:0", "uint32:0",
                                           "objpath:" + device}));
        expected.push_back("status " + device + " " + std::to_string(row.status));
    }
    ASSERT_TRUE(events->WaitForCount(expected.size()));
    EXPECT_EQ(expected, events->Lines());
}

TEST_F(SignalsDBusTest, AnActiveConnectionThatLeavesTheListReportsStateZero)
{
    // Activations on two devices give NetworkManager two active
    // connections (a device has one at a time).
    ASSERT_TRUE(Nm("AddDevice", {"string:" + kxtest::ToJson(NmDevice::Wireless("wlan1", {Silent("B")}))}));
    ASSERT_TRUE(WaitForDevice(1));
    ASSERT_NO_FATAL_FAILURE(AddForeignConnection());
    ASSERT_NO_FATAL_FAILURE(Activate(m_pNm->DevicePath(0), "/org/freedesktop/NetworkManager/AccessPoint/1"));
    ASSERT_NO_FATAL_FAILURE(Activate(m_pNm->DevicePath(1), "/org/freedesktop/NetworkManager/AccessPoint/2"));
    const std::string first = "/org/freedesktop/NetworkManager/ActiveConnection/1";
    const std::string second = "/org/freedesktop/NetworkManager/ActiveConnection/2";
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().TrackedActiveConnections().size() == 2; }));
    EventRecorderPtr events = Record();
    ASSERT_TRUE(Nm("DropActive", {"objpath:" + first}));
    ASSERT_TRUE(events->WaitForCount(2));
    EXPECT_EQ((Lines{"status " + m_pNm->DevicePath(0) + " 11", "active " + first + " 0"}), events->Lines());
    EXPECT_EQ(std::vector<TString<char>>{second}, Wrapper().TrackedActiveConnections());
    ASSERT_TRUE(Nm("EmitActiveState", {"objpath:" + second, "uint32:2"}));
    ASSERT_TRUE(events->WaitForCount(3));
    EXPECT_EQ("active " + second + " 2", events->Lines().back());
}

// NetworkManager restarts: its active connections went with it, and one
// that the new NetworkManager makes at a path still followed (it numbers
// them from the start again) is heard, not taken for the old one.
TEST_F(SignalsDBusTest, ActiveConnectionsOfARestartedNetworkManager)
{
    const std::string path = "/org/freedesktop/NetworkManager/ActiveConnection/1";
    const std::string accessPoint = "/org/freedesktop/NetworkManager/AccessPoint/1";
    ASSERT_NO_FATAL_FAILURE(AddForeignConnection());
    ASSERT_NO_FATAL_FAILURE(Activate(m_pNm->DevicePath(0), accessPoint));
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().TrackedActiveConnections() == std::vector<TString<char>>{path}; }));
    EventRecorderPtr events = Record();
    const std::string deviceRule = "path='" + m_pNm->DevicePath(0) + "',interface='org.freedesktop.NetworkManager.Device'";
    const size_t rules = RuleCount(deviceRule);
    ASSERT_TRUE(m_pNm->RestartService("nm"));
    ASSERT_TRUE(events->WaitForCount(1));
    EXPECT_EQ(Lines{"active " + path + " 0"}, events->Lines()) << "gone with the old NetworkManager";
    EXPECT_TRUE(Wrapper().TrackedActiveConnections().empty());
    ASSERT_TRUE(kxtest::WaitFor([&] { return RuleCount(deviceRule) > rules; })) << "subscribed anew";

    ASSERT_NO_FATAL_FAILURE(Activate(m_pNm->DevicePath(0), accessPoint));
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().TrackedActiveConnections() == std::vector<TString<char>>{path}; }));
    ASSERT_TRUE(Nm("EmitActiveState", {"objpath:" + path, "uint32:2"}));
    ASSERT_TRUE(events->WaitForCount(2)) << ::testing::PrintToString(events->Lines());
    EXPECT_EQ("active " + path + " 2", events->Lines().back());
}

// The signal proxies are bound to the owner that held the name when they
// were made: without following the owner, a restarted NetworkManager or
// settings service would never be heard again.
TEST_F(SignalsDBusTest, SubscriptionsComeBackAfterARestart)
{
    EventRecorderPtr events = Record();
    const std::string deviceRule = "path='" + m_pNm->DevicePath(0) + "',interface='org.freedesktop.NetworkManager.Device'";
    ASSERT_TRUE(m_pNm->RestartService("nm"));
    // The worker makes its proxies anew: a second rule for the device.
    ASSERT_TRUE(kxtest::WaitFor([&] { return RuleCount(deviceRule) >= 2; }));
    ASSERT_TRUE(Nm("SetWirelessEnabled", {"boolean:false"}));
    ASSERT_TRUE(Nm("EmitDeviceState", {"uint32:8", "uint32:7", "uint32:0", "objpath:" + m_pNm->DevicePath(0)}));
    ASSERT_TRUE(events->WaitForCount(2)) << ::testing::PrintToString(events->Lines());
    EXPECT_EQ((Lines{"drop", "status " + m_pNm->DevicePath(0) + " 6"}), events->Lines());

    ASSERT_TRUE(m_pNm->RestartService("settings"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings ListConnections").size() >= 3; }));
    std::string reply;
    ASSERT_TRUE(m_pNm->Settings("AddForeign", {"string:{\"connection\":{\"id\":[\"s\",\"[X]\"],\"uuid\":[\"s\",\"u-2\"]}}"},
                                &reply));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().size() == 1; }))
        << "the new owner's NewConnection heard";
}
