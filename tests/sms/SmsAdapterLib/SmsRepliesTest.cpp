// The reply readers of the SMS AT plug-in, by tables: numbers out of
// reply groups, the TPDU length a send or write announces, the header and
// PDU line pairs of +CMGL and +CMGR, the slot bound, the indication token.
#include "sms/SmsAdapterLib/ATSmsMonitoring.h"
#include "sms/SmsAdapterLib/SmsReplies.h"

#include <gtest/gtest.h>

using namespace Messages::detail;

namespace {

// One row of the number table. `value` counts only where `ok` is true; a refused row is checked
// against 0 and the untouched start value instead.
struct NumberCase
{
    const char* name;
    const char* text;
    bool ok;
    unsigned long long value;
};

// The two 20-digit rows stand on either side of the 64-bit limit: 2^64 - 1 is read, 2^64 is
// refused rather than wrapped to 0. Blanks around a number are accepted, but a sign, a quote, a
// comma or a trailing command refuses the whole text.
const NumberCase c_Numbers[] = {
    {"used of +CPMS", "17", true, 17},
    {"padded", " 3 ", true, 3},
    {"zero", "0", true, 0},
    {"largest", "18446744073709551615", true, 18446744073709551615ULL},
    {"beyond 64 bits", "18446744073709551616", false, 0},
    {"empty", "", false, 0},
    {"blanks only", "  ", false, 0},
    {"letter first", "x1", false, 0},
    {"letter after", "1x", false, 0},
    {"signed", "-1", false, 0},
    {"plus", "+1", false, 0},
    {"quoted index", "\"3\"", false, 0},
    {"two numbers", "1,2", false, 0},
    {"command after", "3;+CMGD=1", false, 0},
};

TEST(SmsRepliesTest, GroupsAreNumbersOnlyWhenWhollyDecimal)
{
    for (const NumberCase& c : c_Numbers) {
        // No row holds 99, so a reader that wrote to its output before refusing would show up
        // below.
        unsigned long long value = 99;
        EXPECT_EQ(c.ok, ReadDecimal(c.text, value)) << c.name;
        if (c.ok) {
            EXPECT_EQ(c.value, value) << c.name;
        } else {
            EXPECT_EQ(99u, value) << c.name << ": untouched";
        }
        // DecimalOrZero folds refusal into 0: "0" and "x1" give the same answer, so a caller who
        // must tell them apart needs ReadDecimal.
        EXPECT_EQ(c.ok ? c.value : 0u, DecimalOrZero(c.text)) << c.name;
    }
}

struct LengthCase
{
    const char* name;
    std::string hex;
    bool ok;
    unsigned int length;
};

// The length is the octet count less the length octet and the octets it claims. In the row with a
// 7-octet service centre, 16 + 40 digits are 28 octets, and taking off 1 and 7 leaves 20.
TEST(SmsRepliesTest, TpduLengthLeavesOutTheServiceCentreField)
{
    const std::string tpdu23(46, 'A');
    const LengthCase cases[] = {
        {"empty service centre, 24 octets", "00" + tpdu23, true, 23},
        {"service centre of 7 octets", "07911326040000F0" + std::string(40, '1'), true, 20},
        {"field alone", "00", true, 0},
        {"lower-case digits", "00abcdef", true, 3},
        // A field claiming more than the PDU holds would wrap round to a
        // huge length announced to the modem.
        {"field longer than the PDU", "FF000102", false, 0},
        {"field one octet too long", "04010203", false, 0},
        {"odd digits", "000", false, 0},
        {"not hexadecimal", "00GG", false, 0},
        {"line end inside", "00\r\n", false, 0},
        {"empty", "", false, 0},
    };
    for (const LengthCase& c : cases) {
        unsigned int length = 12345;
        EXPECT_EQ(c.ok, TpduLength(c.hex, length)) << c.name;
        // On a refusal only the return value is checked; what `length` then holds is not pinned
        // down here.
        if (c.ok) {
            EXPECT_EQ(c.length, length) << c.name;
        }
    }
}

// A null argument leaves the group out of the map altogether, so the table can tell a header with
// no index from one whose index is unreadable.
LineGroups Header(const char* status, const char* id)
{
    LineGroups g;
    if (status)
        g["status"] = status;
    if (id)
        g["id"] = id;
    return g;
}

LineGroups Body(const char* data)
{
    LineGroups g;
    if (data)
        g["data"] = data;
    return g;
}

struct PairsCase
{
    const char* name;
    std::vector<LineGroups> lines;
    unsigned int defaultIndex;
    std::vector<std::string> expected; // "<status>@<index>:<data>"
};

TEST(SmsRepliesTest, ListAndReadRepliesGiveOnePduPerLinePair)
{
    // The default index stands in for a missing id only: the +CMGR row gives 7, but the unreadable
    // id "a" gives 0 although the default is 9. A status that is missing, not a number or out of
    // range becomes 4.
    const PairsCase cases[] = {
        {"+CMGL of two", {Header("1", "3"), Body("0011"), Header("0", "12"), Body("0022")}, 0, {"1@3:0011", "0@12:0022"}},
        {"+CMGR (no index in the header)", {Header("3", nullptr), Body("00AA")}, 7, {"3@7:00AA"}},
        {"list header without index", {Header("1", nullptr), Body("00")}, 0, {"1@0:00"}},
        {"odd number of lines: last header ignored", {Header("1", "1"), Body("00"), Header("1", "2")}, 0, {"1@1:00"}},
        {"header without status", {Header(nullptr, "5"), Body("00")}, 0, {"4@5:00"}},
        {"status not a number", {Header("x", "5"), Body("00")}, 0, {"4@5:00"}},
        {"status beyond the statuses", {Header("9", "5"), Body("00")}, 0, {"4@5:00"}},
        {"index not a number", {Header("1", "a"), Body("00")}, 9, {"1@0:00"}},
        {"index beyond 32 bits", {Header("1", "4294967296"), Body("00")}, 9, {"1@0:00"}},
        {"PDU line without data", {Header("1", "2"), Body(nullptr)}, 0, {"1@2:"}},
        {"no lines", {}, 0, {}},
    };
    for (const PairsCase& c : cases) {
        std::vector<std::string> got;
        for (const ListedPdu& p : ReadPduPairs(c.lines, c.defaultIndex))
            got.push_back(std::to_string(p.status) + "@" + std::to_string(p.index) + ":" + std::string(p.data));
        EXPECT_EQ(c.expected, got) << c.name;
    }
}

TEST(SmsRepliesTest, SlotCountsAreBounded)
{
    // Starts true so that the first call has to clear it, not merely leave it alone.
    bool cut = true;
    EXPECT_EQ(20u, BoundSlots(20, cut));
    EXPECT_FALSE(cut);
    EXPECT_EQ(1000u, BoundSlots(1000, cut));
    EXPECT_FALSE(cut);
    EXPECT_EQ(1000u, BoundSlots(1001, cut));
    EXPECT_TRUE(cut);
    // 2^32 cut down to 32 bits would be 0, which would pass as a count within the bound.
    EXPECT_EQ(1000u, BoundSlots(4294967296ULL, cut)) << "a 64-bit figure is not truncated into range";
    EXPECT_TRUE(cut);
}

TEST(SmsRepliesTest, IndicationTokensAreTakenBare)
{
    EXPECT_EQ("CMTI", Messages::BareToken("+CMTI"));
    EXPECT_EQ("CMTI", Messages::BareToken("CMTI"));
    EXPECT_EQ("CDS", Messages::BareToken("+CDS"));
    EXPECT_EQ("SMMEMFULL", Messages::BareToken("^SMMEMFULL"));
    EXPECT_EQ("", Messages::BareToken(""));
}

} // namespace
