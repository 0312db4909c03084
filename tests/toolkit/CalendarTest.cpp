// The calendar arithmetic that DateTime and the SMS time stamps share.
#include "toolkit/data/Calendar.h"

#include <gtest/gtest.h>

namespace {

using namespace Toolkit::Calendar;

TEST(CalendarTest, LeapYearsAndMonthLengths)
{
    // Years 0, -4 and -100 show that the Gregorian rule runs on unchanged below year 1: -4 divides
    // by 4, while -100 divides by 100 but not by 400.
    struct Case
    {
        long long year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}, {0, true},
                 {-4, true},    {-100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.leap, IsLeapYear(c.year)) << c.year;

    EXPECT_EQ(29u, DaysInMonth(2024, 2));
    EXPECT_EQ(28u, DaysInMonth(2023, 2));
    EXPECT_EQ(28u, DaysInMonth(1900, 2));
    EXPECT_EQ(31u, DaysInMonth(2023, 1));
    EXPECT_EQ(30u, DaysInMonth(2023, 4));
    EXPECT_EQ(31u, DaysInMonth(2023, 12));
    EXPECT_EQ(0u, DaysInMonth(2023, 0)) << "no month 0";
    EXPECT_EQ(0u, DaysInMonth(2023, 13)) << "no month 13";
}

TEST(CalendarTest, DayNumbersOfKnownDates)
{
    // Day 0 is 1970-01-01 and earlier dates are negative. 1970-03-01 is 59 because January and
    // February 1970 have 31 + 28 days before it.
    struct Case
    {
        long long year;
        unsigned int month, day;
        long long days;
    } cases[] = {
        {1970, 1, 1, 0},      {1969, 12, 31, -1},   {1970, 3, 1, 59},    {2000, 1, 1, 10957},
        {2000, 2, 29, 11016}, {2000, 3, 1, 11017},  {2038, 1, 19, 24855}, {2099, 12, 31, 47481},
        {1900, 3, 1, -25508}, {1600, 1, 1, -135140},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.days, DaysFromCivil(c.year, c.month, c.day)) << c.year << "-" << c.month << "-" << c.day;
        long long y;
        unsigned int m, d;
        // The same table is read backwards, so the two conversions must be exact inverses, also
        // for negative day numbers.
        CivilFromDays(c.days, y, m, d);
        EXPECT_EQ(c.year, y) << c.days;
        EXPECT_EQ(c.month, m) << c.days;
        EXPECT_EQ(c.day, d) << c.days;
    }
}

TEST(CalendarTest, EveryDayFollowsTheOneBefore)
{
    // 1599-03-01 to 2401-03-01: every month length and leap rule crossed.
    long long y = 1599;
    unsigned int m = 3, d = 1;
    // The date y-m-d is advanced by hand, without using n, so a shared error in the two
    // conversions cannot hide itself.
    for (long long n = DaysFromCivil(1599, 3, 1); n <= DaysFromCivil(2401, 3, 1); ++n) {
        // ASSERT ends the walk at the first wrong day; otherwise the days after it could repeat
        // the same failure.
        ASSERT_EQ(n, DaysFromCivil(y, m, d)) << y << "-" << m << "-" << d;
        long long y2;
        unsigned int m2, d2;
        CivilFromDays(n, y2, m2, d2);
        ASSERT_TRUE(y2 == y && m2 == m && d2 == d) << n;
        // The month has not moved on yet when its length is asked for: after 2000-02-29 d is 30,
        // above 29, which gives 03-01.
        if (++d > DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

} // namespace
