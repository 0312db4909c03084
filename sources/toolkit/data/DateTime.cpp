/*
 * Keeps an instant as a wxDateTime of milliseconds since 1970 UTC and does its calendar work with
 * the C library: localtime_r and gmtime_r split a value into fields, mktime and timegm put one
 * together. After construction, new values arrive through SetMilliseconds or assignment, and the
 * count c_llInvalid marks an invalid date, which the arithmetic methods leave as it is. Calendar
 * additions go through AddCalendar and keep the local time of day; clock additions go through
 * Shift and move the instant by an exact amount. Text is read by wxWidgets, by Rfc822Reader or,
 * for the ISO form, by a plain scan for six numbers.
 */
#include "toolkit/data/DateTime.h"

#include "toolkit/core/UTF8.h"
#include "toolkit/data/Calendar.h"

#include <wx/datetime.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <ctime>
#include <langinfo.h>
#include <sstream>

namespace Toolkit {

using Calendar::DaysInMonth;
using Calendar::IsLeapYear;

namespace {

const long long c_llInvalid = LLONG_MIN;
// Keeps tm_year and the millisecond count far from overflow.
const long long c_llMaxYear = 9999999;

// Checks fields before they are composed, because mktime and timegm would quietly roll 31 April
// over into 1 May. Seconds 60 and 61 pass and then roll into the next minute.
bool FieldsValid(long long year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
                 unsigned int second)
{
    return year >= 0 && year <= c_llMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour <= 23 && minute <= 59 && second <= 61;
}

// Division that rounds down, where C++ rounds toward zero. Times before 1970 depend on it: -1500
// ms becomes second -2 with a remainder of +500 ms, not second -1 with -500 ms.
long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Local broken-down time of an instant; false when the system cannot.
bool LocalFields(long long ms, struct tm& out)
{
    const time_t seconds = static_cast<time_t>(FloorDiv(ms, 1000));
    return localtime_r(&seconds, &out) != nullptr;
}

// Seconds of a local wall-clock time; daylight saving found by the system.
// Fields may lie outside their ranges (they are normalised).
struct tm CalendarFields(long long year, long long month0, long long day, long long hour, long long minute,
                         long long second)
{
    struct tm tm;
    // Zeroing also sets tm_isdst to 0, which suits UTC; ComposeLocal replaces it before it calls
    // mktime.
    std::memset(&tm, 0, sizeof tm);
    tm.tm_year = static_cast<int>(year - 1900);
    tm.tm_mon = static_cast<int>(month0);
    tm.tm_mday = static_cast<int>(day);
    tm.tm_hour = static_cast<int>(hour);
    tm.tm_min = static_cast<int>(minute);
    tm.tm_sec = static_cast<int>(second);
    return tm;
}

bool ComposeLocal(long long year, long long month0, long long day, long long hour, long long minute,
                  long long second, long long& seconds)
{
    // Brings the month into 0-11 and carries whole years: 2024 with month0 -1 becomes 2023 with
    // month0 11. The year has to be adjusted first, while month0 still holds its full value. The
    // limits below then keep year and day within the int fields of struct tm.
    year += FloorDiv(month0, 12);
    month0 -= FloorDiv(month0, 12) * 12;
    if (year < -c_llMaxYear || year > c_llMaxYear || day < INT_MIN / 2 || day > INT_MAX / 2)
        return false;
    struct tm tm = CalendarFields(year, month0, day, hour, minute, second);
    // A negative value asks mktime to find out whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    // mktime also returns -1 for the last second before 1970 UTC, so errno, cleared beforehand,
    // tells that valid result from a failure.
    errno = 0;
    const time_t t = mktime(&tm);
    if (t == static_cast<time_t>(-1) && errno != 0)
        return false;
    seconds = static_cast<long long>(t);
    return true;
}

// Seconds since the epoch of a UTC calendar time whose fields were checked.
bool ComposeUtc(long long year, long long month0, long long day, long long hour, long long minute,
                long long second, long long& seconds)
{
    struct tm tm = CalendarFields(year, month0, day, hour, minute, second);
    errno = 0;
    const time_t t = timegm(&tm);
    if (t == static_cast<time_t>(-1) && errno != 0)
        return false;
    seconds = static_cast<long long>(t);
    return true;
}

// The local zone's offset from UTC at an instant, in seconds east.
long long LocalOffset(long long ms)
{
    struct tm tm;
    if (!LocalFields(ms, tm))
        return 0;
    return static_cast<long long>(tm.tm_gmtoff);
}

// The calendar fields of a value as the local clock or the UTC clock shows
// them; all 0 for an invalid value.
struct tm ClockFields(long long ms, bool valid, bool utc)
{
    struct tm tm;
    std::memset(&tm, 0, sizeof tm);
    // The ISO functions add 1900 to the year and 1 to the month, so these values come out as 0 and
    // an invalid date prints as 00-00-00. They are set again below when the conversion fails,
    // since the struct may have been written to by then.
    tm.tm_year = -1900;
    tm.tm_mon = -1;
    const time_t seconds = static_cast<time_t>(FloorDiv(ms, 1000));
    if (valid && !(utc ? gmtime_r(&seconds, &tm) : localtime_r(&seconds, &tm))) {
        std::memset(&tm, 0, sizeof tm);
        tm.tm_year = -1900;
        tm.tm_mon = -1;
    }
    return tm;
}

// Pads with zeros to at least width characters and never cuts: 5 with width 2 gives 05, while 2024
// stays 2024. A minus sign takes one of the places, so -5 with width 3 gives -05.
TString<wchar_t> Padded(long long value, int width)
{
    std::wostringstream os;
    if (value < 0) {
        os << L'-';
        value = -value;
        --width;
    }
    std::wostringstream digits;
    digits << value;
    const std::wstring d = digits.str();
    for (int i = static_cast<int>(d.size()); i < width; ++i)
        os << L'0';
    os << d;
    return os.str();
}

TString<wchar_t> LocaleFormat(long long ticks, nl_item item)
{
    const char* lang = std::getenv("LANG");
    // strftime and nl_langinfo follow the current locale. setlocale changes it for the whole
    // process, so the effect outlasts this call; without LANG the locale stays as it is.
    if (lang)
        std::setlocale(LC_ALL, lang);
    const time_t t = static_cast<time_t>(ticks);
    struct tm tm;
    if (!localtime_r(&t, &tm))
        return TString<wchar_t>();
    char buffer[80];
    std::memset(buffer, 0, sizeof buffer);
    // When the text does not fit, strftime returns 0 and the buffer contents are undefined, so the
    // result becomes an empty text.
    if (std::strftime(buffer, sizeof buffer - 1, nl_langinfo(item), &tm) == 0)
        buffer[0] = 0;
    return UTF8::ToUNICODE(TString<char>(buffer));
}

} // namespace

// The pointer needs a value before Now runs, because SetMilliseconds deletes the old object.
DateTime::DateTime() : m_pTime(new wxDateTime(wxDefaultDateTime))
{
    Now();
}

// Reads the fields as local time. The value starts as wxDefaultDateTime, which is invalid, and
// stays so when a field is out of range or the system cannot compose the time; callers find out
// through IsValid.
DateTime::DateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
                   unsigned int second)
    : m_pTime(new wxDateTime(wxDefaultDateTime))
{
    long long seconds = 0;
    if (FieldsValid(year, month, day, hour, minute, second) &&
        ComposeLocal(year, static_cast<long long>(month) - 1, day, hour, minute, second, seconds))
        SetMilliseconds(seconds * 1000);
}

