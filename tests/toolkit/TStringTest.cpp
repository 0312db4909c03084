/*
 * Pins down the string class for narrow and wide characters: comparison and search, number
 * conversion, splitting, trimming and the shared empty string. The tests share no state, and the
 * rows of a table are independent of each other.
 */
#include "toolkit/core/TString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef TString<char> NString;
typedef TString<wchar_t> WString;

TEST(TStringTest, CompareNoCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},      {"ab", "ABC", -1},  {"abd", "ABC", 1},     {"", "", 0},
        {"ABC", "ab", 1},       {"", "a", -1},      {"Modem", "MODEM", 0}, {"a1", "A2", -1},
        {"\xc3\xa9t\xc3\xa9", "Azur", -1}, // UTF-8 bytes sort before ASCII in narrow strings
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, NString(c.a).compareNoCase(c.b)) << c.a << " / " << c.b;
        // Swapping the operands must flip the sign exactly: "ab" is a prefix of "ABC" when case is
        // ignored, so it gives -1 and the reverse gives 1.
        EXPECT_EQ(-c.expected, NString(c.b).compareNoCase(c.a)) << c.b << " / " << c.a;
    }
    // Wide strings compare lowered code points as unsigned numbers.
    EXPECT_EQ(0, WString(L"\u00c9T\u00c9").compareNoCase(L"\u00e9t\u00e9"));
    // U+00E9 is 233 and z is 122, so the accented letter sorts after ASCII here, the opposite of
    // the narrow row above.
    EXPECT_EQ(1, WString(L"\u00e9").compareNoCase(L"z"));
    EXPECT_EQ(-1, WString(L"abc").compareNoCase(L"ABCD"));
}

TEST(TStringTest, ContainsAndHasSubstring)
{
    struct Case
    {
        const char* text;
        const char* part;
        bool contains, hasSubstring;
    };
    const Case cases[] = {
        {"Modem", "dem", true, true}, {"Modem", "DEM", false, true}, {"Modem", "", true, true},
        {"", "", true, true},         {"", "x", false, false},        {"Modem", "modems", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.contains, NString(c.text).Contains(c.part)) << c.text << " / " << c.part;
        EXPECT_EQ(c.hasSubstring, NString(c.text).HasSubstring(c.part)) << c.text << " / " << c.part;
        const NString nt(c.text), np(c.part);
        // Widens byte by byte without decoding, which works because the texts in the table are
        // ASCII.
        const WString wt(nt.begin(), nt.end()), wp(np.begin(), np.end());
        EXPECT_EQ(c.contains, wt.Contains(wp)) << c.text << " / " << c.part;
        EXPECT_EQ(c.hasSubstring, wt.HasSubstring(wp)) << c.text << " / " << c.part;
    }
    // Only up to a NUL character.
    const NString withNul("ab\0CD", 5);
    // The length 5 keeps C and D behind the NUL. HasSubstring stops at the NUL and misses them,
    // while Contains finds CD at index 3.
    EXPECT_FALSE(withNul.HasSubstring("cd"));
    EXPECT_TRUE(withNul.Contains(NString("CD")));
}

TEST(TStringTest, Numbers)
{
    EXPECT_EQ("-42", NString(-42));
    EXPECT_EQ("0", NString(0));
    EXPECT_EQ("4294967295", NString(4294967295u));
    EXPECT_EQ("-9000000000", NString(-9000000000LL));
    EXPECT_EQ(L"17", WString(17));

    struct Case
    {
        const wchar_t* text;
        uint32_t value;
    };
    // Leading blanks and tabs are skipped and digits are read up to the first other character, so
    // "\t9 8" gives 9; no digits give 0.
    const Case cases[] = {
        {L"  123abc", 123}, {L"abc", 0}, {L"", 0}, {L"007", 7}, {L"4294967295", 4294967295u}, {L"\t9 8", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, WString(c.text).ToUint32());
    EXPECT_EQ(-15, NString(" -15").ToInt32());
    EXPECT_EQ(18446744073709551615ull, NString("18446744073709551615").ToUint64());
    EXPECT_EQ(0u, NString("x1").ToUint32());
}

TEST(TStringTest, Tokens)
{
    struct Case
    {
        const char* text;
        bool skipEmpty;
        std::vector<NString> tokens;
    };
    // Either separator ends a token, so ;; encloses an empty one and ",a," has one at both ends.
    const Case cases[] = {
        {"a,b;;c", false, {"a", "b", "", "c"}},
        {"a,b;;c", true, {"a", "b", "c"}},
        {",a,", false, {"", "a", ""}},
        {"", false, {""}},
        {"", true, {}},
        {"abc", true, {"abc"}},
    };
    for (const Case& c : cases) {
        // The old element must be gone afterwards: the empty text with skipEmpty expects no tokens
        // at all.
        std::vector<NString> tokens{"stale"};
        NString(c.text).GetTokens(",;", tokens, c.skipEmpty);
        EXPECT_EQ(c.tokens, tokens) << c.text << " skipEmpty " << c.skipEmpty;
    }
}

TEST(TStringTest, TrimAndRight)
{
    NString s(" \t\"value\" \t");
    EXPECT_EQ("\"value\"", NString(s).Trim());
    // The first Trim worked on a copy, so s still has its outer blanks; the expected value shows
    // that they go along with the quotes.
    EXPECT_EQ("value", s.Trim("\""));
    EXPECT_EQ("", NString(" \t ").Trim());
    EXPECT_EQ(L"x", WString(L"\tx ").Trim());

    EXPECT_EQ("lue", NString("value").GetCharactersFromRight(3));
    EXPECT_EQ("value", NString("value").GetCharactersFromRight(10));
    EXPECT_EQ("", NString("value").GetCharactersFromRight(0));
}

TEST(TStringTest, EmptyIsOneSharedObject)
{
    EXPECT_EQ(&NString::Empty(), &NString::Empty());
    EXPECT_EQ(&WString::Empty(), &WString::Empty());
    EXPECT_TRUE(NString::Empty().empty());
    // A typed null selects the text constructor and gives an empty string, whereas the literal 0
    // in the Numbers test becomes "0".
    const char* none = nullptr;
    EXPECT_TRUE(NString(none).empty());
}

} // namespace
