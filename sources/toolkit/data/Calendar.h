// The proleptic Gregorian calendar as plain arithmetic: leap years, month
// lengths, and day numbers counted from 1970-01-01. No time zone, no state;
// DateTime and the SMS time stamps both count days with it.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {
namespace Calendar {

KX_EXPORT bool IsLeapYear(long long year);
// Days of `month` (1-12) in `year`; 0 for a month outside 1-12.
KX_EXPORT unsigned int DaysInMonth(long long year, unsigned int month);
// Days from 1970-01-01 to the date (negative before it). The date is not
// checked: give a month of 1-12 and a day of that month.
KX_EXPORT long long DaysFromCivil(long long year, unsigned int month, unsigned int day);
// The date `days` after 1970-01-01 (before it when negative).
KX_EXPORT void CivilFromDays(long long days, long long& year, unsigned int& month, unsigned int& day);

} // namespace Calendar
} // namespace Toolkit