DateTime::DateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
                   unsigned int second, int gmtOffset)
    : m_pTime(new wxDateTime(wxDefaultDateTime))
{
    if (!FieldsValid(year, month, day, hour, minute, second) || gmtOffset < -12 || gmtOffset > 14)
        return;
    long long seconds = 0;
    if (!ComposeUtc(year, static_cast<long long>(month) - 1, day, hour, minute, second, seconds))
        return;
    // gmtOffset counts hours east of UTC and is therefore subtracted: 12:00 with an offset of 2 is
    // 10:00 UTC.
    SetMilliseconds((seconds - static_cast<long long>(gmtOffset) * 3600) * 1000);
}

DateTime::DateTime(const DateTime& other) : m_pTime(new wxDateTime(*other.m_pTime)) {}

DateTime& DateTime::operator=(const DateTime& other)
{
    if (this != &other) {
        // Copied before the delete, so that an exception from new leaves this date as it was.
        wxDateTime* copy = new wxDateTime(*other.m_pTime);
        delete m_pTime;
        m_pTime = copy;
    }
    return *this;
}

DateTime::~DateTime()
{
    delete m_pTime;
}

// Moves a day that its month lacks to the first of the next month: 31 April becomes 1 May, 29
// February 2023 becomes 1 March. A month above 12, whether 13 or 20, becomes January of the next
// year with the day kept. Other impossible fields, such as day 0 or 32, are passed on and give an
// invalid date.
DateTime DateTime::CreateNormalizedDateTime(unsigned int year, unsigned int month, unsigned int day)
{
    if (month == 2 && day == 30) {
        month = 3;
        day = 1;
    } else if (day == 31 && (month == 2 || month == 4 || month == 6 || month == 9 || month == 11)) {
        ++month;
        day = 1;
    } else if (month == 2 && day == 29 && !IsLeapYear(year)) {
        month = 3;
        day = 1;
    }
    if (month > 12) {
        month = 1;
        ++year;
    }
    return DateTime(year, month, day, 0, 0, 0);
}

