/*
 * Checks how TextDecoder turns message text into readable text according to its coding number, and
 * what it logs while doing so. Decoding happens in the constructor, so the log tests need nothing
 * more than to build an object.
 */
#include "encoding/TextDecoder.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Encoding::TextDecoder;

namespace {

struct TextCase
{
    const char* name;
    std::wstring text;
    int coding;
    std::wstring decoded;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Codings 0 and 4 take each character as a GSM code, looking at its low byte alone: 0x0141 becomes
// 0x41, "A". Codings 1, 2 and 7 read groups of four hexadecimal digits.
const TextCase c_Texts[] = {
    {"GsmCodes", L"\u004A\u006B", 0, L"Jk"},
    {"GsmCodesCodingFour", L"\u004A\u006B", 4, L"Jk"},
    {"GsmEscapePair", std::wstring(L"\u001B\u0065\u0000", 3), 0, L"\u20AC@"},
    {"GsmCodeUsesTheLowByte", L"\u0141", 0, L"A"},
    {"Ucs2Digits", L"004A006B", 2, L"Jk"},
    {"Ucs2AnyOtherCoding", L"00E9", 7, L"\u00E9"},
    {"Ucs2SurrogatePair", L"D83DDE00", 1, L"\U0001F600"},
};

class TextDecoderTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextDecoderTest, Decodes)
{
    TextDecoder decoder(GetParam().text, GetParam().coding);
    EXPECT_EQ(GetParam().decoded, std::wstring(decoder.GetDecodedText()));
}

INSTANTIATE_TEST_SUITE_P(Codings, TextDecoderTest, ::testing::ValuesIn(c_Texts),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(TextDecoderLogTest, OneInformationLinePerDecoding)
{
    // The captured log outlives a single test, so older lines would spoil the count below.
    kxtest::Log().Clear();
    TextDecoder decoder(L"Jk", 0);
    EXPECT_TRUE(kxtest::Log().Contains(L"2 ")) << kxtest::Log().Text();
    // The logged bytes are those of 4-byte little-endian wchar_t: J, 0x4A, appears as 4A000000.
    EXPECT_TRUE(kxtest::Log().Contains(L" : TextDecoder : TextDecoder( 0, 4A0000006B000000 )")) << kxtest::Log().Text();
    EXPECT_EQ(1u, kxtest::Log().Lines().size());
}

TEST(TextDecoderLogTest, EmptyTextLogsNothing)
{
    kxtest::Log().Clear();
    TextDecoder decoder(L"", 2);
    EXPECT_TRUE(decoder.GetDecodedText().empty());
    EXPECT_TRUE(kxtest::Log().Lines().empty());
}

} // namespace
