/*
 * Turns the raw numbers and bytes of one access point into a network description.
 * DescribeAccessPoint leads: it settles the SSID first, because that alone can reject the access
 * point, and then fills in address, mode, band and security, where unknown values have a fallback.
 * MapSecurity picks the authentication and leaves the choice of cipher to MapEncryptionMode. The
 * constant tables are the only shared data, so calls do not affect each other.
 */
#include "wifi/LinuxNMWifi/AccessPointReading.h"

#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <iterator>

namespace LinuxNMWifi {

namespace {

const unsigned int c_uPskKeyManagement = 0x100;

const unsigned int c_auBgFrequencies[] = {2412, 2417, 2422, 2427, 2432, 2437, 2442,
                                           2447, 2452, 2457, 2462, 2467, 2472, 2484};

// Holds 5760 and 5800 beside the usual channels, and no 5270 or 5310.
const unsigned int c_auAFrequencies[] = {4915, 4920, 4925, 4935, 4945, 4960, 4980, 5035, 5040, 5045, 5055, 5060,
                                          5080, 5170, 5180, 5190, 5200, 5210, 5220, 5230, 5240, 5250, 5260, 5280,
                                          5290, 5300, 5320, 5500, 5520, 5540, 5560, 5580, 5600, 5620, 5640, 5660,
                                          5680, 5700, 5745, 5760, 5765, 5785, 5800, 5805, 5825};

// Taking the array by reference lets the compiler work out N, so a table can gain entries without
// a count to keep in step. The search is linear and needs no sorted order.
template <size_t N>
bool Listed(const unsigned int (&list)[N], unsigned int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

} // namespace

Wifi::EncryptionMode MapEncryptionMode(unsigned int flags)
{
    // Row order is the priority: 0xC (TKIP and CCMP) gives Tkip, and 0x88 gives the pairwise Ccmp,
    // not GroupCcmp. The key management bit 0x100 has no row, so on its own it ends in None.
    static const struct
    {
        unsigned int bit;
        Wifi::EncryptionMode mode;
    } c_aOrder[] = {{0x1, Wifi::Wep40},        {0x2, Wifi::Wep104},      {0x4, Wifi::Tkip},
                    {0x8, Wifi::Ccmp},         {0x10, Wifi::GroupWep40}, {0x20, Wifi::GroupWep104},
                    {0x40, Wifi::GroupTkip},   {0x80, Wifi::GroupCcmp}};
    for (const auto& entry : c_aOrder)
        if (flags & entry.bit)
            return entry.mode;
    return Wifi::None;
}

Wifi::Network::NetworkType GetWifiNetworkTypeFromFrequency(unsigned int frequency)
{
    if (Listed(c_auBgFrequencies, frequency))
        return Wifi::Network::Dot11g;
    if (Listed(c_auAFrequencies, frequency))
        return Wifi::Network::Dot11a;
    return Wifi::Network::Unrecognised;
}

void MapSecurity(unsigned int flags, unsigned int wpaFlags, unsigned int rsnFlags,
                 Wifi::AuthenticationMode& authentication, Wifi::EncryptionMode& encryption)
{
    // Flags of 0 decide alone, whatever the other two hold. Example: flags 0x1, wpaFlags 0,
    // rsnFlags 0x188 reaches the RSN branch, where 0x100 gives Wpa2Psk and 0x8 gives Ccmp.
    if (flags == 0) {
        authentication = Wifi::Open;
        encryption = Wifi::None;
    } else if (wpaFlags != 0) {
        authentication = (wpaFlags & c_uPskKeyManagement) ? Wifi::WpaPsk : Wifi::Wpa;
        encryption = MapEncryptionMode(wpaFlags);
    } else if (rsnFlags != 0) {
        authentication = (rsnFlags & c_uPskKeyManagement) ? Wifi::Wpa2Psk : Wifi::Wpa2;
        encryption = MapEncryptionMode(rsnFlags);
    } else {
        authentication = Wifi::Shared;
        encryption = Wifi::Wep40;
    }
}

bool DescribeAccessPoint(const AccessPointProperties& properties, NetworkDescription& description)
{
    if (!properties.hasSsid || properties.ssid.empty())
        return false;
    // The conversion stops at a zero byte and gives nothing for bytes that
    // are not UTF-8.
    description.ssid = Toolkit::UTF8::ToUNICODE(properties.ssid);
    // A rejection here has already overwritten description.ssid and left the other fields as they
    // were, so the description counts only after a true result.
    if (description.ssid.empty())
        return false;
    description.bssid = properties.hasHwAddress
                            ? Wifi::MacAddr(Toolkit::UTF8::ToUNICODE(properties.hwAddress), L":")
                            : Wifi::MacAddr();
    description.mode = properties.mode == c_uAdHocMode ? Wifi::Network::AdHoc : Wifi::Network::Infrastructure;
    description.type = GetWifiNetworkTypeFromFrequency(properties.frequency);
    description.secured = properties.flags != 0;
    MapSecurity(properties.flags, properties.wpaFlags, properties.rsnFlags, description.authentication,
                description.encryption);
    description.linkQuality = properties.strength;
    return true;
}

} // namespace LinuxNMWifi