void DateTime::SetMilliseconds(long long ms)
{
    wxDateTime* t = new wxDateTime(wxLongLong(ms));
    delete m_pTime;
    m_pTime = t;
}

void DateTime::SetInvalid()
{
    SetMilliseconds(c_llInvalid);
}

long long DateTime::GetMilliseconds() const
{
    return m_pTime->GetValue().GetValue();
}

bool DateTime::IsValid() const
{
    return m_pTime->IsValid();
}

DateTime& DateTime::Now()
{
    SetMilliseconds(static_cast<long long>(std::time(nullptr)) * 1000);
    return *this;
}

// The value whose local fields are the UTC fields of this one, composed
// from those fields: a shift by the offset at the value alone would be an
// hour off wherever the shifted value lies across a daylight-saving change.
DateTime& DateTime::MakeToUTC()
{
    if (!IsValid())
        return *this;
    const long long ms = GetMilliseconds();
    const struct tm utc = ClockFields(ms, true, true);
    long long seconds = 0;
    // The last term puts back the milliseconds, which the calendar fields do not carry; FloorDiv
    // keeps them in 0-999 before 1970 too. In a zone two hours east, a value showing 12:00 locally
    // shows 10:00 afterwards.
    if (ComposeLocal(utc.tm_year + 1900LL, utc.tm_mon, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, seconds))
        SetMilliseconds(seconds * 1000 + (ms - FloorDiv(ms, 1000) * 1000));
    else
        SetInvalid();
    return *this;
}

// The way back from MakeToUTC: the local fields are meant as UTC fields, and adding the offset in
// force at the value gives the instant they name. In a zone two hours east, a value showing 10:00
// locally shows 12:00 afterwards.
DateTime& DateTime::MakeFromUTC()
{
    if (IsValid())
        Shift(LocalOffset(GetMilliseconds()) * 1000);
    return *this;
}

// Expands to a whole function body: it declares tm for expr to use and returns 0 when the date is
// invalid or has no local time. It has to stand alone in its function.
#define KX_LOCAL_FIELD(expr)                             \
    struct tm tm;                                        \
    if (!IsValid() || !LocalFields(GetMilliseconds(), tm)) \
        return 0;                                        \
    return expr

