// Display texts of values: volumes and speeds with the culture's unit names
// and decimal separator, month titles and dates (an appearance with a
// string table of its own), durations and subscriber numbers, by tables.
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "support/SingletonScope.h"
#include "support/WxInit.h"
#include "toolkit/data/DateTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UIKit::Util;

class ValueFormatTest : public ::testing::Test
{
protected:
    ValueFormatTest() : m_Appearance(new UIKit::Appearance)
    {
        for (const wchar_t* line : {L"LB_VOLUME_B \"B\"", L"LB_VOLUME_KB \"KB\"", L"LB_VOLUME_MB \"MB\"",
                                    L"LB_VOLUME_GB \"GB\"", L"LB_SPEED_B \"B/s\"", L"LB_SPEED_KB \"KB/s\"",
                                    L"LB_SPEED_MB \"MB/s\"", L"LB_SPEED_GB \"GB/s\""})
            m_Appearance->ParseStringsDefinitions(line);
    }

    // First made, last gone: the image handler the appearance installs goes
    // with wxWidgets, not as a leak.
    kxtest::WxScope m_Wx;
    kxtest::SingletonScope<UIKit::Appearance> m_Appearance;
};

TEST_F(ValueFormatTest, Volumes)
{
    const struct
    {
        unsigned long long bytes;
        const wchar_t* text;
    } rows[] = {
        {0, L"0 B"},
        {1023, L"1023 B"},
        {1024, L"1 KB"},
        {1535, L"1 KB"},            // rounded to the nearest kilobyte
        {1536, L"2 KB"},
        {819199, L"800 KB"},
        {819200, L"0.78 MB"},       // 800 KB switch to megabytes
        {1048575, L"0.99 MB"},      // truncated, never rounded
        {1572864, L"1.50 MB"},
        {1049600, L"1.00 MB"},      // two digits, zero-filled
        {838860799, L"799.99 MB"},
        {838860800, L"0.78 GB"},
        {1ull << 40, L"1024.00 GB"},
        {~0ull, L"17179869183.99 GB"},
    };
    for (const auto& row : rows) {
        TString<wchar_t> out(L"old");
        Util::FormatDataVolume(out, row.bytes);
        EXPECT_EQ(TString<wchar_t>(row.text), out) << row.bytes;
    }
}

TEST_F(ValueFormatTest, Speeds)
{
    const struct
    {
        unsigned long long bytes;
        const wchar_t* text;
    } rows[] = {
        {0, L"0 B/s"},      {1023, L"1023 B/s"},         {1024, L"1 KB/s"},
        {1535, L"1 KB/s"},  {1536, L"1 KB/s"},           // truncated, unlike volumes
        {819199, L"799 KB/s"}, {819200, L"0.78 MB/s"},   {838860800, L"0.78 GB/s"},
    };
    for (const auto& row : rows) {
        TString<wchar_t> out;
        Util::FormatDataSpeed(out, row.bytes);
        EXPECT_EQ(TString<wchar_t>(row.text), out) << row.bytes;
    }
}

// The culture's decimal separator and month title: a comma and no comma
// after the month in French; a pack made before those keys keeps the
// point and the comma it always showed. Fixed dates, never today's.
TEST(ValueFormatCultureTest, NumbersAndMonthsFollowTheCulture)
{
    kxtest::WxScope wx;
    const struct
    {
        const char* name;
        std::vector<const wchar_t*> table;
        const wchar_t* volume;   // 1 572 864 bytes
        const wchar_t* speed;    // 838 860 800 bytes per second
        const wchar_t* december; // December 2026
        const wchar_t* january;  // January 2011
    } cultures[] = {
        {"en",
         {L"LB_VOLUME_MB \"MB\"", L"LB_SPEED_GB \"GB/s\"", L"LB_MONTH_F12 \"December\"", L"LB_MONTH_F1 \"January\"",
          L"LB_DECIMAL_SEPARATOR \".\"", L"LB_MONTH_YEAR_SEPARATOR \", \""},
         L"1.50 MB", L"0.78 GB/s", L"December, 2026", L"January, 2011"},
        {"fr",
         {L"LB_VOLUME_MB \"Mo\"", L"LB_SPEED_GB \"Go/s\"", L"LB_MONTH_F12 \"décembre\"", L"LB_MONTH_F1 \"janvier\"",
          L"LB_DECIMAL_SEPARATOR \",\"", L"LB_MONTH_YEAR_SEPARATOR \" \""},
         L"1,50 Mo", L"0,78 Go/s", L"décembre 2026", L"janvier 2011"},
        {"fr, made before the keys",
         {L"LB_VOLUME_MB \"Mo\"", L"LB_SPEED_GB \"Go/s\"", L"LB_MONTH_F12 \"décembre\"", L"LB_MONTH_F1 \"janvier\""},
         L"1.50 Mo", L"0.78 Go/s", L"décembre, 2026", L"janvier, 2011"},
    };
    for (const auto& culture : cultures) {
        SCOPED_TRACE(culture.name);
        kxtest::SingletonScope<UIKit::Appearance> appearance(new UIKit::Appearance);
        for (const wchar_t* line : culture.table)
            appearance->ParseStringsDefinitions(line);
        TString<wchar_t> out;
        Util::FormatDataVolume(out, 1572864);
        EXPECT_EQ(TString<wchar_t>(culture.volume), out);
        Util::FormatDataSpeed(out, 838860800);
        EXPECT_EQ(TString<wchar_t>(culture.speed), out);
        Util::FormatMonthTitle(out, 12, 2026);
        EXPECT_EQ(TString<wchar_t>(culture.december), out);
        Util::FormatMonthTitle(out, 1, 2011);
        EXPECT_EQ(TString<wchar_t>(culture.january), out);
    }
}

