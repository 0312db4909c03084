// Target nm_values: what the NetworkManager plug-in reads from the bus and
// builds for it. The input's lines: an access point's SSID bytes, its
// "HwAddress" text, its numbers ("Mode Strength Flags WpaFlags RsnFlags
// Frequency"), then a key as typed (the WPA key derived from a passphrase
// is left out: its 4096 rounds are slow on purpose, and it reads nothing
// from outside).
// Properties: an access point is described only with an SSID that is
// UTF-8 text, which the description then holds; a hardware address reads
// as six bytes that write back and read again to the same address, in
// either separator; the security and radio band read from any flags are
// among their enumerations; the connection settings built for the network
// carry, in the bus's hash, the name "[" + the SSID's first 30 bytes cut to
// whole characters + "]" and the uuid given; the WEP key is the digits as
// typed or 10 or 26 lower-case hexadecimal digits.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"
#include "wifi/LinuxNMWifi/AccessPointReading.h"
#include "wifi/LinuxNMWifi/ConnectionSettings.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"
#include "wifi/LinuxNMWifi/WirelessKeys.h"
#include "wifi/MacAddr.h"

#include <cstdint>
#include <sstream>
#include <string>

using namespace LinuxNMWifi;

namespace {

bool IsLowerHex(const std::string& text, size_t size)
{
    if (text.size() != size)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool IsUtf8(const std::string& text)
{
    return Toolkit::UTF8::ToUTF8(Toolkit::UTF8::ToUNICODE(text)) == text;
}

void CheckAddress(const std::string& text)
{
    const TString<wchar_t> wide = Toolkit::UTF8::ToUNICODE(text);
    for (const wchar_t* separator : {L":", L"."}) {
        const Wifi::MacAddr address(wide, separator);
        KX_FUZZ_CHECK(Wifi::MacAddr(address.ToString(separator), separator) == address);
        KX_FUZZ_CHECK(Wifi::MacAddr(Toolkit::UTF8::ToUNICODE(address.ToAnsiString(".")), L".") == address);
    }
}

void CheckAccessPoint(const std::vector<std::string>& lines)
{
    AccessPointProperties properties;
    properties.hasSsid = true;
    properties.ssid = lines[0];
    properties.hasHwAddress = lines.size() > 1;
    properties.hwAddress = lines.size() > 1 ? lines[1] : std::string();
    if (lines.size() > 2) {
        std::istringstream numbers(lines[2]);
        numbers >> properties.mode >> properties.strength >> properties.flags >> properties.wpaFlags >>
            properties.rsnFlags >> properties.frequency;
    }
    NetworkDescription description;
    if (DescribeAccessPoint(properties, description)) {
        KX_FUZZ_CHECK(!description.ssid.empty());
        KX_FUZZ_CHECK(description.ssid == Toolkit::UTF8::ToUNICODE(properties.ssid));
    }
    KX_FUZZ_CHECK(description.authentication <= Wifi::Wpa2Psk);
    const Wifi::EncryptionMode encryption = MapEncryptionMode(properties.wpaFlags | properties.rsnFlags);
    KX_FUZZ_CHECK(encryption == Wifi::None || encryption == Wifi::Wep40 || encryption == Wifi::Wep104 ||
                  encryption == Wifi::Tkip || encryption == Wifi::Ccmp || encryption == Wifi::GroupWep40 ||
                  encryption == Wifi::GroupWep104 || encryption == Wifi::GroupTkip || encryption == Wifi::GroupCcmp);
    const Wifi::Network::NetworkType band = GetWifiNetworkTypeFromFrequency(properties.frequency);
    KX_FUZZ_CHECK(band == Wifi::Network::Dot11g || band == Wifi::Network::Dot11a ||
                  band == Wifi::Network::Unrecognised);
}

void CheckSettings(const std::vector<std::string>& lines)
{
    // The SSID as the network holds it: text, so UTF-8 once written out.
    WirelessInput input;
    input.ssid = Toolkit::UTF8::ToUTF8(Toolkit::UTF8::ToUNICODE(lines[0]));
    input.key = lines.size() > 3 ? lines[3] : std::string();
    const unsigned char choice = lines.size() > 2 && !lines[2].empty() ? static_cast<unsigned char>(lines[2][0]) : 0;
    input.mode = choice & 1 ? Wifi::Network::AdHoc : Wifi::Network::Infrastructure;
    input.authentication = static_cast<Wifi::AuthenticationMode>((choice >> 1) % 6);
    static const Wifi::EncryptionMode encryptions[] = {Wifi::None, Wifi::Wep40, Wifi::Tkip, Wifi::Ccmp,
                                                       Wifi::Wep104, Wifi::Wep};
    input.encryption = encryptions[(choice >> 4) % 6];

    const TString<char> uuid("0f8fad5b-d9cb-469f-a165-70867728950e");
    TString<char> id;
    const ConnectionSettings settings = BuildConnectionSettings(input, uuid, id);
    const TString<char> cut = CutUtf8(input.ssid, 30);
    KX_FUZZ_CHECK(cut.size() <= 30 && input.ssid.compare(0, cut.size(), cut) == 0 && IsUtf8(cut));
    KX_FUZZ_CHECK(id == "[" + cut + "]");
    GHashTable* hash = NewSettingsHash(settings);
    KX_FUZZ_CHECK(HashText(hash, c_szConnectionSetting, "id") == id);
    KX_FUZZ_CHECK(HashText(hash, c_szConnectionSetting, "uuid") == uuid);
    KX_FUZZ_CHECK(HashText(hash, "no-such-setting", "id").empty());
    g_hash_table_destroy(hash);
}

void CheckKeys(const std::vector<std::string>& lines)
{
    const TString<char> key = lines.size() > 3 ? lines[3] : std::string();
    const TString<char> wep = WepKeyText(key);
    if (key.empty())
        KX_FUZZ_CHECK(wep.empty());
    else if (key.size() == 10 || key.size() == 26)
        KX_FUZZ_CHECK(wep == key);
    else
        KX_FUZZ_CHECK(IsLowerHex(wep, 10) || IsLowerHex(wep, 26));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> lines = kxfuzz::Lines(data, size);
    CheckAccessPoint(lines);
    if (lines.size() > 1)
        CheckAddress(lines[1]);
    CheckSettings(lines);
    CheckKeys(lines);
    return 0;
}
