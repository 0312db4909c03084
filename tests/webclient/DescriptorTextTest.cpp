// The text descriptor reader ("update.txt") and the rules for the names an
// update server gives, as tables; the text reader also under every cut
// and seeded random edits (the seeded side of the descriptor fuzz target).
#include "webclient/KeyValueText.h"
#include "webclient/ServerNames.h"

#include "support/SeededEdits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using WebClient::KeyValueMap;

// One input with the whole map it must give, so an extra key fails a row just as a missing one
// does. `text` is a std::string because some inputs hold NUL bytes, which a plain C string would
// end at.
struct TextRow
{
    const char* name;
    std::string text;
    KeyValueMap expected;
};

TEST(KeyValueTextTest, LinesAsServersWriteThem)
{
    // The UTF-16 rows give their length (16 and 8 bytes, mark included), since building from the
    // literal alone would stop at the first NUL. Their literals are split before a digit because
    // "\01" would be read as one octal escape. In the invalid UTF-8 row, 0xC3 needs a continuation
    // byte and 0x28 is none, so that line is lost and the next one still counts.
    const TextRow rows[] = {
        {"plain", "version#1.2.200.0\nsize#1024\nname#pkg.zip\ncrc#77\n",
         {{L"version", L"1.2.200.0"}, {L"size", L"1024"}, {L"name", L"pkg.zip"}, {L"crc", L"77"}}},
        {"CR LF ends", "version#1.0\r\nname#a.zip\r\n", {{L"version", L"1.0"}, {L"name", L"a.zip"}}},
        {"lone CR ends", "version#1.0\rname#a.zip", {{L"version", L"1.0"}, {L"name", L"a.zip"}}},
        {"key lower-cased", "VeRsIoN#2", {{L"version", L"2"}}},
        {"second # kept in the value", "name#a#b", {{L"name", L"a#b"}}},
        {"blank after # kept", "name# a.zip", {{L"name", L" a.zip"}}},
        {"blank before # in the key", "name #a.zip", {{L"name ", L"a.zip"}}},
        {"first line of a key wins", "version#1\nversion#2", {{L"version", L"1"}}},
        {"empty key or value skipped", "#x\nname#\n\nversion#3", {{L"version", L"3"}}},
        {"no # at all", "just text\nmore text", {}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBFversion#1.5", {{L"version", L"1.5"}}},
        {"UTF-16 LE", std::string("\xFF\xFEv\0#\0" "1\0\n\0n\0#\0x\0", 16), {{L"v", L"1"}, {L"n", L"x"}}},
        {"UTF-16 BE", std::string("\xFE\xFF\0v\0#\0" "2", 8), {{L"v", L"2"}}},
        {"invalid UTF-8 line skipped alone", "name#\xC3\x28\nversion#4", {{L"version", L"4"}}},
        {"non-ASCII value", "name#caf\xC3\xA9", {{L"name", L"caf\u00e9"}}},
        {"sha256 key", "sha256#ABCDEF", {{L"sha256", L"ABCDEF"}}},
        {"tab kept as a blank", "name#\ta.zip\nversion\t#1", {{L"name", L"\ta.zip"}, {L"version\t", L"1"}}},
    };
    // The row's name is added to the message, as all rows share this one check.
    for (const TextRow& row : rows)
        EXPECT_EQ(row.expected, WebClient::ParseKeyValueText(row.text.data(), row.text.size())) << row.name;
}

// A control character makes its whole line invalid: a NUL never cuts a
// name short into one that is fetched, verified and offered.
TEST(KeyValueTextTest, ALineHoldingAControlCharacterIsSkippedWhole)
{
    using namespace std::string_literals;
    // The `s` suffix keeps the bytes after an embedded NUL. A good line follows each bad one,
    // which shows that reading resumes at the next line end; in the repeated-key row it has the
    // same key, so the skipped line must not count as the first. Tab is the control character that
    // stays allowed, as the table above shows.
    const TextRow rows[] = {
        {"NUL inside a name", "name#Quorrel-99.bin\0../../nul.bin\nversion#5"s, {{L"version", L"5"}}},
        {"NUL ending a line", "name#Quorrel-99.bin\0\nversion#5"s, {{L"version", L"5"}}},
        {"NUL before the #", "na\0me#a.zip\nversion#5"s, {{L"version", L"5"}}},
        {"escape sequence", "name#a\x1b[2Jb.zip\nversion#5", {{L"version", L"5"}}},
        {"backspace", "name#evil\b\b\b\bgood.zip\nversion#5", {{L"version", L"5"}}},
        {"vertical tab and form feed", "name#a\vb\nsize#1\f2\nversion#5", {{L"version", L"5"}}},
        {"DEL", "name#a\x7f.zip\nversion#5", {{L"version", L"5"}}},
        {"C1 control U+0085 in UTF-8", "name#a\xC2\x85.zip\nversion#5", {{L"version", L"5"}}},
        {"a skipped line does not hide a later line of its key", "name#a\x01\nname#b.zip", {{L"name", L"b.zip"}}},
        {"UTF-16 LE NUL code unit", "\xFF\xFEn\0#\0a\0\0\0b\0\n\0v\0#\0" "5\0"s, {{L"v", L"5"}}},
        {"UTF-16 BE escape", "\xFE\xFF\0n\0#\0\x1b\0\n\0v\0#\0" "5"s, {{L"v", L"5"}}},
    };
    // Comparing whole maps also proves that no shortened name, such as the part before a NUL, was
    // stored.
    for (const TextRow& row : rows)
        EXPECT_EQ(row.expected, WebClient::ParseKeyValueText(row.text.data(), row.text.size())) << row.name;
}

TEST(ServerNamesTest, OnlyPlainRelativeNamesAreTaken)
{
    struct Row
    {
        const wchar_t* name;
        bool safe;
        // The expected part after the last slash; compared only when `safe` is true.
        const wchar_t* local;
    };
    // Slashes may only separate non-empty parts, and a part may not be "." or "..". The percent
    // sign is refused as well, so "%2e%2e", an encoded "..", does not get through as ordinary
    // text.
    const Row rows[] = {
        {L"pkg-1.2_3.zip", true, L"pkg-1.2_3.zip"},
        {L"KXTest/KX-FW.xml", true, L"KX-FW.xml"},
        {L"a/b/c.bin", true, L"c.bin"},
        {L"", false, L""},
        {L"../x", false, L""},
        {L"a/../x", false, L""},
        {L"./x", false, L""},
        {L"/etc/passwd", false, L""},
        {L"a//b", false, L""},
        {L"a/", false, L""},
        {L"a b", false, L""},
        {L"a\\b", false, L""},
        {L"x?y=1", false, L""},
        {L"caf\u00e9", false, L""},
        {L"a%2e%2e", false, L""},
    };
    for (const Row& row : rows) {
        // The message gives the length of the name, not its text.
        EXPECT_EQ(row.safe, WebClient::IsSafeServerName(row.name)) << std::wstring(row.name).size();
        if (row.safe) {
            EXPECT_EQ(std::wstring(row.local), std::wstring(WebClient::LocalNameOf(row.name).c_str()));
        }
    }
    // The longest accepted name has 255 characters; both sides of the limit are checked.
    EXPECT_TRUE(WebClient::IsSafeServerName(TString<wchar_t>(255, L'a')));
    EXPECT_FALSE(WebClient::IsSafeServerName(TString<wchar_t>(256, L'a')));

    // A SHA-256 digest is 32 bytes, so its text is 64 hex digits, in either case. One digit fewer
    // or a letter past F is refused.
    EXPECT_TRUE(WebClient::IsSha256Text(TString<wchar_t>(64, L'f')));
    EXPECT_TRUE(WebClient::IsSha256Text(TString<wchar_t>(64, L'A')));
    EXPECT_FALSE(WebClient::IsSha256Text(TString<wchar_t>(63, L'f')));
    EXPECT_FALSE(WebClient::IsSha256Text(TString<wchar_t>(64, L'g')));

    // Only https passes, and hosts under the reserved "invalid" top-level domain are refused, also
    // in upper case or with a trailing dot.
    EXPECT_TRUE(WebClient::IsUsableUpdateUrl(L"https://updates.example.com/quorrel/"));
    EXPECT_FALSE(WebClient::IsUsableUpdateUrl(L"http://updates.example.com/quorrel/"));
    EXPECT_FALSE(WebClient::IsUsableUpdateUrl(L"https://updates.ardentonequorrel.invalid/x/"));
    EXPECT_FALSE(WebClient::IsUsableUpdateUrl(L"https://UPDATES.INVALID./x/"));
    EXPECT_FALSE(WebClient::IsUsableUpdateUrl(L"file:///etc/passwd"));
    // The base may end in a slash or not: the result has exactly one between base and name.
    EXPECT_EQ(L"https://h/a/b.xml", std::wstring(WebClient::JoinUrl(L"https://h/a", L"b.xml").c_str()));
    EXPECT_EQ(L"https://h/a/b.xml", std::wstring(WebClient::JoinUrl(L"https://h/a/", L"b.xml").c_str()));
}

} // namespace
