#include "encoding/CBMDecoder.h"

#include "encoding/internal/Septets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Encoding::CBMDecoder;
using Encoding::Pdu;
using Toolkit::smart_ptr;

namespace {

const unsigned char c_Header[6] = {0x01, 0x02, 0x00, 0x32, 0x0F, 0x11};

// A page of the given default-alphabet codes, padded with carriage returns
// to 93 septets (88 octets) as the network sends it.
smart_ptr<Pdu> Page(const std::string& codes, bool pad = true)
{
    std::string septets = codes;
    if (pad)
        septets.resize(93, '\r');
    std::vector<unsigned char> octets(c_Header, c_Header + 6);
    Encoding::detail::PackSeptets(reinterpret_cast<const unsigned char*>(septets.data()), septets.size(), 0, octets);
    return smart_ptr<Pdu>(new Pdu(octets.data(), static_cast<unsigned int>(octets.size())));
}

TEST(CBMDecoderTest, HeaderValues)
{
    CBMDecoder decoder;
    ASSERT_TRUE(decoder.Decode(Page("News")));
    EXPECT_EQ(258, decoder.GetSerialNumber());
    EXPECT_EQ(50, decoder.GetMessageIdentifier());
    EXPECT_EQ(0x0F, decoder.GetDataCodingScheme());
    EXPECT_EQ(0x11, decoder.GetPageParameter());
    EXPECT_EQ(88u, Page("News")->GetLength());
}

struct TrimCase
{
    const char* name;
    std::string content;
    std::wstring text;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

const TrimCase c_Trims[] = {
    {"PaddingRemoved", "Hello", L"Hello"},
    {"BlankBeforeLineFeedKept", "abc \n", L"abc "},
    {"OnlyCarriageReturns", "", L""},
    {"BlanksThenCarriageReturns", "   ", L""},
    {"TrimOrderLeavesOneCarriageReturn", "\r \r \r", L"\r"},
    {"InnerLineBreaksStay", "a\r\nb", L"a\r\nb"},
    {"ExtensionAndDefaultCharacters", "\x1B\x65 5\x09", L"\u20AC 5\u00E7"},
};

class CBMTrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(CBMTrimTest, Text)
{
    CBMDecoder decoder;
    ASSERT_TRUE(decoder.Decode(Page(GetParam().content)));
    EXPECT_EQ(GetParam().text, std::wstring(decoder.GetText()));
}

INSTANTIATE_TEST_SUITE_P(Pages, CBMTrimTest, ::testing::ValuesIn(c_Trims),
                         [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

TEST(CBMDecoderTest, HeaderOnlyPageGivesAnEmptyText)
{
    CBMDecoder decoder;
    ASSERT_TRUE(decoder.Decode(Page("Old")));
    ASSERT_TRUE(decoder.Decode(smart_ptr<Pdu>(new Pdu(c_Header, 6))));
    EXPECT_TRUE(decoder.GetText().empty());
}

TEST(CBMDecoderTest, PageShorterThanItsHeaderFails)
{
    CBMDecoder decoder;
    EXPECT_FALSE(decoder.Decode(smart_ptr<Pdu>()));
    for (unsigned int n = 0; n < 6; ++n)
        EXPECT_FALSE(decoder.Decode(smart_ptr<Pdu>(new Pdu(c_Header, n)))) << n << " octets";
}

TEST(CBMDecoderTest, EveryPageLengthStaysInside)
{
    std::vector<unsigned char> page(512, 0xFF);
    for (unsigned int n = 6; n <= 512; ++n) {
        CBMDecoder decoder;
        ASSERT_TRUE(decoder.Decode(smart_ptr<Pdu>(new Pdu(page.data(), n))));
        EXPECT_EQ(8 * (n - 6) / 7, decoder.GetText().size()) << n;
    }
}

} // namespace
