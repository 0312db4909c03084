// Devices and access points through the D-Bus worker against the fake
// NetworkManager: what an enumeration pass gives, in what order, what it
// leaves out, how a device's interface is named in each build, and what it
// asked NetworkManager and HAL.
#include "NmWifiTestSupport.h"

#include "wifi/LinuxNMWifi/LinuxNMExtendedData.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include "toolkit/core/UTF8.h"

#include "support/LogCapture.h"

#include <algorithm>

using namespace nmtest;
using kxtest::NmAccessPoint;
using kxtest::NmDevice;

namespace {

class DiscoveryDBusTest : public NmFixture
{
protected:
    // One pass of the plug-in's discoverer: the networks in order.
    std::vector<Wifi::NetworkPtr> Pass(Wifi::DiscovererPtr discoverer, bool expectBegin = true)
    {
        std::vector<Wifi::NetworkPtr> networks;
        EXPECT_EQ(expectBegin, discoverer->Begin(false));
        for (Wifi::NetworkPtr n = discoverer->FindNext(); n; n = discoverer->FindNext())
            networks.push_back(n);
        EXPECT_FALSE(discoverer->FindNext()) << "exhausted stays exhausted";
        EXPECT_TRUE(discoverer->End());
        return networks;
    }

    static std::vector<std::wstring> Ssids(const std::vector<Wifi::NetworkPtr>& networks)
    {
        std::vector<std::wstring> ssids;
        for (const auto& n : networks)
            ssids.push_back(n->GetSSID());
        return ssids;
    }

    static std::string AccessPointPath(const Wifi::NetworkPtr& network)
    {
        auto data = network->GetExtendedData().DynamicCast<LinuxNMWifi::LinuxNMExtendedData>();
        return data ? std::string(data->GetAccessPointPath()) : std::string("(none)");
    }

    static std::string DevicePath(const Wifi::NetworkPtr& network)
    {
        Wifi::NetworkAdapterPtr adapter = network->GetFirstAdapter();
        auto ours = dynamic_cast<LinuxNMWifi::NetworkAdapter*>(adapter.get());
        return ours ? std::string(ours->GetDevicePath()) : std::string("(none)");
    }
};

} // namespace

