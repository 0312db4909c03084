// Seconds since the epoch of a UTC calendar time, for expected values in
// date tests (independent of the code under test's own calendar).
#pragma once

#include <ctime>

namespace kxtest {

inline long long UtcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<long long>(timegm(&t));
}

} // namespace kxtest
