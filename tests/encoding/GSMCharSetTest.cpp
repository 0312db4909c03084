#include "encoding/GSMCharSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Encoding::GSMCharSet;
using Encoding::TranslateTable;

namespace {

std::string Bytes(const TString<char>& s)
{
    return std::string(s.begin(), s.end());
}

std::vector<unsigned char> WideBytes(const std::wstring& text)
{
    std::vector<unsigned char> out;
    for (wchar_t c : text)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<unsigned char>(static_cast<uint32_t>(c) >> (8 * k)));
    return out;
}

struct CodeCase
{
    const char* name;
    uint16_t ch;
    int code;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// The default alphabet and its extension table as the standard lays them
// out, with this system's reading of 0x09 (small c with cedilla).
const CodeCase c_CodeCases[] = {
    {"CommercialAtIsCodeZero", 0x0040, 0x00},
    {"PoundSign", 0x00A3, 0x01},
    {"SmallCCedillaIsCode09", 0x00E7, 0x09},
    {"CapitalCCedillaHasNoCode", 0x00C7, -1},
    {"LineFeed", 0x000A, 0x0A},
    {"CarriageReturn", 0x000D, 0x0D},
    {"Underscore", 0x005F, 0x11},
    {"GreekCapitalDeltaWithoutTranslation", 0x0394, 0x10},
    {"GreekCapitalXi", 0x039E, 0x1A},
    {"CurrencySign", 0x00A4, 0x24},
    {"InvertedExclamation", 0x00A1, 0x40},
    {"SectionSign", 0x00A7, 0x5F},
    {"InvertedQuestion", 0x00BF, 0x60},
    {"SmallAGrave", 0x00E0, 0x7F},
    {"DiaeresisBecomesSpace", 0x00A8, 0x20},
    {"EuroIsExtension65", 0x20AC, -0x65},
    {"CircumflexIsExtension14", 0x005E, -0x14},
    {"FormFeedIsExtension0A", 0x000C, -0x0A},
    {"LeftBraceIsExtension28", 0x007B, -0x28},
    {"BackslashIsExtension2F", 0x005C, -0x2F},
    {"VerticalBarIsExtension40", 0x007C, -0x40},
    {"NulHasNoCode", 0x0000, -1},
    {"GraveAccentHasNoCode", 0x0060, -1},
    {"GreekSmallAlphaWithoutTranslation", 0x03B1, -1},
    {"CjkCharacterHasNoCode", 0x4E2D, -1},
};

class GsmCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GsmCodeTest, UnicodeToGsm)
{
    GSMCharSet charset;
    EXPECT_EQ(GetParam().code, charset.UnicodeToGsm(GetParam().ch));
}