int DateTime::GetYear() const { KX_LOCAL_FIELD(tm.tm_year + 1900); }
unsigned int DateTime::GetMonth() const { KX_LOCAL_FIELD(static_cast<unsigned int>(tm.tm_mon + 1)); }
unsigned int DateTime::GetDay() const { KX_LOCAL_FIELD(static_cast<unsigned int>(tm.tm_mday)); }
unsigned int DateTime::GetHour() const { KX_LOCAL_FIELD(static_cast<unsigned int>(tm.tm_hour)); }
unsigned int DateTime::GetMinute() const { KX_LOCAL_FIELD(static_cast<unsigned int>(tm.tm_min)); }
unsigned int DateTime::GetSecond() const { KX_LOCAL_FIELD(static_cast<unsigned int>(tm.tm_sec)); }

// Seconds since local midnight as the clock shows them, not since 1970: 01:02:03 gives 3723.
// GetTicks is the count from 1970.
uint64_t DateTime::GetTotalSeconds() const
{
    KX_LOCAL_FIELD(static_cast<uint64_t>(tm.tm_hour) * 3600 + static_cast<uint64_t>(tm.tm_min) * 60 +
                   static_cast<uint64_t>(tm.tm_sec));
}

#undef KX_LOCAL_FIELD

// Whole seconds since 1970 UTC. An invalid date and any time before 1970 both give -1.
long long DateTime::GetTicks() const
{
    if (!IsValid() || GetMilliseconds() < 0)
        return -1;
    return GetMilliseconds() / 1000;
}

// The comparisons use the raw millisecond counts. The invalid mark is the smallest count there is,
// so an invalid date sorts before the valid ones and equals another invalid one.
bool DateTime::operator==(const DateTime& other) const { return GetMilliseconds() == other.GetMilliseconds(); }
bool DateTime::operator!=(const DateTime& other) const { return GetMilliseconds() != other.GetMilliseconds(); }
bool DateTime::operator<(const DateTime& other) const { return GetMilliseconds() < other.GetMilliseconds(); }
bool DateTime::operator>(const DateTime& other) const { return GetMilliseconds() > other.GetMilliseconds(); }
bool DateTime::operator<=(const DateTime& other) const { return GetMilliseconds() <= other.GetMilliseconds(); }
bool DateTime::operator>=(const DateTime& other) const { return GetMilliseconds() >= other.GetMilliseconds(); }

namespace {

// Calendar addition in local time; false when the result is out of range.
bool AddCalendar(long long ms, long long years, long long months, long long days, long long& result)
{
    struct tm tm;
    if (!LocalFields(ms, tm))
        return false;
    // Years and months are added as one count of months so that they carry together: January 2023
    // plus one month is 24276 + 1, which splits into year 2023 and month0 1. FloorDiv keeps month0
    // in 0-11 when months are taken away.
    long long total = (static_cast<long long>(tm.tm_year) + 1900 + years) * 12 + tm.tm_mon + months;
    const long long year = FloorDiv(total, 12);
    const long long month0 = total - year * 12;
    if (year < 0 || year > c_llMaxYear)
        return false;
    long long day = tm.tm_mday;
    const long long last = DaysInMonth(year, static_cast<unsigned int>(month0 + 1));
    // The day is cut to the month's length before the days are added, and mktime carries the rest:
    // 31 January 2023 plus one month and one day is 28 February plus one, so 1 March. Cutting
    // after the addition would lose the added day.
    if (day > last)
        day = last;
    long long seconds = 0;
    if (!ComposeLocal(year, month0, day + days, tm.tm_hour, tm.tm_min, tm.tm_sec, seconds))
        return false;
    result = seconds * 1000 + (ms - FloorDiv(ms, 1000) * 1000);
    return true;
}

} // namespace

// Four arguments pick this calendar addition, three the clock addition further down. Here the
// local time of day is composed anew, so adding a day across a daylight-saving change keeps the
// clock time even though the day has 23 or 25 hours.
DateTime& DateTime::Add(unsigned int years, unsigned int months, unsigned int weeks, unsigned int days)
{
    long long result = 0;
    if (IsValid()) {
        if (AddCalendar(GetMilliseconds(), years, months, static_cast<long long>(weeks) * 7 + days, result))
            SetMilliseconds(result);
        else
            SetInvalid();
    }
    return *this;
}