// A day in the culture's order, its fields padded; a pack made before the
// order's text keeps the system locale's date. Any other text of the order
// is kept as written. Fixed dates, never today's.
TEST(ValueFormatCultureTest, DatesFollowTheCulture)
{
    kxtest::WxScope wx;
    const Toolkit::DateTime december(2026, 12, 15, 23, 40, 5);
    const Toolkit::DateTime march(2031, 3, 4, 8, 5, 0);
    const struct
    {
        const char* name;
        const wchar_t* order;  // null: the pack lacks the text
        std::wstring december;
        std::wstring march;
    } cultures[] = {
        {"en", L"LB_DATE_FORMAT \"{mm}/{dd}/{yy}\"", L"12/15/26", L"03/04/31"},
        {"fr", L"LB_DATE_FORMAT \"{dd}/{mm}/{yy}\"", L"15/12/26", L"04/03/31"},
        {"the whole year", L"LB_DATE_FORMAT \"{dd}.{mm}.{yyyy}\"", L"15.12.2026", L"04.03.2031"},
        {"other text kept", L"LB_DATE_FORMAT \"{yyyy}-{mm}-{dd} {x}{d\"", L"2026-12-15 {x}{d", L"2031-03-04 {x}{d"},
        {"made before the key", nullptr, std::wstring(december.GetDate()), std::wstring(march.GetDate())},
    };
    for (const auto& culture : cultures) {
        SCOPED_TRACE(culture.name);
        kxtest::SingletonScope<UIKit::Appearance> appearance(new UIKit::Appearance);
        if (culture.order)
            appearance->ParseStringsDefinitions(culture.order);
        TString<wchar_t> out;
        Util::FormatDate(out, december);
        EXPECT_EQ(culture.december, std::wstring(out));
        Util::FormatDate(out, march);
        EXPECT_EQ(culture.march, std::wstring(out));
        Util::FormatDateTime(out, december);
        EXPECT_EQ(culture.december + L" " + std::wstring(december.GetTime()), std::wstring(out));
        Util::FormatRelativeDate(out, march);
        EXPECT_EQ(culture.march, std::wstring(out)) << "another day: its date";
        const Toolkit::DateTime now;
        Util::FormatRelativeDate(out, now);
        if (Toolkit::DateTime().GetDay() == now.GetDay()) {  // midnight not passed meanwhile
            EXPECT_EQ(now.GetTime(), out) << "today: the time of day";
        }
    }
}

TEST_F(ValueFormatTest, UnitMissingFromTheTable)
{
    kxtest::SingletonScope<UIKit::Appearance> bare(new UIKit::Appearance);
    TString<wchar_t> out;
    Util::FormatDataVolume(out, 5);
    EXPECT_EQ(TString<wchar_t>(L"5 Missing Label key"), out);
}

TEST(ValueFormatPlainTest, Durations)
{
    const struct
    {
        unsigned long long ms;
        const wchar_t* text;
    } rows[] = {
        {0, L"00:00:00"},          {999, L"00:00:00"},          {59999, L"00:00:59"},
        {3600000, L"01:00:00"},    {3723000, L"01:02:03"},      {(99ull * 3600 + 59 * 60 + 59) * 1000, L"99:59:59"},
        {360000000, L"100:00:00"}, {1000ull * 3600 * 123456 + 61000, L"123456:01:01"},
    };
    for (const auto& row : rows) {
        TString<wchar_t> out(L"old");
        Util::FormatDuration(out, row.ms);
        EXPECT_EQ(TString<wchar_t>(row.text), out) << row.ms;
    }
}

TEST(ValueFormatPlainTest, SubscriberNumbers)
{
    const struct
    {
        const wchar_t* number;
        const wchar_t* text;
    } rows[] = {
        {L"", L""},
        {L"123456789", L"123456789"},                // 9 characters: unchanged
        {L"0612345678", L"061-234-5678"},            // 10: 3-3-4
        {L"10612345678", L"1-061-234-5678"},         // 11: the first one ahead
        {L"+33612345678", L"+3-361-234-5678"},       // the plus sign and a digit ahead
        {L"ab cd-efghij", L"ab- cd--ef-ghij"},       // characters taken as they are
    };
    for (const auto& row : rows) {
        TString<wchar_t> out(L"old");
        Util::FormatMsisdn(out, row.number);
        EXPECT_EQ(TString<wchar_t>(row.text), out) << row.number;
    }
}

} // namespace