TEST_F(DiscoveryDBusTest, APassListsTheAccessPointsOfEveryWirelessDeviceInOrder)
{
    NmAccessPoint wpa2 = NmAccessPoint::Wpa2("Home", "secret123");
    wpa2.bssid = "00:1A:2B:3C:4D:5E";
    wpa2.strength = 87;
    wpa2.frequency = 5180;
    NmAccessPoint adhoc = NmAccessPoint::Open("Party");
    adhoc.mode = 1;
    adhoc.frequency = 2484;
    NmAccessPoint wep = NmAccessPoint::Wep("Old", "abcdefghijklm");
    NmAccessPoint hidden = NmAccessPoint::Open("");
    NmAccessPoint latin1 = NmAccessPoint::Open("");
    latin1.rawSsid = true;
    latin1.ssidHex = "436166e9";
    NmAccessPoint noSsid = NmAccessPoint::Open("Ghost");
    noSsid.omit = {"Ssid"};
    NmAccessPoint corp = NmAccessPoint::Wpa2Enterprise("Corp");

    kxtest::NmModel model = Model({wpa2, hidden, adhoc, latin1, noSsid});
    model.devices.insert(model.devices.begin() + 0, NmDevice::Wired("eth0"));
    model.devices.push_back(NmDevice::Wireless("wlan1", {wep, corp}));
    ASSERT_NO_FATAL_FAILURE(StartFake(model));
    ASSERT_NO_FATAL_FAILURE(StartPlugin(0));
    ASSERT_TRUE(WaitForDevice(1));
    ASSERT_TRUE(WaitForDevice(2));

    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    const std::vector<Wifi::NetworkPtr> networks = Pass(discoverer);
    EXPECT_EQ((std::vector<std::wstring>{L"Home", L"Party", L"Old", L"Corp"}), Ssids(networks))
        << "the first device's networks first; no hidden, garbled or nameless SSID";
    ASSERT_EQ(4u, networks.size());

    const Wifi::Network& home = *networks[0];
    EXPECT_TRUE(Wifi::MacAddr(0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E) == home.GetMacAddress());
    EXPECT_EQ(Wifi::Network::Infrastructure, home.GetMode());
    EXPECT_EQ(Wifi::Network::Dot11a, home.GetType());
    EXPECT_EQ(87u, home.GetLinkQuality());
    EXPECT_EQ(Wifi::Wpa2Psk, home.GetAuthenticationMode());
    EXPECT_EQ(Wifi::Ccmp, home.GetEncryptionMode());
    EXPECT_FALSE(home.IsHidden());
    EXPECT_EQ(Wifi::Network::AdHoc, networks[1]->GetMode());
    EXPECT_EQ(Wifi::Network::Dot11g, networks[1]->GetType());
    EXPECT_EQ(Wifi::Open, networks[1]->GetAuthenticationMode());
    EXPECT_EQ(Wifi::Shared, networks[2]->GetAuthenticationMode());
    EXPECT_EQ(Wifi::Wpa2, networks[3]->GetAuthenticationMode());

    EXPECT_EQ("/org/freedesktop/NetworkManager/AccessPoint/1", AccessPointPath(networks[0]));
    EXPECT_EQ("/org/freedesktop/NetworkManager/AccessPoint/6", AccessPointPath(networks[2]));
    EXPECT_EQ(m_pNm->DevicePath(1), DevicePath(networks[0]));
    EXPECT_EQ(m_pNm->DevicePath(2), DevicePath(networks[3]));
    EXPECT_EQ(networks[0]->GetFirstAdapter().get(), networks[1]->GetFirstAdapter().get())
        << "one adapter for the networks of one device";
    EXPECT_FALSE(networks[0]->GetFirstAdapter()->GetMacAddress()) << "wlan0 is no interface of this machine";

    Wifi::NetworkAdapterPtr first = discoverer->GetFirstAdapter();
    ASSERT_TRUE(first);
    EXPECT_EQ(m_pNm->DevicePath(1), dynamic_cast<LinuxNMWifi::NetworkAdapter&>(*first).GetDevicePath());
}

TEST_F(DiscoveryDBusTest, FiftyAccessPoints)
{
    std::vector<NmAccessPoint> aps;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 50; ++i) {
        aps.push_back(NmAccessPoint::Wpa2("Net" + std::to_string(i), "secret123"));
        expected.push_back(L"Net" + std::to_wstring(i));
    }
    ASSERT_NO_FATAL_FAILURE(StartFake(Model(aps)));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    EXPECT_EQ(expected, Ssids(Pass(m_Plugin.GetDiscoverer())));
    EXPECT_EQ(50u, m_pNm->Calls("nm GetAll ").size());
}

TEST_F(DiscoveryDBusTest, WithoutAWirelessDeviceAPassFindsNothingAndKeepsNothing)
{
    kxtest::NmModel model;
    model.version = BuildVersion();
    model.devices.push_back(NmDevice::Wired("eth0"));
    ASSERT_NO_FATAL_FAILURE(StartFake(model));
    ASSERT_NO_FATAL_FAILURE(StartPlugin(0));
    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    EXPECT_TRUE(Pass(discoverer, false).empty());
    EXPECT_FALSE(discoverer->GetFirstAdapter());
}