DateTime& DateTime::Remove(unsigned int years, unsigned int months, unsigned int weeks, unsigned int days)
{
    long long result = 0;
    if (IsValid()) {
        // Each count is widened before the minus sign, because negating an unsigned int would wrap
        // to a large positive number. Remove need not undo Add: 31 January 2023 plus one month is
        // 28 February, and one month back from there is 28 January.
        if (AddCalendar(GetMilliseconds(), -static_cast<long long>(years), -static_cast<long long>(months),
                        -(static_cast<long long>(weeks) * 7 + days), result))
            SetMilliseconds(result);
        else
            SetInvalid();
    }
    return *this;
}

namespace {

long long ClockMilliseconds(unsigned int hours, unsigned int minutes, unsigned int seconds)
{
    // Hours and minutes are turned back into signed numbers, so that -1 passed through the
    // unsigned parameter counts backwards: 0xFFFFFFFF hours give -3600000 ms. Seconds are taken as
    // unsigned.
    const long long h = static_cast<int32_t>(hours);
    const long long m = static_cast<int32_t>(minutes);
    return ((h * 60 + m) * 60 + static_cast<long long>(seconds)) * 1000;
}

} // namespace

void DateTime::Shift(long long ms)
{
    long long result = 0;
    if (!IsValid())
        return;
    // A sum that overflows, or that lands on the invalid mark itself, makes the date invalid
    // instead of wrapping to a wrong one.
    if (__builtin_add_overflow(GetMilliseconds(), ms, &result) || result == c_llInvalid)
        SetInvalid();
    else
        SetMilliseconds(result);
}

DateTime& DateTime::Add(unsigned int hours, unsigned int minutes, unsigned int seconds)
{
    Shift(ClockMilliseconds(hours, minutes, seconds));
    return *this;
}

DateTime& DateTime::Remove(unsigned int hours, unsigned int minutes, unsigned int seconds)
{
    Shift(-ClockMilliseconds(hours, minutes, seconds));
    return *this;
}

DateTime& DateTime::Add(const TimeSpan& span)
{
    Shift(span.GetMilliseconds());
    return *this;
}

namespace {

// Milliseconds from b to a, positive when a is later. An invalid date on either side or an
// overflow also gives 0, so 0 does not prove the two equal.
long long Difference(const DateTime& a, const DateTime& b)
{
    long long result = 0;
    if (!a.IsValid() || !b.IsValid() || __builtin_sub_overflow(a.GetMilliseconds(), b.GetMilliseconds(), &result))
        return 0;
    return result;
}

} // namespace

// The span is built from whole seconds, with the fraction cut toward zero: -1500 ms becomes -1.
// The GetTotal methods below cut the same way, so 90 minutes count as 1 hour.
TimeSpan DateTime::Substract(const DateTime& other) const
{
    return TimeSpan(Difference(*this, other) / 1000);
}

// other is dereferenced at once, so it must point to a date; the same holds for the minutes and
// hours below.
long long DateTime::GetTotalSecondes(smart_ptr<DateTime, smart_ptr_policy> other) const
{
    return Difference(*this, *other) / 1000;
}

long long DateTime::GetTotalMinutes(smart_ptr<DateTime, smart_ptr_policy> other) const
{
    return Difference(*this, *other) / 60000;
}

int DateTime::GetTotalHours(smart_ptr<DateTime, smart_ptr_policy> other) const
{
    return static_cast<int>(Difference(*this, *other) / 3600000);
}

// With utc the fields are read from the UTC clock directly: when they fall
// into the hour that the local clock skips, no local value shows them.
void DateTime::GetIsoDate(TString<wchar_t>& out, bool utc) const
{
    const struct tm tm = ClockFields(GetMilliseconds(), IsValid(), utc);
    out = Padded(tm.tm_year + 1900LL, 2) + L"-" + Padded(tm.tm_mon + 1, 2) + L"-" + Padded(tm.tm_mday, 2);
}

