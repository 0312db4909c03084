// What each indicator shows for a modem's values: the battery and signal
// frames of their six-frame strips and the two network labels.
#include "UI/plugins/comctrls/indicators/BatteryCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkCategoryCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"
#include "UI/plugins/comctrls/indicators/SignalCtrl.h"

#include <gtest/gtest.h>

namespace {

using namespace UICommonCtrls;

// Charging wins over the level: 0 and 100 both give frame 5 while charging. Otherwise each full 25
// points move the frame on by one, so 24 stays on 0, 25 gives 1 and 99 is still 3. Frame 4 is kept
// for 100 and above, which is why 250 reads as full instead of running past the strip.
TEST(IndicatorRulesTest, BatteryFrames)
{
    const struct
    {
        const char* name;
        unsigned int level;
        bool charging;
        unsigned int frame;
    } rows[] = {
        {"empty", 0, false, 0},         {"last of the first step", 24, false, 0},
        {"quarter", 25, false, 1},      {"half", 50, false, 2},
        {"last below full", 99, false, 3}, {"full", 100, false, 4},
        {"charging when empty", 0, true, 5}, {"charging when full", 100, true, 5},
        {"out of range reads full", 250, false, 4},
    };
    // The row's name is streamed into the failure, since the line number is the same for the whole
    // table.
    for (const auto& row : rows)
        EXPECT_EQ(row.frame, BatteryCtrl::FrameFor(row.level, row.charging)) << row.name;
}

// The steps here are 20 points wide: 19 gives 0, 20 gives 1, 79 gives 3 and 80 gives 4. The cap at
// 4 matters at full strength, because a plain 100 / 20 would be 5, the frame that flight mode and
// a detached modem use. Those two modes override the strength, while no mode and limited service
// leave it in charge.
TEST(IndicatorRulesTest, SignalFrames)
{
    const struct
    {
        const char* name;
        unsigned int strength;
        Devices::NetworkMode mode;
        unsigned int frame;
    } rows[] = {
        {"none", 0, Devices::NetworkModeFull, 0},
        {"last of the first step", 19, Devices::NetworkModeFull, 0},
        {"second step", 20, Devices::NetworkModeFull, 1},
        {"79 %", 79, Devices::NetworkModeFull, 3},
        {"80 %", 80, Devices::NetworkModeFull, 4},
        {"full", 100, Devices::NetworkModeFull, 4},
        {"out of range stays on the top step", 400, Devices::NetworkModeFull, 4},
        {"no mode reported yet still shows the level", 60, Devices::NetworkModeNone, 3},
        {"limited service", 45, Devices::NetworkModeLimited, 2},
        {"flight mode at full strength", 100, Devices::NetworkModeFlight, 5},
        {"detached at full strength", 100, Devices::NetworkModeDetach, 5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.frame, SignalCtrl::FrameFor(row.strength, row.mode)) << row.name;
}

TEST(IndicatorRulesTest, NetworkLabels)
{
    // shown: what the category control shows beside the type, never the
    // type's own text a second time.
    const struct
    {
        // Held as a plain number so that the table can also carry codes such as 2060, which have a
        // family but no type label.
        uint32_t type;
        const wchar_t* typeLabel;
        const wchar_t* categoryLabel;
        const wchar_t* shownCategory;
    } rows[] = {
        {513, L"GSM", L"EDGE", L"EDGE"},  {1025, L"GPRS", L"EDGE", L"EDGE"}, {1026, L"EDGE", L"EDGE", L""},
        {2048, L"3G", L"3G", L""},        {2049, L"WCDMA", L"3G", L"3G"},    {2050, L"3.5G", L"3G", L"3G"},
        {2051, L"3.5G", L"3G", L"3G"},    {2052, L"UMTS", L"3G", L"3G"},     {4096, L"LTE", L"4G", L"4G"},
        {1, L"", L"", L""},               {0, L"", L"", L""},
        // An unknown code of a known family: no type, the family's category.
        {2060, L"", L"3G", L"3G"},
        {0x2000, L"", L"", L""},
    };
    for (const auto& row : rows) {
        const Devices::NetworkType type = static_cast<Devices::NetworkType>(row.type);
        // The expected literals are wrapped in std::wstring so that characters are compared, not
        // addresses.
        EXPECT_EQ(std::wstring(row.typeLabel), NetworkTypeCtrl::LabelFor(type)) << row.type;
        EXPECT_EQ(std::wstring(row.categoryLabel), NetworkCategoryCtrl::LabelFor(type)) << row.type;
        EXPECT_EQ(std::wstring(row.shownCategory), NetworkCategoryCtrl::ShownLabelFor(type)) << row.type;
    }
}

} // namespace
