/*
 * Builds the nested settings that describe one Wi-Fi connection to NetworkManager: section names
 * lead to properties, and properties to tagged values. BuildConnectionSettings fills the wireless
 * section and hands it to gnetwork_manager_connection_build_security, which chooses the security
 * section by authentication mode. That function calls gnetwork_manager_connection_add_encryption
 * for the cipher and key, and adds an 802.1X section for Wpa and Wpa2. A null section pointer
 * means that the section is left out. The SSID must be in the wireless section before security is
 * built, because the 0.7 build reads it from there as salt.
 */
#include "wifi/LinuxNMWifi/ConnectionSettings.h"

#include "wifi/LinuxNMWifi/BuildVersion.h"
#include "wifi/LinuxNMWifi/WirelessKeys.h"

#include <uuid/uuid.h>

namespace LinuxNMWifi {

const char* const c_szConnectionSetting = "connection";
const char* const c_szWirelessSetting = "802-11-wireless";
const char* const c_szWirelessSecuritySetting = "802-11-wireless-security";
const char* const c_szDot1xSetting = "802-1x";

namespace {

// Counts SSID bytes only. ConnectionId adds two brackets, so an id can reach 32 bytes, and SSIDs
// that share their first 30 bytes can get the same id; the uuid still tells them apart.
const size_t c_uIdSsidBytes = 30;

} // namespace

// Like the other factories, sets kind together with the one member that belongs to it. The two
// must agree, because operator== looks at no other member.
SettingValue SettingValue::Text(const TString<char>& text)
{
    SettingValue v;
    v.kind = String;
    v.text = text;
    return v;
}

SettingValue SettingValue::Flag(bool flag)
{
    SettingValue v;
    v.kind = Boolean;
    v.flag = flag;
    return v;
}

SettingValue SettingValue::Number(unsigned int number)
{
    SettingValue v;
    v.kind = UInt;
    v.number = number;
    return v;
}

// Copies by range, not as a C string, so an SSID containing a zero byte keeps its full length.
SettingValue SettingValue::ByteArray(const TString<char>& bytes)
{
    SettingValue v;
    v.kind = Bytes;
    v.bytes.assign(bytes.begin(), bytes.end());
    return v;
}

SettingValue SettingValue::Strings(const std::vector<TString<char>>& list)
{
    SettingValue v;
    v.kind = StringList;
    v.list = list;
    return v;
}

bool SettingValue::operator==(const SettingValue& other) const
{
    // Values of different kinds are never equal, even if they look alike: Number(0) differs from
    // Flag(false).
    if (kind != other.kind)
        return false;
    switch (kind) {
    case String:
        return text == other.text;
    case Boolean:
        return flag == other.flag;
    case UInt:
        return number == other.number;
    case Bytes:
        return bytes == other.bytes;
    case StringList:
        return list == other.list;
    }
    return false;
}

TString<char> ConnectionId(const TString<char>& ssid)
{
    return "[" + CutUtf8(ssid, c_uIdSsidBytes) + "]";
}

ConnectionSettings BuildConnectionSettings(const WirelessInput& input, const TString<char>& uuid, TString<char>& id)
{
    Setting wireless;
    wireless["ssid"] = SettingValue::ByteArray(input.ssid);
    wireless["mode"] = SettingValue::Text(input.mode == Wifi::Network::AdHoc ? "adhoc" : "infrastructure");

    std::unique_ptr<Setting> security, dot1x;
    // Has to follow the "ssid" assignment above: the 0.7 build would otherwise derive the
    // pre-shared key with an empty salt.
    gnetwork_manager_connection_build_security(input, wireless, security, dot1x);

    Setting connection;
    connection["type"] = SettingValue::Text(c_szWirelessSetting);
    // Keeps NetworkManager from bringing this connection up by itself; it is meant to start on an
    // explicit activation.
    connection["autoconnect"] = SettingValue::Flag(false);
    id = ConnectionId(input.ssid);
    connection["id"] = SettingValue::Text(id);
    connection["uuid"] = SettingValue::Text(uuid);

    ConnectionSettings settings;
    // The "security" property names the section that holds the details, so the two are added
    // together or not at all.
    if (security) {
        wireless["security"] = SettingValue::Text(c_szWirelessSecuritySetting);
        settings[c_szWirelessSecuritySetting] = *security;
    }
    if (dot1x)
        settings[c_szDot1xSetting] = *dot1x;
    // Stores a copy, so it has to come after the "security" property was added to wireless; a
    // later change would not reach the result.
    settings[c_szWirelessSetting] = wireless;
    settings[c_szConnectionSetting] = connection;
    return settings;
}

TString<char> NewUuid()
{
    uuid_t uuid;
    uuid_generate_random(uuid);
    // Room for the 36 characters of a textual UUID and the closing zero that uuid_unparse_lower
    // writes.
    char text[37] = {};
    uuid_unparse_lower(uuid, text);
    return TString<char>(text);
}

} // namespace LinuxNMWifi