void DateTime::GetIsoTime(TString<wchar_t>& out, bool utc) const
{
    const struct tm tm = ClockFields(GetMilliseconds(), IsValid(), utc);
    out = Padded(tm.tm_hour, 2) + L":" + Padded(tm.tm_min, 2) + L":" + Padded(tm.tm_sec, 2);
    // ParseIsoString looks for this Z after the blank to tell UTC from local time.
    if (utc)
        out += L" Z";
}

void DateTime::GetIsoString(TString<wchar_t>& out, bool utc) const
{
    TString<wchar_t> date, time;
    GetIsoDate(date, utc);
    GetIsoTime(time, utc);
    out = date + L" " + time;
}

void DateTime::GetIsoString(TString<char>& out, bool utc) const
{
    TString<wchar_t> wide;
    GetIsoString(wide, utc);
    out = UTF8::ToUTF8(wide);
}

// Local fields from year to second without separators: 5 March 2024, 07:08:09 gives
// 20240305070809. Text order follows the local clock as long as the years have the same number of
// digits. An invalid date gives twelve zeros.
TString<wchar_t> DateTime::GetSortableString() const
{
    return Padded(GetYear(), 2) + Padded(GetMonth(), 2) + Padded(GetDay(), 2) + Padded(GetHour(), 2) +
           Padded(GetMinute(), 2) + Padded(GetSecond(), 2);
}

TString<wchar_t> DateTime::GetDate() const
{
    return LocaleFormat(GetTicks(), D_FMT);
}

TString<wchar_t> DateTime::GetTime() const
{
    return LocaleFormat(GetTicks(), T_FMT);
}

TString<wchar_t> DateTime::GetString() const
{
    return GetDate() + L" " + GetTime();
}

TString<wchar_t> DateTime::GetRelativeStringFromNow() const
{
    const DateTime now;
    // The day is compared by the local calendar, not by elapsed time: shortly after midnight, a
    // moment one hour ago is already shown as a date.
    if (now.GetYear() == GetYear() && now.GetMonth() == GetMonth() && now.GetDay() == GetDay())
        return GetTime();
    return GetDate();
}

TString<wchar_t> DateTime::IntToUString(int value, int width)
{
    return Padded(value, width);
}

namespace {

// wxWidgets builds dates beyond 2037 without daylight saving; its fields
// are composed again through the system so that every date follows the
// same rules.
long long Recompose(const wxDateTime& parsed)
{
    const wxDateTime::Tm tm = parsed.GetTm(wxDateTime::Local);
    long long seconds = 0;
    if (!ComposeLocal(tm.year, static_cast<long long>(tm.mon), tm.mday, tm.hour, tm.min, tm.sec, seconds))
        return c_llInvalid;
    return seconds * 1000 + tm.msec;
}

} // namespace

bool DateTime::ParseDate(const TString<wchar_t>& text, const TString<wchar_t>& format)
{
    wxDateTime parsed;
    const wxString input(text.c_str());
    wxString::const_iterator end;
    // end receives the place where parsing stopped and is not compared with the end of the text,
    // so trailing characters are accepted. When this fails, the date keeps its old value.
    if (!parsed.ParseFormat(input, wxString(format.c_str()), wxDefaultDateTime, &end) || !parsed.IsValid())
        return false;
    const long long ms = parsed.GetValue().GetValue();
    // Values from 1970 up to INT_MAX seconds, which is reached in January 2038, are taken as
    // wxWidgets computed them; earlier and later ones go through Recompose.
    SetMilliseconds(ms >= 0 && ms / 1000 < INT_MAX ? ms : Recompose(parsed));
    return true;
}

bool DateTime::ParseDate(const TString<char>& text, const TString<char>& format)
{
    return ParseDate(UTF8::ToUNICODE(text), UTF8::ToUNICODE(format));
}

namespace {

// RFC 822 / RFC 2822 date and time:
//   [day-name ","] day month-name year hour ":" minute [":" second] zone
// with a two-digit year read as 1950-2049 and the zone as +hhmm / -hhmm,
// UT, UTC, GMT, the North American names or a military letter (taken as
// UTC, as RFC 2822 advises). Seconds since 1970-01-01 UTC in `seconds`.
class Rfc822Reader
{
public:
    explicit Rfc822Reader(const std::wstring& text) : m_Text(text), m_Pos(0) {}

