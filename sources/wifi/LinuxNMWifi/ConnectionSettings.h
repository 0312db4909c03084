// The connection description NetworkManager receives for a Wi-Fi network:
// its settings ("connection", "802-11-wireless", and for secured networks
// "802-11-wireless-security" and "802-1x"), each a map of typed
// properties, as NetworkManager 0.7 and 0.8 define them. Built from what
// was seen on the air (SSID, mode, authentication and encryption of the
// network) and the key the user typed; the profile's own security fields
// are not consulted. Pure: no D-Bus here (SettingsHash turns the result
// into the a{sa{sv}} hash). Any thread.
#pragma once

#include "wifi/Network.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/TString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LinuxNMWifi {

struct SettingValue
{
    enum Kind
    {
        String,
        Boolean,
        UInt,
        Bytes,
        StringList
    };
    Kind kind = String;
    TString<char> text;
    bool flag = false;
    unsigned int number = 0;
    std::vector<unsigned char> bytes;
    std::vector<TString<char>> list;

    static SettingValue Text(const TString<char>& text);
    static SettingValue Flag(bool flag);
    static SettingValue Number(unsigned int number);
    static SettingValue ByteArray(const TString<char>& bytes);
    static SettingValue Strings(const std::vector<TString<char>>& list);
    bool operator==(const SettingValue& other) const;
};

typedef std::map<std::string, SettingValue> Setting;
typedef std::map<std::string, Setting> ConnectionSettings;

extern const char* const c_szConnectionSetting;         // "connection"
extern const char* const c_szWirelessSetting;           // "802-11-wireless"
extern const char* const c_szWirelessSecuritySetting;   // "802-11-wireless-security"
extern const char* const c_szDot1xSetting;              // "802-1x"

// What the settings are made of.
struct WirelessInput
{
    TString<char> ssid;   // UTF-8
    Wifi::Network::NetworkMode mode = Wifi::Network::Infrastructure;
    Wifi::AuthenticationMode authentication = Wifi::Open;
    Wifi::EncryptionMode encryption = Wifi::None;
    TString<char> key;    // UTF-8, as typed
};

// The connection's name: "[" + the SSID's first 30 bytes (cut back to a
// whole character) + "]".
TString<char> ConnectionId(const TString<char>& ssid);

// The whole description, with `uuid` as the connection's "uuid"; the name
// in `id`.
ConnectionSettings BuildConnectionSettings(const WirelessInput& input, const TString<char>& uuid, TString<char>& id);

// A new random UUID in lower-case text (36 characters).
TString<char> NewUuid();

} // namespace LinuxNMWifi

// The security part: `security` (and for WPA with 802.1X `dot1x`) set, or
// left empty for an open network.
void gnetwork_manager_connection_build_security(const LinuxNMWifi::WirelessInput& input,
                                                LinuxNMWifi::Setting& wireless,
                                                std::unique_ptr<LinuxNMWifi::Setting>& security,
                                                std::unique_ptr<LinuxNMWifi::Setting>& dot1x);

// The cipher and the key, by the network's encryption and authentication.
#if KX_NM_BUILD == 7
void gnetwork_manager_connection_add_encryption(LinuxNMWifi::Setting& security,
                                                const LinuxNMWifi::WirelessInput& input,
                                                const LinuxNMWifi::Setting& wireless);
#else
void gnetwork_manager_connection_add_encryption(LinuxNMWifi::Setting& security,
                                                const LinuxNMWifi::WirelessInput& input);
#endif
