/*
 * Checks a date class that holds local time: its fields, text forms, parsing, arithmetic and
 * comparison. The fixture fixes the time zone before a test body runs, so the expected numbers do
 * not depend on the machine. Instants are checked by comparing GetTicks with Utc, and wall-clock
 * results by comparing the text from Iso. Many cases lie near a change of summer time, on a leap
 * day or after 2038, where local time and elapsed seconds are easily confused.
 */
#include "toolkit/data/DateTime.h"

#include "toolkit/data/TimeSpan.h"

#include "support/UtcTime.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <string>

using Toolkit::DateTime;
using Toolkit::TimeSpan;

namespace {

using kxtest::ScopedEnv;

// Central European time with its summer time, without needing tzdata.
const char* const c_szBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

long long Utc(int y, int mo, int d, int h, int mi, int s)
{
    return kxtest::UtcSeconds(y, mo, d, h, mi, s);
}

// With utc false this is the wall-clock text; with utc true it is the text moved to UTC and ending
// in a blank and Z.
std::wstring Iso(const DateTime& t, bool utc = false)
{
    TString<wchar_t> out;
    t.GetIsoString(out, utc);
    return out;
}

class DateTimeTest : public ::testing::Test
{
protected:
    // The rule puts local time at UTC+1, and at UTC+2 from the last Sunday in March, 02:00, to the
    // last Sunday in October, 03:00 summer time. Both changes fall at 01:00 UTC.
    ScopedEnv m_Tz{"TZ", c_szBerlin};
};

TEST_F(DateTimeTest, FieldsAndValidity)
{
    struct Case
    {
        unsigned int y, mo, d, h, mi, s;
        bool valid;
    };
    // Out-of-range fields make the object invalid and are not carried over. Day 65537 would turn
    // into day 1 if it were cut to 16 bits, so the range has to be checked on the full value.
    const Case cases[] = {
        {2010, 3, 5, 4, 7, 9, true},     {2012, 2, 29, 0, 0, 0, true},   {2010, 2, 29, 0, 0, 0, false},
        {2010, 13, 1, 0, 0, 0, false},   {2010, 0, 1, 0, 0, 0, false},   {2010, 4, 31, 0, 0, 0, false},
        {2010, 1, 0, 0, 0, 0, false},    {2010, 1, 1, 24, 0, 0, false},  {2010, 1, 1, 0, 60, 0, false},
        {2010, 1, 1, 0, 0, 62, false},   {2010, 1, 65537, 0, 0, 0, false}, {2100, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},    {2040, 7, 1, 12, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(c.valid, t.IsValid());
        if (!c.valid)
            continue;
        EXPECT_EQ(static_cast<int>(c.y), t.GetYear());
        EXPECT_EQ(c.mo, t.GetMonth());
        EXPECT_EQ(c.d, t.GetDay());
        EXPECT_EQ(c.h, t.GetHour());
        EXPECT_EQ(c.mi, t.GetMinute());
        EXPECT_EQ(c.s, t.GetSecond());
        // The total counts from midnight, not from a date: 04:07:09 gives 14400 + 420 + 9 = 14829.
        EXPECT_EQ(c.h * 3600ull + c.mi * 60 + c.s, t.GetTotalSeconds());
    }
}

TEST_F(DateTimeTest, TextForms)
{
    DateTime t(2010, 3, 5, 4, 7, 9);
    EXPECT_EQ(L"20100305040709", t.GetSortableString());
    EXPECT_EQ(L"2010-03-05 04:07:09", Iso(t));
    TString<wchar_t> date, time;
    t.GetIsoDate(date);
    t.GetIsoTime(time);
    EXPECT_EQ(L"2010-03-05", date);
    EXPECT_EQ(L"04:07:09", time);
    TString<char> narrow;
    // March 5 is still winter time, so the UTC text is one hour earlier than the local one.
    t.GetIsoString(narrow, true);
    EXPECT_EQ("2010-03-05 03:07:09 Z", narrow);

    EXPECT_EQ(L"007", DateTime::IntToUString(7, 3));
    EXPECT_EQ(L"1234", DateTime::IntToUString(1234, 2));
    // The width includes the minus sign, so -7 in width 3 gets one zero. A number longer than the
    // width is not cut, as 1234 shows.
    EXPECT_EQ(L"-07", DateTime::IntToUString(-7, 3));
}

TEST_F(DateTimeTest, UtcFormsFollowDaylightSaving)
{
    DateTime summer(2010, 7, 1, 12, 0, 0);
    EXPECT_EQ(L"2010-07-01 10:00:00 Z", Iso(summer, true));
    EXPECT_EQ(L"2010-07-01 12:00:00", Iso(summer)); // the object itself is not moved
    // The starting value differs from summer, so the equality below proves that parsing replaced
    // it.
    DateTime back(2000, 1, 1, 0, 0, 0);
    EXPECT_TRUE(back.ParseIsoString(Iso(summer, true)));
    EXPECT_TRUE(back == summer);

    DateTime winter(2010, 1, 15, 12, 0, 0);
    EXPECT_EQ(L"2010-01-15 11:00:00 Z", Iso(winter, true));
    EXPECT_EQ(Utc(2010, 1, 15, 11, 0, 0), winter.GetTicks());

    DateTime moved(summer);
    // MakeToUTC changes the object's own fields, unlike the text calls above: 12:00 summer time
    // becomes hour 10, and MakeFromUTC takes it back.
    moved.MakeToUTC();
    EXPECT_EQ(10u, moved.GetHour());
    moved.MakeFromUTC();
    EXPECT_TRUE(moved == summer);
}

// Instants in the hours around both daylight-saving changes, where the local
// offset differs from the offset an hour earlier or later.
TEST_F(DateTimeTest, UtcFormsAcrossDaylightSavingChanges)
{
    struct Day
    {
        int y, mo, d;
    };
    for (const Day& day : {Day{2010, 3, 28}, Day{2010, 10, 31}}) {
        // The steps run from 00:00 to 05:30 UTC, so both sides of the change at 01:00 UTC are
        // covered.
        for (int minutes = 0; minutes < 6 * 60; minutes += 30) {
            const int h = minutes / 60, mi = minutes % 60;
            wchar_t text[32];
            swprintf(text, 32, L"%04d-%02d-%02d %02d:%02d:00 Z", day.y, day.mo, day.d, h, mi);
            SCOPED_TRACE(testing::Message() << text);
            // The last argument is a GMT offset of 0, so the fields are read as UTC. Plain local
            // fields could not tell the two passes through 02:00 to 03:00 in October apart.
            DateTime t(day.y, day.mo, day.d, h, mi, 0, 0);
            // The checks below compare against t, so they mean nothing unless t is the right
            // instant.
            ASSERT_EQ(Utc(day.y, day.mo, day.d, h, mi, 0), t.GetTicks());
            EXPECT_EQ(text, Iso(t, true));
            DateTime back(2000, 1, 1, 0, 0, 0);
            EXPECT_TRUE(back.ParseIsoString(TString<wchar_t>(text)));
            EXPECT_TRUE(back == t);

            DateTime moved(t);
            moved.MakeToUTC();
            // 02:xx on the spring day is the hour the local clock skips.
            if (day.mo == 3 && h == 2)
                continue;
            // After MakeToUTC the local getters return the UTC clock reading, which needs that
            // reading to exist as a local time.
            EXPECT_EQ(static_cast<unsigned int>(h), moved.GetHour());
            EXPECT_EQ(static_cast<unsigned int>(mi), moved.GetMinute());
            moved.MakeFromUTC();
            EXPECT_TRUE(moved == t);
        }
    }
}

TEST_F(DateTimeTest, DatesPast2038KeepTheirZoneRules)
{
    // This lies past the last second a signed 32-bit count can hold, in January 2038. Summer time
    // must still apply: 12:00 local is 10:00 UTC.
    DateTime t(2040, 7, 1, 12, 0, 0);
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(Utc(2040, 7, 1, 10, 0, 0), t.GetTicks());
    EXPECT_EQ(L"2040-07-01 10:00:00 Z", Iso(t, true));
    DateTime back;
    EXPECT_TRUE(back.ParseIsoString(TString<wchar_t>(L"2040-07-01 10:00:00 Z")));
    EXPECT_TRUE(back == t);

    // The four arguments are years, months, weeks and days.
    t.Add(0, 0, 0, 200); // into winter: same wall-clock time
    EXPECT_EQ(L"2041-01-17 12:00:00", Iso(t));

    DateTime parsed(2000, 1, 1, 0, 0, 0);
    // ParseDate reads the text as local time, while the RFC 822 text further down carries its own
    // offset; both must reach the same instant.
    ASSERT_TRUE(parsed.ParseDate(TString<wchar_t>(L"2040-07-01 12:00"), TString<wchar_t>(L"%Y-%m-%d %H:%M")));
    EXPECT_EQ(Utc(2040, 7, 1, 10, 0, 0), parsed.GetTicks());

    DateTime rfc(2000, 1, 1, 0, 0, 0);
    ASSERT_TRUE(rfc.ParseRfc822Date(TString<wchar_t>(L"Sun, 01 Jul 2040 10:00:00 +0000")));
    EXPECT_EQ(Utc(2040, 7, 1, 10, 0, 0), rfc.GetTicks());
}

TEST_F(DateTimeTest, GmtOffsetConstructor)
{
    // An SMS centre time stamp at UTC+2 and the same instant at UTC-5.
    DateTime east(2010, 7, 1, 12, 0, 0, 2);
    // 12:00 at UTC+2 and 05:00 at UTC-5 are both 10:00 UTC. The fields read back are local ones,
    // whatever offset was passed in.
    DateTime west(2010, 7, 1, 5, 0, 0, -5);
    EXPECT_EQ(Utc(2010, 7, 1, 10, 0, 0), east.GetTicks());
    EXPECT_TRUE(east == west);
    EXPECT_EQ(12u, east.GetHour()); // Berlin summer time is UTC+2 as well
    EXPECT_FALSE(DateTime(2010, 2, 30, 0, 0, 0, 1).IsValid());
    // An impossible offset makes the object invalid, just as an impossible date does.
    EXPECT_FALSE(DateTime(2010, 7, 1, 0, 0, 0, 40).IsValid());
}

TEST_F(DateTimeTest, NormalizedDates)
{
    struct Case
    {
        unsigned int y, mo, d;
        const wchar_t* expected;
    };
    // A day past the end of its month becomes the first of the next month, and the excess is not
    // counted on: 30 February 2010 gives 1 March, not 2 March. Month 13 becomes January of the
    // next year and keeps its day.
    const Case cases[] = {
        {2010, 2, 29, L"2010-03-01 00:00:00"}, {2012, 2, 29, L"2012-02-29 00:00:00"},
        {2010, 4, 31, L"2010-05-01 00:00:00"}, {2010, 2, 30, L"2010-03-01 00:00:00"},
        {2010, 13, 5, L"2011-01-05 00:00:00"}, {2010, 12, 31, L"2010-12-31 00:00:00"},
        {2010, 11, 31, L"2010-12-01 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Iso(DateTime::CreateNormalizedDateTime(c.y, c.mo, c.d))) << c.y << "-" << c.mo << "-" << c.d;
}

TEST_F(DateTimeTest, ParseIsoString)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool valid;
        long long ticks;
    };
    // Only a Z set off by a blank marks UTC. Without it the text is local winter time, so 04:07:09
    // stands for 03:07:09 UTC.
    const Case cases[] = {
        {"local, statistics form", L"2010-03-05 04:07:09", true, Utc(2010, 3, 5, 3, 7, 9)},
        {"UTC, extended-data form", L"2010-03-05 04:07:09 Z", true, Utc(2010, 3, 5, 4, 7, 9)},
        {"T separator", L"2010-03-05T04:07:09", true, Utc(2010, 3, 5, 3, 7, 9)},
        {"Z right after the seconds counts as local", L"2010-03-05 04:07:09Z", true, Utc(2010, 3, 5, 3, 7, 9)},
        {"leading blanks", L"  2010-03-05 04:07:09", true, Utc(2010, 3, 5, 3, 7, 9)},
        {"month 13", L"2010-13-05 04:07:09", false, 0},
        {"30 February in UTC", L"2010-02-30 04:07:09 Z", false, 0},
        {"ends after the minutes", L"2010-03-05 04:07", false, 0},
        {"empty", L"", false, 0},
        {"letters", L"yesterday", false, 0},
        {"negative month", L"2010--3-05 04:07:09", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default object holds the current time and is valid, so the check after a refused text
        // shows that ParseIsoString makes it invalid.
        DateTime t;
        EXPECT_EQ(c.valid, t.ParseIsoString(TString<wchar_t>(c.text)));
        EXPECT_EQ(c.valid, t.IsValid());
        if (c.valid) {
            EXPECT_EQ(c.ticks, t.GetTicks());
        }
    }
    DateTime narrow;
    EXPECT_TRUE(narrow.ParseIsoString(TString<char>("2010-03-05 04:07:09 Z")));
    EXPECT_EQ(Utc(2010, 3, 5, 4, 7, 9), narrow.GetTicks());
}

TEST_F(DateTimeTest, ParseDateAndRfc822)
{
    DateTime t(2000, 1, 1, 0, 0, 0);
    const DateTime before(t);
    // Text after the part the format covers is ignored, and seconds the format does not name
    // become 0.
    EXPECT_TRUE(t.ParseDate(TString<char>("05/03/2010 04:07 and more"), TString<char>("%d/%m/%Y %H:%M")));
    EXPECT_EQ(L"2010-03-05 04:07:00", Iso(t));
    t = before;
    // Unlike ParseIsoString, a refused ParseDate leaves the old value in place, and
    // ParseRfc822Date does the same.
    EXPECT_FALSE(t.ParseDate(TString<wchar_t>(L"not a date"), TString<wchar_t>(L"%d/%m/%Y")));
    EXPECT_TRUE(t == before);

    EXPECT_TRUE(t.ParseRfc822Date(TString<char>("Thu, 01 Jul 2010 10:00:00 GMT")));
    EXPECT_EQ(Utc(2010, 7, 1, 10, 0, 0), t.GetTicks());
    EXPECT_TRUE(t.ParseRfc822Date(TString<wchar_t>(L"Thu, 01 Jul 2010 12:00:00 +0200")));
    EXPECT_EQ(Utc(2010, 7, 1, 10, 0, 0), t.GetTicks());
    struct Case
    {
        const wchar_t* text;
        long long ticks; // -1: refused
    };
    // Weekday and seconds may be missing, and year 10 means 2010, but a zone is required and a
    // numeric one needs four digits. The offset is subtracted: 23:59:59 at -0130 is 01:29:59 UTC
    // on the next day.
    const Case cases[] = {
        {L"01 Jul 2010 05:00 EST", Utc(2010, 7, 1, 10, 0, 0)},
        {L"Thu, 1 jul 10 10:00:00 UT", Utc(2010, 7, 1, 10, 0, 0)},
        {L"Fri, 31 Dec 1999 23:59:59 -0130", Utc(2000, 1, 1, 1, 29, 59)},
        {L"01 Foo 2010 10:00:00 GMT", -1},
        {L"31 Apr 2010 10:00:00 GMT", -1},
        {L"01 Jul 2010 10:00:00", -1},
        {L"01 Jul 2010 10:00:00 +02", -1},
        {L"", -1},
    };
    for (const Case& c : cases) {
        // Each case starts from the same value, so a refused text must leave exactly that value
        // behind.
        t = before;
        EXPECT_EQ(c.ticks >= 0, t.ParseRfc822Date(TString<wchar_t>(c.text))) << c.text;
        EXPECT_EQ(c.ticks >= 0 ? c.ticks : before.GetTicks(), t.GetTicks()) << c.text;
    }
}

TEST_F(DateTimeTest, CalendarAndClockArithmetic)
{
    DateTime t(2011, 1, 31, 10, 30, 0);
    // February has no day 31, so the day is cut to the last one of the month and does not run into
    // March.
    t.Add(0, 1, 0, 0);
    EXPECT_EQ(L"2011-02-28 10:30:00", Iso(t));
    // The year comes first, giving 2012-02-28; the week and the day then add 8 days across the
    // leap day, which ends on March 7.
    t.Add(1, 0, 1, 1);
    EXPECT_EQ(L"2012-03-07 10:30:00", Iso(t));
    t.Remove(0, 0, 0, 7);
    EXPECT_EQ(L"2012-02-29 10:30:00", Iso(t));
    // 29 February does not exist in 2011, so taking a year away lands on the 28th.
    t.Remove(1, 0, 0, 0);
    EXPECT_EQ(L"2011-02-28 10:30:00", Iso(t));

    // Across the change to summer time a day keeps the wall clock, 24 hours do not.
    DateTime day(2010, 3, 27, 12, 0, 0);
    DateTime hours(day);
    day.Add(0, 0, 0, 1);
    // The night skips one hour, so 24 elapsed hours from 12:00 end at 13:00.
    hours.Add(24, 0, 0);
    EXPECT_EQ(L"2010-03-28 12:00:00", Iso(day));
    EXPECT_EQ(L"2010-03-28 13:00:00", Iso(hours));
    hours.Remove(24, 0, 0);
    EXPECT_EQ(L"2010-03-27 12:00:00", Iso(hours));
    // Hours are read as signed values.
    hours.Add(static_cast<unsigned int>(-2), 0, 0);
    EXPECT_EQ(L"2010-03-27 10:00:00", Iso(hours));
    hours.Add(TimeSpan(90));
    EXPECT_EQ(L"2010-03-27 10:01:30", Iso(hours));
}

TEST_F(DateTimeTest, DifferencesAndSpans)
{
    DateTime a(2010, 1, 2, 0, 0, 0);
    DateTime b(2010, 1, 1, 0, 0, 1);
    EXPECT_EQ(86399, a.Substract(b).GetSeconds());
    // The span is one second short of a day, and whole days are cut, not rounded.
    EXPECT_EQ(0, a.Substract(b).GetDays());
    EXPECT_EQ(-86399, b.Substract(a).GetSeconds());
    EXPECT_EQ(1, TimeSpan(86400).GetDays());
    EXPECT_EQ(-1, TimeSpan(-86400).GetDays());

    Toolkit::smart_ptr<DateTime> other(new DateTime(b));
    EXPECT_EQ(86399, a.GetTotalSecondes(other));
    // Each unit is cut to whole numbers: 86399 seconds are 1439 full minutes and 23 full hours.
    EXPECT_EQ(1439, a.GetTotalMinutes(other));
    EXPECT_EQ(23, a.GetTotalHours(other));
    // Beyond what 32 bits of seconds hold.
    Toolkit::smart_ptr<DateTime> early(new DateTime(1900, 1, 1, 0, 0, 0));
    DateTime late(2100, 1, 1, 0, 0, 0);
    // Both dates are at UTC+1, so the offsets cancel and the UTC difference applies unchanged:
    // 73049 days, or 6311433600 seconds.
    EXPECT_EQ(Utc(2100, 1, 1, 0, 0, 0) - Utc(1900, 1, 1, 0, 0, 0), late.GetTotalSecondes(early) - (3600 - 3600));

    TimeSpan s(5);
    // The copy must keep its 5 when the object it was made from is assigned a new value.
    TimeSpan copy(s);
    s = TimeSpan(7);
    EXPECT_EQ(5, copy.GetSeconds());
    EXPECT_EQ(7, s.GetSeconds());
}

TEST_F(DateTimeTest, TicksAndComparison)
{
    // This moment is 7200 seconds before 1970, yet the result is -1, the same as for an invalid
    // date. A caller cannot tell the two apart by the ticks alone.
    EXPECT_EQ(-1, DateTime(1969, 12, 31, 23, 0, 0).GetTicks());
    EXPECT_EQ(Utc(2010, 1, 1, 0, 0, 0), DateTime(2010, 1, 1, 1, 0, 0).GetTicks());
    EXPECT_EQ(-1, DateTime(2010, 13, 1, 0, 0, 0).GetTicks());

    DateTime a(2010, 1, 1, 0, 0, 0), b(2010, 1, 1, 0, 0, 1);
    EXPECT_TRUE(a < b && b > a && a <= b && b >= a && a != b);
    EXPECT_TRUE(a <= a && a >= a && a == a);

    // The clock is read before and after the object is made, so the test holds even if a second
    // passes in between.
    const long long before = static_cast<long long>(time(nullptr));
    DateTime now;
    const long long after = static_cast<long long>(time(nullptr));
    EXPECT_GE(now.GetTicks(), before);
    EXPECT_LE(now.GetTicks(), after);
    EXPECT_EQ(0, now.GetMilliseconds() % 1000);
}

TEST_F(DateTimeTest, LocaleFormsUseLang)
{
    // The locale forms depend on LANG, so it is set before the first of them is called; C gives
    // month/day/year.
    ScopedEnv lang("LANG", "C");
    DateTime t(2040, 7, 1, 9, 5, 3);
    EXPECT_EQ(L"07/01/40", t.GetDate());
    EXPECT_EQ(L"09:05:03", t.GetTime());
    EXPECT_EQ(L"07/01/40 09:05:03", t.GetString());
    EXPECT_EQ(L"07/01/40", t.GetRelativeStringFromNow());
    DateTime now;
    // A time on the current day is shown as its clock time, while the 2040 date above is shown as
    // a date.
    EXPECT_EQ(now.GetTime(), now.GetRelativeStringFromNow());
    // The C library's locale belongs to the whole process, so it is set to a fixed value for tests
    // that run after this one.
    std::setlocale(LC_ALL, "C.UTF-8");
}

} // namespace