    bool Read(long long& seconds)
    {
        SkipBlanks();
        // A word of three or more letters counts as the day name. It is not checked against the
        // date, and its comma is optional. Without such a word, reading starts over at the
        // beginning with the day number.
        if (Letters().size() >= 3) {
            SkipBlanks();
            if (Peek() == L',')
                ++m_Pos;
        } else {
            m_Pos = 0;
        }
        long long day, year, hour, minute, second = 0;
        if (!Number(1, 2, day))
            return false;
        const int month = MonthIndex(Letters());
        if (month < 0)
            return false;
        // Blanks are skipped before the position is noted, so that m_Pos - yearStart counts digits
        // alone. With two digits 49 becomes 2049 and 50 becomes 1950; three digits count from
        // 1900, so 103 becomes 2003.
        const size_t yearStart = (SkipBlanks(), m_Pos);
        if (!Number(2, 4, year))
            return false;
        if (m_Pos - yearStart == 2)
            year += year < 50 ? 2000 : 1900;
        else if (m_Pos - yearStart == 3)
            year += 1900;
        if (!Number(1, 2, hour) || Peek() != L':')
            return false;
        ++m_Pos;
        if (!Number(2, 2, minute))
            return false;
        if (Peek() == L':') {
            ++m_Pos;
            if (!Number(2, 2, second))
                return false;
        }
        long long offset = 0;
        if (!Zone(offset))
            return false;
        // FieldsValid would let second 61 pass; here 60, a leap second, is the highest.
        if (!FieldsValid(year, static_cast<unsigned int>(month + 1), static_cast<unsigned int>(day),
                         static_cast<unsigned int>(hour), static_cast<unsigned int>(minute),
                         static_cast<unsigned int>(second)) ||
            second > 60)
            return false;
        if (!ComposeUtc(year, month, day, hour, minute, second, seconds))
            return false;
        // The fields show the clock of the named zone and offset is in seconds east, hence the
        // subtraction: 12:00 +0200 is 10:00 UTC. Text after the zone is not looked at.
        seconds -= offset;
        return true;
    }

private:
    // A null character stands for the end of the text, so callers can compare the result without a
    // bounds check.
    wchar_t Peek() const { return m_Pos < m_Text.size() ? m_Text[m_Pos] : L'\0'; }

    void SkipBlanks()
    {
        while (m_Pos < m_Text.size() && (m_Text[m_Pos] == L' ' || m_Text[m_Pos] == L'\t'))
            ++m_Pos;
    }

    std::wstring Letters()
    {
        SkipBlanks();
        std::wstring word;
        while (m_Pos < m_Text.size() && ((m_Text[m_Pos] >= L'a' && m_Text[m_Pos] <= L'z') ||
                                         (m_Text[m_Pos] >= L'A' && m_Text[m_Pos] <= L'Z')))
            word.push_back(static_cast<wchar_t>(std::towupper(m_Text[m_Pos++])));
        return word;
    }

    // Reads at most maxDigits digits after any blanks and leaves further digits for the next call.
    // The callers ask for four at most, which keeps value far from overflow. The position has
    // moved even when the answer is false, so Read and Zone give up at that point.
    bool Number(size_t minDigits, size_t maxDigits, long long& value)
    {
        SkipBlanks();
        value = 0;
        size_t n = 0;
        while (n < maxDigits && m_Pos < m_Text.size() && m_Text[m_Pos] >= L'0' && m_Text[m_Pos] <= L'9') {
            value = value * 10 + (m_Text[m_Pos++] - L'0');
            ++n;
        }
        return n >= minDigits;
    }

    static int MonthIndex(const std::wstring& name)
    {
        static const wchar_t* const months[12] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                                  L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
        for (int i = 0; i < 12; ++i)
            if (name == months[i])
                return i;
        return -1;
    }

