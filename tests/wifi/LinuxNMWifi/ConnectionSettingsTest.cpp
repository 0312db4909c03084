// The connection description built for each kind of network NetworkManager
// reports, compared whole: every setting, every property, every type.
#include "wifi/LinuxNMWifi/ConnectionSettings.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"
#include "wifi/LinuxNMWifi/WirelessKeys.h"

#include "support/NetworkManagerFake.h"

#include <gtest/gtest.h>

#include <dbus/dbus-glib.h>

using namespace LinuxNMWifi;

namespace {

const TString<char> c_strUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

typedef SettingValue V;

Setting Connection(const TString<char>& ssid)
{
    return {{"id", V::Text("[" + ssid + "]")},
            {"uuid", V::Text(c_strUuid)},
            {"type", V::Text("802-11-wireless")},
            {"autoconnect", V::Flag(false)}};
}

Setting Wireless(const TString<char>& ssid, bool secured, const char* mode = "infrastructure")
{
    Setting s{{"ssid", V::ByteArray(ssid)}, {"mode", V::Text(mode)}};
    if (secured)
        s["security"] = V::Text("802-11-wireless-security");
    return s;
}

WirelessInput Input(const TString<char>& ssid, Wifi::AuthenticationMode authentication,
                    Wifi::EncryptionMode encryption, const TString<char>& key)
{
    WirelessInput input;
    input.ssid = ssid;
    input.authentication = authentication;
    input.encryption = encryption;
    input.key = key;
    return input;
}

std::string Describe(const ConnectionSettings& settings)
{
    std::string out;
    for (const auto& setting : settings)
        for (const auto& property : setting.second) {
            const V& v = property.second;
            out += setting.first + "." + property.first + "=";
            switch (v.kind) {
            case V::String:
                out += "s:" + v.text;
                break;
            case V::Boolean:
                out += v.flag ? "b:true" : "b:false";
                break;
            case V::UInt:
                out += "u:" + std::to_string(v.number);
                break;
            case V::Bytes:
                out += "ay:" + std::string(v.bytes.begin(), v.bytes.end());
                break;
            case V::StringList:
                out += "as:";
                for (const auto& s : v.list)
                    out += s + ",";
                break;
            }
            out += "\n";
        }
    return out;
}

// What the build puts in "psk" for a passphrase.
TString<char> Psk(const TString<char>& key, const TString<char>& ssid)
{
    return KX_NM_BUILD == 7 ? DerivedPsk(key, ssid) : key;
}

} // namespace

TEST(ConnectionSettingsTest, EachKindOfNetwork)
{
    const struct
    {
        const char* name;
        WirelessInput input;
        ConnectionSettings expected;
    } rows[] = {
        {"open: no security at all", Input("Cafe", Wifi::Open, Wifi::None, "ignored"),
         {{"connection", Connection("Cafe")}, {"802-11-wireless", Wireless("Cafe", false)}}},
        {"WEP, 13 characters", Input("Home", Wifi::Shared, Wifi::Wep40, "abcdefghijklm"),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("none")},
            {"wep-tx-keyidx", V::Number(0)},
            {"auth-alg", V::Text("open")},
            {"wep-key0", V::Text("6162636465666768696a6b6c6d")}}}}},
        {"WEP-104, 26 hexadecimal digits", Input("Home", Wifi::Open, Wifi::Wep104, "0123456789abcdef0123456789"),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("none")},
            {"wep-tx-keyidx", V::Number(0)},
            {"auth-alg", V::Text("open")},
            {"wep-key0", V::Text("0123456789abcdef0123456789")}}}}},
        {"WEP, a passphrase hashed", Input("Home", Wifi::Open, Wifi::Wep, "abcdefgh"),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("none")},
            {"wep-tx-keyidx", V::Number(0)},
            {"auth-alg", V::Text("open")},
            {"wep-key0", V::Text("6603ae3536db4d48779b5a7aa9")}}}}},
        {"WEP without a key: no key property", Input("Home", Wifi::Open, Wifi::Wep40, ""),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("none")}, {"wep-tx-keyidx", V::Number(0)}, {"auth-alg", V::Text("open")}}}}},
        {"WPA personal, TKIP", Input("Office", Wifi::WpaPsk, Wifi::Tkip, "secret123"),
         {{"connection", Connection("Office")},
          {"802-11-wireless", Wireless("Office", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("wpa-psk")},
            {"proto", V::Strings({"wpa"})},
            {"pairwise", V::Strings({"tkip"})},
            {"psk", V::Text(Psk("secret123", "Office"))}}}}},
        {"WPA2 personal, CCMP", Input("Home", Wifi::Wpa2Psk, Wifi::Ccmp, "0123456789"),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("wpa-psk")},
            {"proto", V::Strings({"rsn"})},
            {"pairwise", V::Strings({"ccmp"})},
            {"psk", V::Text(Psk("0123456789", "Home"))}}}}},
        {"WPA2 personal, a group cipher only", Input("Home", Wifi::Wpa2Psk, Wifi::GroupTkip, "0123456789"),
         {{"connection", Connection("Home")},
          {"802-11-wireless", Wireless("Home", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("wpa-psk")},
            {"proto", V::Strings({"rsn"})},
            {"group", V::Strings({"tkip"})},
            {"psk", V::Text(Psk("0123456789", "Home"))}}}}},
        {"WPA2 enterprise", Input("Corp", Wifi::Wpa2, Wifi::Ccmp, "unused"),
         {{"connection", Connection("Corp")},
          {"802-11-wireless", Wireless("Corp", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("wpa-eap")}, {"proto", V::Strings({"rsn"})}, {"pairwise", V::Strings({"ccmp"})}}},
          {"802-1x", {{"eap", V::Strings({"ttls"})}, {"phase2-auth", V::Text("mschapv2")}, {"identity", V::Text("")}}}}},
        {"WPA enterprise, WEP-104 group", Input("Corp", Wifi::Wpa, Wifi::GroupWep104, "unused"),
         {{"connection", Connection("Corp")},
          {"802-11-wireless", Wireless("Corp", true)},
          {"802-11-wireless-security",
           {{"key-mgmt", V::Text("wpa-eap")}, {"proto", V::Strings({"wpa"})}, {"group", V::Strings({"wep104"})}}},
          {"802-1x", {{"eap", V::Strings({"ttls"})}, {"phase2-auth", V::Text("mschapv2")}, {"identity", V::Text("")}}}}},
    };
    for (const auto& row : rows) {
        TString<char> id;
        const ConnectionSettings built = BuildConnectionSettings(row.input, c_strUuid, id);
        EXPECT_EQ(Describe(row.expected), Describe(built)) << row.name;
        EXPECT_EQ("[" + row.input.ssid + "]", id) << row.name;
    }
}