INSTANTIATE_TEST_SUITE_P(Alphabet, GsmCodeTest, ::testing::ValuesIn(c_CodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(GSMCharSetTest, EveryCodeDecodesToTheCharacterThatEncodesToIt)
{
    GSMCharSet charset;
    for (int code = 0; code < 128; ++code) {
        if (code == 0x1B)
            continue;
        const unsigned char b = static_cast<unsigned char>(code);
        const TString<wchar_t> ch = charset.GsmToUnicode(&b, 1);
        ASSERT_EQ(1u, ch.size()) << "code " << code;
        EXPECT_EQ(code, charset.UnicodeToGsm(static_cast<uint16_t>(ch[0]))) << "code " << code;
    }
}

struct StringCase
{
    const char* name;
    std::wstring text;
    std::string codes;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

const StringCase c_StringCases[] = {
    {"PlainAscii", L"Hello", "Hello"},
    {"EuroTakesAnEscapePair", L"A\u20AC", std::string("A\x1B\x65", 3)},
    {"EveryExtensionCharacter", L"\f^{}\\[~]|\u20AC",
     std::string("\x1B\x0A\x1B\x14\x1B\x28\x1B\x29\x1B\x2F\x1B\x3C\x1B\x3D\x1B\x3E\x1B\x40\x1B\x65", 20)},
    {"UnencodableCharactersAreLeftOut", L"a\u4E2Db\u00C7c", "abc"},
    {"NulIsLeftOutNotALoneEscape", std::wstring(L"a\0b", 3), "ab"},
    {"BeyondU+FFFFIsLeftOutNotItsLow16Bits", L"x\U00010041y", "xy"},
    {"CommercialAtIsZero", L"@", std::string("\0", 1)},
};

class GsmStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(GsmStringTest, UnicodeToGsmString)
{
    GSMCharSet charset;
    EXPECT_EQ(GetParam().codes, Bytes(charset.UnicodeToGsmString(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Strings, GsmStringTest, ::testing::ValuesIn(c_StringCases),
                         [](const ::testing::TestParamInfo<StringCase>& info) {
                             std::string n = info.param.name;
                             for (auto& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

struct DecodeCase
{
    const char* name;
    std::string codes;
    std::wstring text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const DecodeCase c_DecodeCases[] = {
    {"EscapePairGivesEuro", std::string("\x1B\x65", 2), L"\u20AC"},
    {"UnknownExtensionShowsTheDefaultCharacter", std::string("\x1B\x41", 2), L"A"},
    {"LoneFinalEscapeGivesNothing", std::string("a\x1B", 2), L"a"},
    {"DoubleEscapeDropsTheFirst", std::string("\x1B\x1B\x65", 3), L"\u20AC"},
    {"HighBytesAreSkipped", std::string("a\x80\xFF" "b", 4), L"ab"},
    {"ZeroIsCommercialAt", std::string("\0\x09", 2), L"@\u00E7"},
    {"GreekCapitals", std::string("\x10\x12\x13", 3), L"\u0394\u03A6\u0393"},
};

class GsmDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(GsmDecodeTest, GsmToUnicodeBothOverloads)
{
    GSMCharSet charset;
    const std::string& codes = GetParam().codes;
    EXPECT_EQ(GetParam().text, std::wstring(charset.GsmToUnicode(TString<char>(codes))));
    EXPECT_EQ(GetParam().text,
              std::wstring(charset.GsmToUnicode(reinterpret_cast<const unsigned char*>(codes.data()),
                                                static_cast<unsigned int>(codes.size()))));
}

INSTANTIATE_TEST_SUITE_P(Codes, GsmDecodeTest, ::testing::ValuesIn(c_DecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(GSMCharSetTest, GreekTranslationReplacesLettersAndSetsTheFlag)
{
    GSMCharSet charset;
    EXPECT_FALSE(charset.FindTable(TranslateTable::Greek));
    EXPECT_EQ(-1, charset.Translate(0x03B1));

    charset.AddTranslateTable(TranslateTable::Greek);
    EXPECT_TRUE(charset.FindTable(TranslateTable::Greek));
    EXPECT_EQ(0, charset.GetTranslated());
    EXPECT_EQ(0x41, charset.UnicodeToGsm(0x03B1)) << "small alpha becomes A";
    EXPECT_EQ(1, charset.GetTranslated());
    EXPECT_EQ(0x15, charset.UnicodeToGsm(0x03C9)) << "small omega becomes capital omega";
    EXPECT_EQ(0x18, charset.UnicodeToGsm(0x03C2)) << "final sigma becomes capital sigma";
    EXPECT_EQ(-1, charset.UnicodeToGsm(0x0060)) << "the Latin path never translates";
    EXPECT_EQ(0x0020, charset.GreekToUnicode(0x0060));
    EXPECT_EQ(0xFFFF, charset.GreekToUnicode(0x0041));
    EXPECT_EQ(std::string("\x41\x42\x13", 3), Bytes(charset.UnicodeToGsmString(L"\u03B1\u03B2\u03B3")));

    charset.ClearTranslateTable();
    EXPECT_FALSE(charset.FindTable(TranslateTable::Greek));
    EXPECT_EQ(-1, charset.UnicodeToGsm(0x03B1));
}

TEST(GSMCharSetTest, GetGsmBytesCountsThenWrites)
{
    GSMCharSet charset;
    const std::vector<unsigned char> wide = WideBytes(L"A\u20AC");
    unsigned int count = 99;
    ASSERT_TRUE(charset.GetGsmBytes(wide.data(), static_cast<unsigned int>(wide.size()), &count, nullptr));
    EXPECT_EQ(3u, count);

    unsigned char buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    unsigned char* out = buffer;
    ASSERT_TRUE(charset.GetGsmBytes(wide.data(), static_cast<unsigned int>(wide.size()), &count, &out));
    EXPECT_EQ(3u, count);
    EXPECT_EQ(0x41, buffer[0]);
    EXPECT_EQ(0x1B, buffer[1]);
    EXPECT_EQ(0x65, buffer[2]);
    EXPECT_EQ(0xEE, buffer[3]) << "nothing is written past the capacity";

    count = 7;
    EXPECT_FALSE(charset.GetGsmBytes(wide.data(), 0, &count, nullptr));
    EXPECT_FALSE(charset.GetGsmBytes(wide.data(), 1, &count, nullptr));
    EXPECT_EQ(7u, count);
}

TEST(GSMCharSetTest, GetGsmBytesNeverWritesPastAShortCapacity)
{
    GSMCharSet charset;
    const std::vector<unsigned char> wide = WideBytes(L"ab\u20AC");
    unsigned char buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    unsigned char* out = buffer;
    unsigned int capacity = 3;
    ASSERT_TRUE(charset.GetGsmBytes(wide.data(), static_cast<unsigned int>(wide.size()), &capacity, &out));
    EXPECT_EQ('a', buffer[0]);
    EXPECT_EQ('b', buffer[1]);
    EXPECT_EQ(0x00, buffer[2]) << "an escape pair that does not fit is not started";
    EXPECT_EQ(0xEE, buffer[3]);
}

TEST(GSMCharSetTest, GetGsmBytesResetsTheTranslatedFlag)
{
    GSMCharSet charset;
    charset.AddTranslateTable(TranslateTable::Greek);
    unsigned int count = 0;
    std::vector<unsigned char> greek = WideBytes(L"\u03B1");
    ASSERT_TRUE(charset.GetGsmBytes(greek.data(), static_cast<unsigned int>(greek.size()), &count, nullptr));
    EXPECT_EQ(1, charset.GetTranslated());
    std::vector<unsigned char> latin = WideBytes(L"a");
    ASSERT_TRUE(charset.GetGsmBytes(latin.data(), static_cast<unsigned int>(latin.size()), &count, nullptr));
    EXPECT_EQ(0, charset.GetTranslated());
}

TEST(GSMCharSetTest, EscapeCharacterLookup)
{
    GSMCharSet charset;
    EXPECT_EQ(0x20AC, charset.FindUnicodeCharFromEscapeChar(0x65));
    EXPECT_EQ(0x007C, charset.FindUnicodeCharFromEscapeChar(0x40));
    EXPECT_EQ(0, charset.FindUnicodeCharFromEscapeChar(0x41));
}

} // namespace