    bool Zone(long long& offset)
    {
        SkipBlanks();
        const wchar_t sign = Peek();
        if (sign == L'+' || sign == L'-') {
            ++m_Pos;
            const size_t start = m_Pos;
            long long hhmm = 0;
            // Number skips blanks, so the position check is what refuses a gap between the sign
            // and its digits. For +0530, hhmm is 530 and the offset 5 * 3600 + 30 * 60 = 19800
            // seconds.
            if (!Number(4, 4, hhmm) || m_Pos - start != 4 || hhmm % 100 > 59)
                return false;
            offset = (hhmm / 100 * 3600 + hhmm % 100 * 60) * (sign == L'-' ? -1 : 1);
            return true;
        }
        const std::wstring name = Letters();
        static const struct
        {
            const wchar_t* name;
            int hours;
        } zones[] = {{L"UT", 0},   {L"UTC", 0},  {L"GMT", 0},  {L"EST", -5}, {L"EDT", -4},
                     {L"CST", -6}, {L"CDT", -5}, {L"MST", -7}, {L"MDT", -6}, {L"PST", -8}, {L"PDT", -7}};
        for (const auto& z : zones)
            if (name == z.name) {
                offset = z.hours * 3600LL;
                return true;
            }
        // J is the one letter that names no military zone. An unknown name or a missing zone ends
        // in false, and with it the whole parse.
        if (name.size() == 1 && name[0] != L'J') {
            offset = 0;
            return true;
        }
        return false;
    }

    // Only a reference: the text must outlive the reader. ParseRfc822Date therefore creates the
    // reader and calls Read within one expression.
    const std::wstring& m_Text;
    size_t m_Pos;
};

} // namespace

// On failure the date keeps its old value, whereas ParseIsoString makes it invalid.
bool DateTime::ParseRfc822Date(const TString<wchar_t>& text)
{
    long long seconds = 0;
    if (!Rfc822Reader(text).Read(seconds))
        return false;
    SetMilliseconds(seconds * 1000);
    return true;
}

bool DateTime::ParseRfc822Date(const TString<char>& text)
{
    return ParseRfc822Date(UTF8::ToUNICODE(text));
}

bool DateTime::ParseIsoString(const TString<wchar_t>& text)
{
    std::wistringstream in(text);
    unsigned long long fields[6] = {0, 0, 0, 0, 0, 0};
    int read = 0;
    // After each number one character of any kind is dropped, so 2024-03-05 07:08:09 and
    // 2024/03/05T07:08:09 read alike. Fewer than six numbers make the date invalid.
    for (; read < 6; ++read) {
        if (!(in >> fields[read]))
            break;
        in.get();
    }
    bool utc = false;
    if (read == 6) {
        wchar_t c = 0;
        if (in >> c)
            utc = c == L'Z';
    }
    if (read < 6 || fields[0] > static_cast<unsigned long long>(c_llMaxYear)) {
        SetInvalid();
        return false;
    }
    // Checked before the narrowing below, which would turn 4294967297 into 1. A number with a
    // minus sign wraps to a huge unsigned value and is refused here as well.
    for (int i = 1; i < 6; ++i)
        if (fields[i] > 0xFFFFFFFFull) {
            SetInvalid();
            return false;
        }
    const unsigned int f[6] = {static_cast<unsigned int>(fields[0]), static_cast<unsigned int>(fields[1]),
                               static_cast<unsigned int>(fields[2]), static_cast<unsigned int>(fields[3]),
                               static_cast<unsigned int>(fields[4]), static_cast<unsigned int>(fields[5])};
    // A UTC text is composed as UTC: read as local time first, a clock time
    // in the hour the local clock skips would come out an hour late.
    if (utc)
        *this = DateTime(f[0], f[1], f[2], f[3], f[4], f[5], 0);
    else
        *this = DateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    // Ranges such as month 1-12 are left to the constructors, which give an invalid date for month
    // 13, and so false here.
    return IsValid();
}

bool DateTime::ParseIsoString(const TString<char>& text)
{
    return ParseIsoString(UTF8::ToUNICODE(text));
}

} // namespace Toolkit
