// The SIM's ICCID and own number from real-shaped replies.
#include "deviceplugins/SimReplies.h"

#include "deviceplugins/ReplyTestSupport.h"

#include <gtest/gtest.h>

using namespace Devices;
using kxtest::Fields;

TEST(ICCIDTest, DigitsComeInSwappedPairs)
{
    // The EF ICCID bytes as +CRSM gives them, and the vendors' own queries.
    const std::string crsm = "\\+CRSM: 144,0,\"(?<iccid>[0-9A-F]*)\"";
    const std::string huawei = "\\^ICCID: (?<iccid>\\w*)";
    struct Row
    {
        const char* name;
        std::string pattern, line;
        uint32_t result;
        std::wstring iccid;
    } rows[] = {
        {"27.007 +CRSM read of EF ICCID", crsm, "+CRSM: 144,0,\"98940110122354607781\"", 0, L"89491001213245067718"},
        {"19 digits padded with F", crsm, "+CRSM: 144,0,\"981010000011000037F0\"", 0, L"8901010000110000730F"},
        {"odd length keeps its last digit", huawei, "^ICCID: 981", 0, L"891"},
        {"four digits", huawei, "^ICCID: 9814", 0, L"8941"},
        {"empty ICCID", huawei, "^ICCID: ", 0, L""},
        {"no ICCID group", crsm, "+CRSM: 106,130", 3, L"before"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TString<wchar_t> iccid = L"before";
        EXPECT_EQ(r.result, ReadICCID(Fields(r.pattern, r.line), iccid));
        EXPECT_EQ(r.iccid, iccid);
    }
}

TEST(CNUMTest, NumberOnlyUnderAnAcceptedName)
{
    const std::string cnum = "\\+CNUM: \"(?<alpha>[^\"]*)\",\"(?<msisdn>[^\"]*)\",\\d+";
    struct Row
    {
        const char* name;
        std::string accepted, line;
        uint32_t result;
        std::wstring msisdn;
    } rows[] = {
        {"27.007 entry without a name", "<empty>", "+CNUM: \"\",\"+33612345678\",145", 0, L"+33612345678"},
        {"named entry, name not accepted", "<empty>", "+CNUM: \"Voice\",\"+33612345678\",145", 3, L""},
        {"second accepted name", "My number;;Voice;", "+CNUM: \"Voice\",\"0612345678\",129", 0, L"0612345678"},
        {"case counts", "voice", "+CNUM: \"Voice\",\"0612345678\",129", 3, L""},
        {"empty pieces never match an empty name", "Voice;;", "+CNUM: \"\",\"0612345678\",129", 3, L""},
        {"UCS-2 name decoded before the comparison", "Voice", "+CNUM: \"0056006F006900630065\",\"0612\",129", 0,
         L"0612"},
        {"model without a usable name list", "ab", "+CNUM: \"ab\",\"0612345678\",129", 3, L""},
        {"SIM without an MSISDN: no entry", "<empty>", "OK", 3, L""},
        {"entry without a number", "<empty>", "+CNUM: \"\",\"\",129", 0, L""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TString<wchar_t> msisdn;
        EXPECT_EQ(r.result, ReadCNUM(Fields(cnum, r.line), r.accepted, msisdn));
        EXPECT_EQ(r.msisdn, msisdn);
    }
}
