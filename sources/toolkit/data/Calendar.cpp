/*
 * Converts between dates and day numbers by integer arithmetic alone. DaysFromCivil and
 * CivilFromDays are inverses and share the era constants, so a change in one needs the matching
 * change in the other. DaysInMonth takes the leap rule from IsLeapYear.
 */
#include "toolkit/data/Calendar.h"

namespace Toolkit {
namespace Calendar {

bool IsLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned int DaysInMonth(long long year, unsigned int month)
{
    static const unsigned int c_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return c_days[month - 1];
}

// Counted in 400-year eras of 146097 days from 0000-03-01, so that the
// leap day ends each counted year; 719468 days lie between that origin and
// 1970-01-01.
long long DaysFromCivil(long long year, unsigned int month, unsigned int day)
{
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned int yoe = static_cast<unsigned int>(year - era * 400);
    // Day of the counted year, with March as month 0. For 1970-01-01 it is 1532 / 5 = 306, doe is
    // 135080 in era 4, and 584388 + 135080 - 719468 gives 0.
    const unsigned int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long days, long long& year, unsigned int& month, unsigned int& day)
{
    days += 719468;
    // Rounds down before the origin: day -1 falls into era -1 with doe 146096, where plain
    // division would give era 0.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned int doe = static_cast<unsigned int>(days - era * 146097);
    const unsigned int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = static_cast<long long>(yoe) + era * 400;
    const unsigned int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year += month <= 2;
}

} // namespace Calendar
} // namespace Toolkit
