// Reading NetworkManager's access-point and device values: radio band,
// security, the network an access point stands for, the device states, and
// the link-local test over an interface address list.
#include "wifi/LinuxNMWifi/AccessPointReading.h"
#include "wifi/LinuxNMWifi/ConnectionOperation.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <vector>

using namespace LinuxNMWifi;

TEST(AccessPointReadingTest, RadioBandFromTheFrequency)
{
    const struct
    {
        unsigned int mhz;
        Wifi::Network::NetworkType type;
    } rows[] = {{2412, Wifi::Network::Dot11g}, {2484, Wifi::Network::Dot11g}, {2437, Wifi::Network::Dot11g},
                {4915, Wifi::Network::Dot11a}, {5170, Wifi::Network::Dot11a}, {5760, Wifi::Network::Dot11a},
                {5800, Wifi::Network::Dot11a}, {5825, Wifi::Network::Dot11a}, {2400, Wifi::Network::Unrecognised},
                {2413, Wifi::Network::Unrecognised}, {5000, Wifi::Network::Unrecognised},
                {5270, Wifi::Network::Unrecognised}, {5310, Wifi::Network::Unrecognised},
                {0, Wifi::Network::Unrecognised}};
    for (const auto& row : rows)
        EXPECT_EQ(row.type, GetWifiNetworkTypeFromFrequency(row.mhz)) << row.mhz;
}

TEST(AccessPointReadingTest, SecurityFromTheFlags)
{
    const struct
    {
        const char* name;
        unsigned int flags, wpa, rsn;
        Wifi::AuthenticationMode authentication;
        Wifi::EncryptionMode encryption;
    } rows[] = {
        {"WPA: pairwise TKIP and CCMP, group TKIP, PSK", 1, 0x14C, 0, Wifi::WpaPsk, Wifi::Tkip},
        {"WPA2: pairwise and group CCMP, 802.1X", 1, 0, 0x288, Wifi::Wpa2, Wifi::Ccmp},
        {"WPA flags decide before RSN flags", 1, 0x208, 0x188, Wifi::Wpa, Wifi::Ccmp},
        {"privacy without WPA: WEP", 1, 0, 0, Wifi::Shared, Wifi::Wep40},
        {"no privacy: open, whatever the other flags", 0, 0x14C, 0x188, Wifi::Open, Wifi::None},
        {"a group cipher only", 1, 0, 0x180, Wifi::Wpa2Psk, Wifi::GroupCcmp},
        {"group WEP-104", 1, 0, 0x120, Wifi::Wpa2Psk, Wifi::GroupWep104},
        {"no cipher bit", 1, 0x100, 0, Wifi::WpaPsk, Wifi::None},
    };
    for (const auto& row : rows) {
        Wifi::AuthenticationMode authentication;
        Wifi::EncryptionMode encryption;
        MapSecurity(row.flags, row.wpa, row.rsn, authentication, encryption);
        EXPECT_EQ(row.authentication, authentication) << row.name;
        EXPECT_EQ(row.encryption, encryption) << row.name;
    }
    EXPECT_EQ(Wifi::Wep104, MapEncryptionMode(0x2 | 0x4));
    EXPECT_EQ(Wifi::None, MapEncryptionMode(0x300));
}

TEST(AccessPointReadingTest, TheNetworkAnAccessPointStandsFor)
{
    AccessPointProperties ap;
    ap.hasSsid = true;
    ap.ssid = "Caf\xc3\xa9";
    ap.hasHwAddress = true;
    ap.hwAddress = "00:1A:2b:3C:4d:5E";
    ap.mode = 2;
    ap.strength = 87;
    ap.flags = 1;
    ap.rsnFlags = 0x188;
    ap.frequency = 5180;
    NetworkDescription d;
    ASSERT_TRUE(DescribeAccessPoint(ap, d));
    EXPECT_EQ(L"Caf\u00e9", d.ssid);
    EXPECT_TRUE(Wifi::MacAddr(0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E) == d.bssid);
    EXPECT_EQ(Wifi::Network::Infrastructure, d.mode);
    EXPECT_EQ(Wifi::Network::Dot11a, d.type);
    EXPECT_TRUE(d.secured);
    EXPECT_EQ(Wifi::Wpa2Psk, d.authentication);
    EXPECT_EQ(Wifi::Ccmp, d.encryption);
    EXPECT_EQ(87u, d.linkQuality);

    ap.mode = 1;
    ap.hasHwAddress = false;
    ASSERT_TRUE(DescribeAccessPoint(ap, d));
    EXPECT_EQ(Wifi::Network::AdHoc, d.mode);
    EXPECT_FALSE(d.bssid.IsValid()) << "no HwAddress: the all-zero BSSID";
}

