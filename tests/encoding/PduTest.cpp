/*
 * Checks the octet buffer Pdu and the static helpers and defaults of PduCommon against fixed
 * expectations. The hexadecimal cases share one parameterised test that compares length and
 * octets, while the other Pdu tests fill a buffer from bytes, append to it, replace its content or
 * clear it. Two limits run through them: 512 octets when filled at once, 511 when appended to.
 */
#include "encoding/Pdu.h"
#include "encoding/PduCommon.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Encoding::Pdu;
using Encoding::PduCommon;

namespace {

// The name becomes the suffix of the generated test's name, so it must be unique in the table and
// hold only characters GoogleTest accepts there.
struct HexCase
{
    const char* name;
    std::string hex;
    std::vector<unsigned char> octets;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// HexCase.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

// Two digits make one octet, high half first: in "abc" the pair gives 0xAB and the lone c is
// dropped. 1024 digits fill all 512 octets; 1026 would need 513, and the result is length 0, not a
// shortened PDU.
const HexCase c_HexCases[] = {
    {"TwoOctets", "0791", {0x07, 0x91}},
    {"OddLastDigitIgnored", "abc", {0xAB}},
    {"NonDigitsCountAsZero", "zz", {0x00}},
    {"MixedCase", "aBcD", {0xAB, 0xCD}},
    {"Empty", "", {}},
    {"FullBuffer", std::string(1024, 'F'), std::vector<unsigned char>(512, 0xFF)},
    {"LongerThanTheBufferIsRefused", std::string(1026, 'F'), {}},
};

class PduHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(PduHexTest, FromText)
{
    Pdu pdu{TString<char>(GetParam().hex)};
    // A wrong length ends the test here, so the loop never indexes past the octets held.
    ASSERT_EQ(GetParam().octets.size(), pdu.GetLength());
    for (size_t i = 0; i < GetParam().octets.size(); ++i)
        EXPECT_EQ(GetParam().octets[i], pdu[static_cast<unsigned int>(i)]) << "octet " << i;
}

INSTANTIATE_TEST_SUITE_P(Text, PduHexTest, ::testing::ValuesIn(c_HexCases),
                         [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

TEST(PduTest, GetStringWritesUpperCaseDigitPairs)
{
    EXPECT_EQ("0791", std::string(Pdu(TString<char>("0791")).GetString()));
    const unsigned char lf = 0x0A;
    EXPECT_EQ("0A", std::string(Pdu(&lf, 1).GetString()));
    EXPECT_EQ("", std::string(Pdu().GetString()));
    EXPECT_EQ("ABCDEF", std::string(Pdu(TString<char>("abcdef")).GetString()));
}

// An append is all or nothing: 510 + 2 = 512 is over the limit, so neither octet is stored, while
// 510 + 1 = 511 still fits and the next single octet does not.
TEST(PduTest, WriteStopsAt511Octets)
{
    std::vector<unsigned char> data(510, 0x11);
    Pdu pdu(data.data(), 510);
    const unsigned char two[2] = {0x22, 0x33};
    pdu.Write(two, 2);
    EXPECT_EQ(510u, pdu.GetLength()) << "a write that does not fit whole is ignored";
    pdu.Write(0x44);
    EXPECT_EQ(511u, pdu.GetLength());
    EXPECT_EQ(0x44, pdu[510]);
    pdu.Write(0x55);
    EXPECT_EQ(511u, pdu.GetLength());
    pdu.Write(nullptr, 1);
    pdu.Write(two, 0);
    EXPECT_EQ(511u, pdu.GetLength());
}

// Bytes beyond the buffer are cut off here, whereas overlong hexadecimal text is refused whole.
TEST(PduTest, ByteConstructorKeepsAtMost512)
{
    std::vector<unsigned char> data(600, 0x5A);
    Pdu pdu(data.data(), 600);
    EXPECT_EQ(512u, pdu.GetLength());
    EXPECT_EQ(0u, Pdu(nullptr, 10).GetLength());
}

TEST(PduTest, WriteToAFullBufferIsIgnored)
{
    // A PDU filled to 512 octets by the byte constructor or SetBytes is
    // already past the append limit: nothing may land behind the buffer.
    std::vector<unsigned char> data(512, 0x5A);
    const unsigned char more[3] = {0x01, 0x02, 0x03};
    Pdu built(data.data(), 512);
    Pdu set;
    set.SetBytes(data.data(), 512);
    for (Pdu* pdu : {&built, &set}) {
        pdu->Write(more, 1);
        pdu->Write(more, 3);
        pdu->Write(0x04);
        EXPECT_EQ(512u, pdu->GetLength());
        EXPECT_EQ(0x5A, (*pdu)[511]);
    }
}

// A refused call, with 513 octets or a null pointer, leaves the earlier content and length as they
// were.
TEST(PduTest, SetBytesAcceptsOneTo512)
{
    Pdu pdu(TString<char>("010203"));
    std::vector<unsigned char> big(513, 0x77);
    pdu.SetBytes(big.data(), 513);
    EXPECT_EQ("010203", std::string(pdu.GetString()));
    pdu.SetBytes(nullptr, 2);
    EXPECT_EQ("010203", std::string(pdu.GetString()));
    pdu.SetBytes(big.data(), 512);
    EXPECT_EQ(512u, pdu.GetLength());

    Pdu small(TString<char>("010203"));
    const unsigned char one = 0x09;
    small.SetBytes(&one, 1);
    EXPECT_EQ(1u, small.GetLength());
    // Reads past the length of 1 on purpose: SetBytes overwrites just the octets it is given,
    // while Clear also zeroes the old ones.
    EXPECT_EQ(0x02, small.GetBytes()[1]) << "octets past the new length keep their values";
    small.Clear();
    EXPECT_EQ(0u, small.GetLength());
    EXPECT_EQ(0x00, small.GetBytes()[1]);
}

// The first digit is the high half, so a lone "7" gives 0x70, and a character that is no digit
// counts as zero.
TEST(PduCommonTest, HexaToInt)
{
    auto h = [](const char* s) { return PduCommon::HexaToInt(reinterpret_cast<const unsigned char*>(s)); };
    EXPECT_EQ(0x70, h("7"));
    EXPECT_EQ(0x00, h(""));
    EXPECT_EQ(0x10, h("1G"));
    EXPECT_EQ(0xFF, h("ff"));
    EXPECT_EQ(0xA5, h("A5"));
    EXPECT_EQ(0, PduCommon::HexaToInt(nullptr));
}

// The low half holds the tens and the high half the units: 0x21 gives 1 * 10 + 2 = 12.
TEST(PduCommonTest, SwapNumber)
{
    EXPECT_EQ(12, PduCommon::SwapNumber(0x21));
    EXPECT_EQ(9, PduCommon::SwapNumber(0x90));
    EXPECT_EQ(99, PduCommon::SwapNumber(0x99));
}

TEST(PduCommonTest, Defaults)
{
    PduCommon common;
    EXPECT_EQ(Encoding::MessageClass::NoClass, common.GetClass());
    EXPECT_EQ(Encoding::Alphabet::Gsm7Bit, common.GetAlphabet());
    EXPECT_EQ(Encoding::TypeOfNumber::Unknown, common.GetSmscTon());
    EXPECT_EQ(Encoding::TypeOfNumber::Unknown, common.GetNumberTon());
    EXPECT_EQ(Encoding::NumberingPlan::Unknown, common.GetNumberNpi());
    EXPECT_EQ(0, common.GetConcatTotal());
    EXPECT_TRUE(common.GetServiceCentreTimeStamp().IsNull());
    EXPECT_TRUE(common.GetText().empty());
}

} // namespace