// The interface name decides the byte counters and the link-local test.
// NetworkManager 0.7 names it through HAL, whose object lies at the
// device's Udi; 0.8 in the device's "Interface".
TEST_F(DiscoveryDBusTest, TheInterfaceNameOfADevice)
{
    NmDevice halAtUdi = NmDevice::Wireless("wlan0", {NmAccessPoint::Open("A")});
    halAtUdi.halInterface = "wlan0";
    NmDevice noHal = NmDevice::Wireless("wlan1", {NmAccessPoint::Open("B")});
    noHal.hal = false;
    kxtest::NmModel model;
    model.version = BuildVersion();
    model.devices = {halAtUdi, noHal};
    // A HAL object where an old HAL had it: at NetworkManager's own path,
    // with no Udi to name it.
    NmDevice oldLayout = NmDevice::Wireless("wlan2", {NmAccessPoint::Open("C")});
    oldLayout.udi = "/org/freedesktop/NetworkManager/Devices/2";
    oldLayout.omit = {"Udi"};
    model.devices.push_back(oldLayout);
    ASSERT_NO_FATAL_FAILURE(StartFake(model));
    ASSERT_NO_FATAL_FAILURE(StartPlugin(3));
    const std::wstring expected[] = {L"wlan0", KX_NM_BUILD == 7 ? L"" : L"wlan1", L"wlan2"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i], Wrapper().GetIfaceNameForInterface(m_pNm->DevicePath(i))) << i;

    const std::vector<std::string> hal = m_pNm->Calls("hal ");
    if (KX_NM_BUILD == 7) {
        EXPECT_NE(hal.end(), std::find(hal.begin(), hal.end(),
                                       "hal GetPropertyString /org/freedesktop/Hal/devices/net_wlan0 net.interface"));
        EXPECT_NE(hal.end(), std::find(hal.begin(), hal.end(),
                                       "hal GetPropertyString /org/freedesktop/NetworkManager/Devices/2 net.interface"))
            << "the device's own path when it names no Udi";
    } else {
        EXPECT_TRUE(hal.empty()) << "0.8 never asks HAL";
    }
}

// NetworkManager stops answering in the middle of a pass: the pass gives
// up at its one deadline (not after a call's limit for each access point),
// and the worker is free for the next request soon after.
TEST_F(DiscoveryDBusTest, APassHasOneDeadline)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.callTimeout = 1000;
    delays.discoveryPassWait = 2500;
    DelaysScope scope(delays);
    std::vector<NmAccessPoint> aps;
    for (int i = 0; i < 8; ++i)
        aps.push_back(NmAccessPoint::Open("Net" + std::to_string(i)));
    ASSERT_NO_FATAL_FAILURE(StartFake(Model(aps)));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    ASSERT_TRUE(m_pNm->Nm("SetHanging", {"string:GetAll", "boolean:true"}));
    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(discoverer->Begin(false));
    EXPECT_LT(kxtest::ElapsedMs(start), 5500) << "8 access points would take 8 s";
    EXPECT_TRUE(kxtest::Log().Contains(L"Wi-Fi pass given up after 2500 ms"));
    EXPECT_FALSE(discoverer->FindNext());
    EXPECT_FALSE(discoverer->GetFirstAdapter()) << "nothing more asked once the deadline passed";

    start = std::chrono::steady_clock::now();
    EXPECT_EQ(L"wlan0", Wrapper().GetIfaceNameForInterface(m_pNm->DevicePath(0)));
    EXPECT_LT(kxtest::ElapsedMs(start), 3000) << "the worker read no access point after the deadline";
}

TEST_F(DiscoveryDBusTest, AfterReleaseTheObjectsGetEmptyResults)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    ASSERT_EQ(1u, Pass(discoverer).size());
    Wifi::HostNotificationListenerPtr listener = m_Plugin.GetHostNotificationListener();
    m_Plugin.Release();
    EXPECT_FALSE(LinuxNMWifi::DBusApiWrapper::GetInstance());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(discoverer->Begin(true));
    EXPECT_FALSE(discoverer->GetFirstAdapter());
    EXPECT_LT(kxtest::ElapsedMs(start), 2000);
    listener = Wifi::HostNotificationListenerPtr();
}