using LinuxNMWifi::Setting;
using LinuxNMWifi::SettingValue;
using LinuxNMWifi::WirelessInput;

void gnetwork_manager_connection_build_security(const WirelessInput& input, Setting& wireless,
                                                std::unique_ptr<Setting>& security, std::unique_ptr<Setting>& dot1x)
{
    security.reset(new Setting);
    dot1x.reset();
    switch (input.authentication) {
    case Wifi::Open:
    case Wifi::Shared:
        // Without encryption there is no security section at all. With WEP, "none" is
        // NetworkManager's key management for static keys, and transmit index 0 selects the
        // "wep-key0" that is filled in later.
        if (input.encryption == Wifi::None) {
            security.reset();
            return;
        }
        (*security)["key-mgmt"] = SettingValue::Text("none");
        (*security)["wep-tx-keyidx"] = SettingValue::Number(0);
        break;
    // "rsn" is NetworkManager's name for WPA2, so the list limits the connection to the one
    // protocol generation that was detected.
    case Wifi::Wpa:
    case Wifi::Wpa2:
        (*security)["key-mgmt"] = SettingValue::Text("wpa-eap");
        (*security)["proto"] = SettingValue::Strings({input.authentication == Wifi::Wpa ? "wpa" : "rsn"});
        break;
    case Wifi::WpaPsk:
    case Wifi::Wpa2Psk:
        (*security)["key-mgmt"] = SettingValue::Text("wpa-psk");
        (*security)["proto"] = SettingValue::Strings({input.authentication == Wifi::WpaPsk ? "wpa" : "rsn"});
        break;
    default:
        // No access point reports another mode: nothing to secure.
        security.reset();
        return;
    }
#if KX_NM_BUILD == 7
    gnetwork_manager_connection_add_encryption(*security, input, wireless);
#else
    gnetwork_manager_connection_add_encryption(*security, input);
#endif
    if (input.authentication == Wifi::Wpa || input.authentication == Wifi::Wpa2) {
        dot1x.reset(new Setting);
        (*dot1x)["eap"] = SettingValue::Strings({"ttls"});
        (*dot1x)["phase2-auth"] = SettingValue::Text("mschapv2");
        (*dot1x)["identity"] = SettingValue::Text("");
    }
}

#if KX_NM_BUILD == 7
void gnetwork_manager_connection_add_encryption(Setting& security, const WirelessInput& input,
                                                const Setting& wireless)
#else
void gnetwork_manager_connection_add_encryption(Setting& security, const WirelessInput& input)
#endif
{
    // The input carries a single cipher, so either "pairwise" or "group" is set, never both: Ccmp
    // gives pairwise "ccmp" and no "group". A mode without a case leaves both unset.
    switch (input.encryption) {
    case Wifi::Wep40:
    case Wifi::Wep104:
    case Wifi::Wep: {
        security["auth-alg"] = SettingValue::Text("open");
        const TString<char> key = LinuxNMWifi::WepKeyText(input.key);
        // An empty key gives no value: the property stays unset.
        if (!key.empty())
            security["wep-key0"] = SettingValue::Text(key);
        security["key-mgmt"] = SettingValue::Text("none");
        break;
    }
    case Wifi::Tkip:
        security["pairwise"] = SettingValue::Strings({"tkip"});
        break;
    case Wifi::Ccmp:
        security["pairwise"] = SettingValue::Strings({"ccmp"});
        break;
    case Wifi::GroupWep40:
        security["group"] = SettingValue::Strings({"wep40"});
        break;
    case Wifi::GroupWep104:
        security["group"] = SettingValue::Strings({"wep104"});
        break;
    case Wifi::GroupTkip:
        security["group"] = SettingValue::Strings({"tkip"});
        break;
    case Wifi::GroupCcmp:
        security["group"] = SettingValue::Strings({"ccmp"});
        break;
    default:
        break;
    }
    if (input.authentication == Wifi::WpaPsk || input.authentication == Wifi::Wpa2Psk) {
#if KX_NM_BUILD == 7
        // WPA derives its key from passphrase and SSID together, so the same passphrase gives
        // different keys on different networks. The lookup uses find because wireless is const; a
        // missing SSID gives an empty salt.
        const auto ssid = wireless.find("ssid");
        const TString<char> salt = ssid == wireless.end()
                                       ? TString<char>()
                                       : TString<char>(ssid->second.bytes.begin(), ssid->second.bytes.end());
        security["psk"] = SettingValue::Text(LinuxNMWifi::DerivedPsk(input.key, salt));
#else
        security["psk"] = SettingValue::Text(input.key);
#endif
    }
}
