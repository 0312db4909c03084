// How the About page writes a modem's numbers and network type.
#include "UI/plugins/comctrls/about/AboutFormat.h"

#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

namespace {

using namespace UICommonCtrls;

// Both numbers are held as integers, which lose their leading zeros. The IMEI gets them back, so
// 35 becomes thirteen zeros and 35; the IMSI is written as it is, with 0 giving a single "0".
TEST(AboutFormatTest, ImeiIsPaddedToFifteenDigitsAndImsiIsPlain)
{
    EXPECT_EQ(L"000000000000035", FormatImei(35));
    EXPECT_EQ(L"353270040000001", FormatImei(353270040000001ULL));
    EXPECT_EQ(L"0", FormatImsi(0));
    EXPECT_EQ(L"1010123456789", FormatImsi(1010123456789ULL));
}

TEST(AboutFormatTest, NetworkTypesByGenerationAndTechnology)
{
    // The high bits of a type choose the generation and the low bits the technology: 1026 is 1024
    // + 2, 2G with EDGE. A low part not in the table, as in 2053, keeps its generation and gets no
    // suffix, while an unknown high part gives two empty strings.
    struct Case
    {
        const char* name;
        unsigned int type;
        const char* key;
        const wchar_t* suffix;
    } cases[] = {
        {"GSM", 513, "LB_NETWORK_TYPE_2G", L" (GSM)"},
        {"GPRS", 1025, "LB_NETWORK_TYPE_2G", L" (GPRS)"},
        {"EDGE", 1026, "LB_NETWORK_TYPE_2G", L" (EDGE)"},
        {"plain 2G packet group", 1024, "LB_NETWORK_TYPE_2G", L""},
        {"plain 3G", 2048, "LB_NETWORK_TYPE_3G", L""},
        {"WCDMA", 2049, "LB_NETWORK_TYPE_3G", L" (WCDMA)"},
        {"HSUPA", 2050, "LB_NETWORK_TYPE_3G", L" (HSUPA)"},
        {"HSDPA", 2051, "LB_NETWORK_TYPE_3G", L" (HSDPA)"},
        {"UMTS", 2052, "LB_NETWORK_TYPE_3G", L" (UMTS)"},
        {"3G code outside the table", 2053, "LB_NETWORK_TYPE_3G", L""},
        {"LTE", 4096, "LB_NETWORK_TYPE_4G", L" (LTE)"},
        {"no service", 1, "", L""},
        {"unknown", 0, "", L""},
        {"a generation nobody has", 0x2000, "", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.key), NetworkGenerationKey(c.type)) << c.name;
        EXPECT_EQ(std::wstring(c.suffix), NetworkTypeSuffix(c.type)) << c.name;
    }
}

} // namespace