TEST(AccessPointReadingTest, AccessPointsWithoutAUsableSsidAreLeftOut)
{
    const struct
    {
        const char* name;
        bool has;
        std::string bytes;
    } rows[] = {
        {"no Ssid property", false, "Home"},
        {"an empty SSID (hidden network)", true, ""},
        {"zero bytes (hidden network)", true, std::string(4, '\0')},
        {"bytes that are no UTF-8", true, "Caf\xe9"},
    };
    for (const auto& row : rows) {
        AccessPointProperties ap;
        ap.hasSsid = row.has;
        ap.ssid = row.bytes;
        NetworkDescription d;
        EXPECT_FALSE(DescribeAccessPoint(ap, d)) << row.name;
    }
}

TEST(AccessPointReadingTest, DeviceStatesAsConnectionStatuses)
{
    const Wifi::ConnectionStatus expected[] = {Wifi::Disconnected,   Wifi::Disconnected, Wifi::Disconnected,
                                               Wifi::Disconnected,   Wifi::Associating,  Wifi::Associating,
                                               Wifi::Authenticating, Wifi::Associating,  Wifi::Connected,
                                               Wifi::Error,          Wifi::Disconnected, Wifi::Disconnected};
    for (unsigned int state = 0; state < sizeof expected / sizeof expected[0]; ++state)
        EXPECT_EQ(expected[state], DBusApiWrapper::MapDeviceState(state)) << state;
    EXPECT_EQ(Wifi::Disconnected, DBusApiWrapper::MapDeviceState(0xFFFFFFFF));
}

namespace {

// An interface address list as getifaddrs gives it.
class AddressList
{
public:
    void Add(const char* name, const char* ipv4)
    {
        m_Names.push_back(name);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, ipv4, &a.sin_addr);
        m_Addresses.push_back(a);
    }
    void AddPacket(const char* name)
    {
        m_Names.push_back(name);
        sockaddr_in a = {};
        a.sin_family = AF_PACKET;
        m_Addresses.push_back(a);
    }
    const ifaddrs* Get()
    {
        m_Entries.assign(m_Names.size(), ifaddrs());
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            m_Entries[i].ifa_name = const_cast<char*>(m_Names[i]);
            m_Entries[i].ifa_addr = reinterpret_cast<sockaddr*>(&m_Addresses[i]);
            m_Entries[i].ifa_next = i + 1 < m_Entries.size() ? &m_Entries[i + 1] : nullptr;
        }
        return m_Entries.empty() ? nullptr : &m_Entries[0];
    }

private:
    std::vector<const char*> m_Names;
    std::vector<sockaddr_in> m_Addresses;
    std::vector<ifaddrs> m_Entries;
};

} // namespace

TEST(AccessPointReadingTest, LinkLocalOnlyByTheInterfacesLastIpv4Address)
{
    AddressList list;
    EXPECT_FALSE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan0")) << "an empty list";
    list.AddPacket("wlan0");
    list.Add("eth0", "169.254.1.1");
    EXPECT_FALSE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan0")) << "another interface's address";
    list.Add("wlan0", "169.254.7.9");
    EXPECT_TRUE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan0"));
    EXPECT_FALSE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan")) << "the whole name";
    list.Add("wlan0", "192.168.1.20");
    EXPECT_FALSE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan0")) << "the last address decides";
    list.Add("wlan0", "169.254.0.1");
    EXPECT_TRUE(ConnectionOperation::LinkLocalOnly(list.Get(), "wlan0"));
    AddressList other;
    other.Add("wlan0", "169.25.4.1");
    EXPECT_FALSE(ConnectionOperation::LinkLocalOnly(other.Get(), "wlan0")) << "a prefix of the text only";
}

TEST(AccessPointReadingTest, HardwareAddressOnlyWhenTheInterfaceAnswers)
{
    Toolkit::smart_ptr<Wifi::MacAddr> loopback = NetworkAdapter::ReadHardwareAddress("lo");
    ASSERT_TRUE(loopback) << "the loopback interface has one (all zero)";
    EXPECT_FALSE(loopback->IsValid());
    EXPECT_FALSE(NetworkAdapter::ReadHardwareAddress("kxnosuchif0")) << "no address for a missing interface";
    EXPECT_FALSE(NetworkAdapter::ReadHardwareAddress(""));
    EXPECT_FALSE(NetworkAdapter::ReadHardwareAddress("a-name-too-long-for-ifreq"));

    const NetworkAdapter a("/org/freedesktop/NetworkManager/Devices/0", "kxnosuchif0");
    const NetworkAdapter b("/org/freedesktop/NetworkManager/Devices/1", "kxnosuchif0");
    EXPECT_FALSE(a.GetMacAddress());
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < a);
}