TEST(ConnectionSettingsTest, AdHocModeAndTheNameCut)
{
    WirelessInput input = Input(std::string(29, 'n') + "\xc3\xa9!", Wifi::Open, Wifi::None, "");
    input.mode = Wifi::Network::AdHoc;
    TString<char> id;
    const ConnectionSettings built = BuildConnectionSettings(input, c_strUuid, id);
    EXPECT_EQ("[" + std::string(29, 'n') + "]", id) << "no half character in the name";
    EXPECT_TRUE(built.at("connection").at("id") == V::Text(id));
    EXPECT_TRUE(built.at("802-11-wireless").at("mode") == V::Text("adhoc"));
    EXPECT_TRUE(built.at("802-11-wireless").at("ssid") == V::ByteArray(input.ssid)) << "the SSID whole";
}

TEST(ConnectionSettingsTest, NewUuidsAreRandomLowerCaseText)
{
    const TString<char> a = NewUuid(), b = NewUuid();
    EXPECT_NE(a, b);
    EXPECT_EQ(36u, a.size());
    for (char c : a)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-') << a;
    EXPECT_EQ('4', a[14]) << "version 4";
}

// The hash carries dbus-glib's types, which decide the D-Bus signature.
TEST(ConnectionSettingsTest, TheHashHoldsTheTypesNetworkManagerReads)
{
    TString<char> id;
    GHashTable* hash = NewSettingsHash(
        BuildConnectionSettings(Input("Corp", Wifi::Wpa2, Wifi::Ccmp, "x"), c_strUuid, id));
    auto value = [&](const char* setting, const char* property) {
        GHashTable* properties = static_cast<GHashTable*>(g_hash_table_lookup(hash, setting));
        return properties ? static_cast<const GValue*>(g_hash_table_lookup(properties, property)) : nullptr;
    };
    ASSERT_NE(nullptr, value("802-11-wireless", "ssid"));
    EXPECT_TRUE(G_VALUE_HOLDS(value("802-11-wireless", "ssid"), DBUS_TYPE_G_UCHAR_ARRAY));
    EXPECT_TRUE(G_VALUE_HOLDS_BOOLEAN(value("connection", "autoconnect")));
    EXPECT_TRUE(G_VALUE_HOLDS(value("802-1x", "eap"), G_TYPE_STRV));
    EXPECT_EQ(c_strUuid, HashText(hash, "connection", "uuid"));
    EXPECT_EQ("", HashText(hash, "connection", "autoconnect")) << "not a string";
    EXPECT_EQ("", HashText(hash, "nothing", "uuid"));
    g_hash_table_destroy(hash);
}
