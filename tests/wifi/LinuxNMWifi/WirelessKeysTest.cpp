// The key forms NetworkManager receives, against published vectors and an
// independent implementation (python3's hashlib): the 802.11i PSK, the WEP
// passphrase hash, the hexadecimal text of key bytes, and the connection
// name's UTF-8 cut.
#include "wifi/LinuxNMWifi/WirelessKeys.h"

#include "support/NetworkManagerFake.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <string>

using namespace LinuxNMWifi;

namespace {

// Takes ownership of a GLib-allocated string, so a call's result can be passed straight in without
// leaking. A null result becomes the text "(null)", which lets the refusals be compared with
// EXPECT_EQ like any other value.
std::string Take(char* text)
{
    std::string out = text ? text : "(null)";
    // Freed only after the copy is made; g_free accepts null, so the refused case needs no branch.
    g_free(text);
    return out;
}

// GLib's warnings of a failed precondition are expected here, not fatal.
class QuietGlib
{
public:
    // G_LOG_FATAL_MASK leaves only errors and recursion fatal, so a critical from a failed
    // precondition is logged without ending the test run. The mask is process-wide, hence the old
    // one is kept for the destructor to put back.
    QuietGlib() { m_Previous = g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK)); }
    ~QuietGlib() { g_log_set_always_fatal(m_Previous); }

private:
    GLogLevelFlags m_Previous;
};

} // namespace

TEST(WirelessKeysTest, Pbkdf2MatchesThe80211iVectors)
{
    const struct
    {
        const char* name;
        const char* passphrase;
        const char* ssid;
        const char* psk;
    } rows[] = {
        {"802.11i H.4.2, first vector", "password", "IEEE",
         "f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e"},
        {"802.11i H.4.2, second vector", "ThisIsAPassword", "ThisIsASSID",
         "0dc0d6eb90555ed6419756b9a15ec3e3209b63df707dd508d14581f8982721af"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.psk, DerivedPsk(row.passphrase, row.ssid)) << row.name;
}

TEST(WirelessKeysTest, PskAgreesWithAnIndependentDerivation)
{
    const std::pair<std::string, std::string> rows[] = {
        {"abcdefgh", "Home"},
        {"correct horse battery staple", "Caf\xc3\xa9 \xe2\x98\x95"},
        {"63 characters long passphrase.................................", "x"},
        {"8 chars!", "an SSID of thirty-two bytes ...."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(kxtest::ReferencePsk(row.first, row.second), DerivedPsk(row.first, row.second)) << row.first;
}

TEST(WirelessKeysTest, A64CharacterKeyIsTakenAsThePskItself)
{
    // The length alone decides: 64 characters come back unchanged whatever the SSID, while one
    // more character sends the text through the derivation.
    const std::string hex(64, 'a');
    EXPECT_EQ(hex, DerivedPsk(hex, "Home"));
    EXPECT_NE(hex + "b", DerivedPsk(hex + "b", "Home")) << "65 characters are a passphrase";
}

TEST(WirelessKeysTest, WepKeyByLength)
{
    // Bytes taken as they are give two digits each, so 5 give 10 and 13 give 26, with 'a' becoming
    // 61; the hashed forms are 26 digits long too. The literal with \xff is split because the
    // following "cd" would otherwise be read as part of the hexadecimal escape.
    const struct
    {
        const char* name;
        std::string key;
        const char* expected;
    } rows[] = {
        {"26 hexadecimal digits (104-bit) as typed", "0123456789abcdef0123456789", "0123456789abcdef0123456789"},
        {"10 hexadecimal digits (40-bit) as typed", "A1B2C3D4E5", "A1B2C3D4E5"},
        {"13 characters: their bytes in hexadecimal", "abcdefghijklm", "6162636465666768696a6b6c6d"},
        {"5 characters: their bytes", "ab\xff" "cd", "6162ff6364"},
        {"8 characters: the MD5 passphrase hash", "abcdefgh", "66dcd55ac1e7ee186bc4c28b85"},
        {"a 2-byte character alone", "\xc3\xa9", "4f9422a963487c03fd6bedc662"},
        {"16 characters", "0123456789012345", "84c65660bc27ad622f55365be9"},
        {"empty: no key", "", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, WepKeyText(row.key)) << row.name;
}

TEST(WirelessKeysTest, HexTextOfBytes)
{
    // Must outlive the null, zero-length and over-long calls below, so it is held for the whole
    // test.
    QuietGlib quiet;
    // The leading zero shows that the length argument counts, not a terminator; the bytes from 80
    // up would show a sign extension as extra digits.
    const char bytes[] = {'\x00', '\x7f', '\x80', '\xff'};
    EXPECT_EQ("007f80ff", Take(utils_bin2hexstr(bytes, 4, -1)));
    // The last argument counts digits, not bytes: 3 stops halfway through the second byte. With -1
    // the whole text is returned.
    EXPECT_EQ("007", Take(utils_bin2hexstr(bytes, 4, 3)));
    EXPECT_EQ("007f80ff", Take(utils_bin2hexstr(bytes, 4, 100))) << "a final length beyond the text";
    // 255 bytes is the longest input accepted, giving 510 digits; 256 is refused with null below.
    const std::string many(255, '\x01');
    EXPECT_EQ(510u, Take(utils_bin2hexstr(many.data(), 255, -1)).size());
    EXPECT_EQ("(null)", Take(utils_bin2hexstr(nullptr, 4, -1)));
    EXPECT_EQ("(null)", Take(utils_bin2hexstr(bytes, 0, -1)));
    EXPECT_EQ("(null)", Take(utils_bin2hexstr(many.data(), 256, -1)));
    EXPECT_EQ("(null)", Take(wep128_hash("")));
}

TEST(WirelessKeysTest, CutKeepsWholeUtf8Characters)
{
    const std::string a30(30, 'a');
    // The limit counts bytes. With 28 letters and a 4-byte character, byte 30 falls in the middle
    // of that character, so the cut moves back to 28.
    const struct
    {
        const char* name;
        std::string text;
        std::string expected;
    } rows[] = {
        {"31 ASCII bytes lose the last", a30 + "b", a30},
        {"30 bytes are whole", a30, a30},
        {"shorter texts are whole", "Home", "Home"},
        {"a 2-byte character across the cut goes", std::string(29, 'a') + "\xc3\xa9", std::string(29, 'a')},
        {"a 2-byte character ending at the cut stays", std::string(28, 'a') + "\xc3\xa9" + "b",
         std::string(28, 'a') + "\xc3\xa9"},
        {"a 4-byte character across the cut goes", std::string(28, 'a') + "\xf0\x9f\x98\x80",
         std::string(28, 'a')},
        {"a 3-byte character right at the cut goes whole", a30 + "\xe2\x98\x95", a30},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, CutUtf8(row.text, 30)) << row.name;
}
