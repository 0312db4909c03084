// Reading NetworkManager's description of an access point (the properties
// of "org.freedesktop.NetworkManager.AccessPoint", NetworkManager 0.7 and
// 0.8) into what a Wifi::Network is made of: SSID, BSSID, mode, radio band,
// security and link quality. Pure functions over values already read from
// the bus; any thread.
#pragma once

#include "wifi/MacAddr.h"
#include "wifi/Network.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/TString.h"

namespace LinuxNMWifi {

// NetworkManager's "DeviceType" of a wireless device.
const unsigned int c_uWirelessDeviceType = 2;
// NetworkManager's "Mode" of an ad-hoc access point.
const unsigned int c_uAdHocMode = 1;

// The access point's properties as read; a numeric property that was
// missing reads 0.
struct AccessPointProperties
{
    bool hasSsid = false;
    TString<char> ssid;   // the "Ssid" bytes
    bool hasHwAddress = false;
    TString<char> hwAddress;
    unsigned int mode = 0;
    unsigned int strength = 0;
    unsigned int flags = 0;
    unsigned int wpaFlags = 0;
    unsigned int rsnFlags = 0;
    unsigned int frequency = 0;
};

struct NetworkDescription
{
    TString<wchar_t> ssid;
    Wifi::MacAddr bssid;
    Wifi::Network::NetworkMode mode = Wifi::Network::Infrastructure;
    Wifi::Network::NetworkType type = Wifi::Network::Unrecognised;
    bool secured = false;
    Wifi::AuthenticationMode authentication = Wifi::Open;
    Wifi::EncryptionMode encryption = Wifi::None;
    unsigned int linkQuality = 0;
};

// The network an access point stands for. False, and the access point is
// left out, when it has no SSID, an empty one or one that is not UTF-8
// text: such access points would all fall into one network named "". An
// access point without "HwAddress" keeps the all-zero BSSID.
bool DescribeAccessPoint(const AccessPointProperties& properties, NetworkDescription& description);

// The first cipher bit set in NetworkManager's security flags, in the
// order 0x1 WEP-40, 0x2 WEP-104, 0x4 TKIP, 0x8 CCMP (pairwise), 0x10
// WEP-40, 0x20 WEP-104, 0x40 TKIP, 0x80 CCMP (group); None without one.
Wifi::EncryptionMode MapEncryptionMode(unsigned int flags);

// Dot11g for the 2.4 GHz channels' frequencies (MHz), Dot11a for the 4.9
// and 5 GHz ones, Unrecognised for any other value.
Wifi::Network::NetworkType GetWifiNetworkTypeFromFrequency(unsigned int frequency);

// The authentication and encryption of an access point from its "Flags",
// "WpaFlags" and "RsnFlags": no privacy is open; WPA flags decide before
// RSN flags (0x100 marks a pre-shared key); privacy without either is WEP.
void MapSecurity(unsigned int flags, unsigned int wpaFlags, unsigned int rsnFlags,
                 Wifi::AuthenticationMode& authentication, Wifi::EncryptionMode& encryption);

} // namespace LinuxNMWifi
