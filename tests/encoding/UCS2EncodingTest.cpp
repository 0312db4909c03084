/*
 * Checks UCS2Encoding in three steps: telling UCS-2 digits from plain text, converting text to
 * digits and back, and reading irregular digit strings. Narrow and wide overloads get the same
 * content wherever both are tested, so they must agree.
 */
#include "encoding/UCS2Encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Encoding::UCS2Encoding;

namespace {

struct LooksCase
{
    const char* name;
    std::string text;
    bool ucs2;
};

void PrintTo(const LooksCase& c, std::ostream* os) { *os << c.name; }

// What modems send back for operator names and phonebook entries: UCS-2
// digits, or plain text that must not be taken for them.
const LooksCase c_LooksCases[] = {
    {"TwoCharacters", "00410042", true},
    {"ShorterThanEight", "0041", false},
    {"NotAMultipleOfFour", "004100420", false},
    {"SmallLetters", "00e900e9", false},
    {"NoDigit", "ABCDEFAB", false},
    {"PlainDigitsLookLikeUcs2", "12345678", true},
    {"AnyCapitalCounts", "GHIJ1234", true},
    {"Blank", "0041 042", false},
    {"OperatorName", "Orange F", false},
};

class IsUcs2Test : public ::testing::TestWithParam<LooksCase> {};

TEST_P(IsUcs2Test, NarrowAndWide)
{
    EXPECT_EQ(GetParam().ucs2, UCS2Encoding::IsUCS2(TString<char>(GetParam().text)));
    // Widening character by character is enough because the table's texts are plain ASCII.
    const std::wstring wide(GetParam().text.begin(), GetParam().text.end());
    EXPECT_EQ(GetParam().ucs2, UCS2Encoding::IsUCS2(TString<wchar_t>(wide)));
}

INSTANTIATE_TEST_SUITE_P(Replies, IsUcs2Test, ::testing::ValuesIn(c_LooksCases),
                         [](const ::testing::TestParamInfo<LooksCase>& info) { return std::string(info.param.name); });

TEST(UCS2EncodingTest, WideNonAsciiIsNeverUcs2)
{
    // Eight characters with digits among them meet the length rules, so the accented capital alone
    // makes the answer false; the capitals that count are ASCII ones.
    EXPECT_FALSE(UCS2Encoding::IsUCS2(TString<wchar_t>(L"0041004\u00C9")));
}

struct Ucs2RoundCase
{
    const char* name;
    std::wstring text;
    std::string digits;
};

void PrintTo(const Ucs2RoundCase& c, std::ostream* os) { *os << c.name; }

// A character above 0xFFFF takes two groups: 0x1F600 less 0x10000 is 0xF600, whose upper bits give
// D83D and lower ten bits DE00. The Nul case passes its length, since a constructor reading up to
// the terminator would yield no character.
const Ucs2RoundCase c_RoundCases[] = {
    {"LatinAndAccent", L"A\u00E9", "004100E9"},
    {"Cyrillic", L"\u041F\u0440", "041F0440"},
    {"Empty", L"", ""},
    {"EmojiIsASurrogatePair", L"\U0001F600", "D83DDE00"},
    {"EmojiBetweenLetters", L"a\U0001F44Db", "0061D83DDC4D0062"},
    {"Nul", std::wstring(L"\0", 1), "0000"},
};

class Ucs2RoundTest : public ::testing::TestWithParam<Ucs2RoundCase> {};

TEST_P(Ucs2RoundTest, ToAndFromDigits)
{
    const Ucs2RoundCase& c = GetParam();
    const std::wstring expected(c.digits.begin(), c.digits.end());
    EXPECT_EQ(expected, std::wstring(UCS2Encoding::ToUCS2(c.text)));
    EXPECT_EQ(c.digits, std::string(UCS2Encoding::ToUCS2S(c.text)));
    EXPECT_EQ(c.text, std::wstring(UCS2Encoding::ToUString(TString<char>(c.digits))));
    EXPECT_EQ(c.text, std::wstring(UCS2Encoding::ToUString(TString<wchar_t>(expected))));
}

INSTANTIATE_TEST_SUITE_P(Texts, Ucs2RoundTest, ::testing::ValuesIn(c_RoundCases),
                         [](const ::testing::TestParamInfo<Ucs2RoundCase>& info) { return std::string(info.param.name); });

// These cases are kept apart from the round trips because most of their digits could not come back
// unchanged: small letters or a dropped partial group are lost on reading.
struct ReadCase
{
    const char* name;
    std::string digits;
    std::wstring text;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// In "0x41" the x counts as zero, giving 0x0041, "A". A surrogate without its partner is kept as
// it is. The literal after \xD83D is split because the hexadecimal escape would otherwise swallow
// the A as another digit.
const ReadCase c_ReadCases[] = {
    {"LastPartialGroupIgnored", "0041004", L"A"},
    {"NonDigitCountsAsZero", "0x41", L"A"},
    {"ShorterThanAGroup", "004", L""},
    {"SmallLetterDigits", "00e9", L"\u00E9"},
    {"LoneHighSurrogateStays", "D83D0041", L"\xD83D" L"A"},
    {"LoneLowSurrogateStays", "DE00", L"\xDE00"},
};

class Ucs2ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Ucs2ReadTest, ToUString)
{
    EXPECT_EQ(GetParam().text, std::wstring(UCS2Encoding::ToUString(TString<char>(GetParam().digits))));
}

INSTANTIATE_TEST_SUITE_P(Digits, Ucs2ReadTest, ::testing::ValuesIn(c_ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace
