// Toolkit::DateTime: the system's point in time, a count of milliseconds
// since 1970-01-01 00:00:00 UTC held in a wxDateTime, read in the local time
// zone. Calendar work uses the 64-bit system time functions, so dates past
// 2038 keep their daylight-saving rules. A value type used by one thread at
// a time; GetDate, GetTime, GetString and GetRelativeStringFromNow set the
// process locale from LANG and belong on the GUI thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/TimeSpan.h"

#include <cstdint>

class wxDateTime;

namespace Toolkit {

class KX_EXPORT DateTime
{
public:
    // The current time.
    DateTime();
    // Local time; out-of-range fields give an invalid value.
    DateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
             unsigned int second);
    // The instant at which a clock at UTC + gmtOffset hours (no daylight
    // saving) shows the fields. Offsets outside -12..+14 give an invalid value.
    DateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
             unsigned int second, int gmtOffset);
    DateTime(const DateTime& other);
    DateTime& operator=(const DateTime& other);
    ~DateTime();

    // Local midnight of the day after folding impossible days forward
    // (30 February -> 1 March, 31 April -> 1 May, month 13 -> January).
    static DateTime CreateNormalizedDateTime(unsigned int year, unsigned int month, unsigned int day);

    // Sets the value to the current time, to the whole second.
    DateTime& Now();
    // MakeToUTC moves the value so that its local fields show the UTC clock
    // time of the instant (as near as the local clock allows: a time in the
    // hour it skips shows an hour later). MakeFromUTC is the inverse: local
    // fields holding a UTC clock time become that instant.
    DateTime& MakeToUTC();
    DateTime& MakeFromUTC();

    // Local-time fields; meaningless on an invalid value (0 then).
    int GetYear() const;
    unsigned int GetMonth() const;
    unsigned int GetDay() const;
    unsigned int GetHour() const;
    unsigned int GetMinute() const;
    unsigned int GetSecond() const;
    // Seconds since local midnight.
    uint64_t GetTotalSeconds() const;
    // Seconds since 1970-01-01 00:00:00 UTC; -1 before that or when invalid.
    long long GetTicks() const;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    long long GetMilliseconds() const;

    bool IsValid() const;

    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const;
    bool operator<(const DateTime& other) const;
    bool operator>(const DateTime& other) const;
    bool operator<=(const DateTime& other) const;
    bool operator>=(const DateTime& other) const;

    // Calendar arithmetic in local time: years and months first (a day past
    // the month's end becomes its last day), then weeks and days; the time of
    // day stays.
    DateTime& Add(unsigned int years, unsigned int months, unsigned int weeks, unsigned int days);
    DateTime& Remove(unsigned int years, unsigned int months, unsigned int weeks, unsigned int days);
    // Clock arithmetic; hours and minutes are read as signed 32-bit values.
    DateTime& Add(unsigned int hours, unsigned int minutes, unsigned int seconds);
    DateTime& Remove(unsigned int hours, unsigned int minutes, unsigned int seconds);
    DateTime& Add(const TimeSpan& span);

    // this - other, in whole seconds truncated toward zero.
    TimeSpan Substract(const DateTime& other) const;
    // this - *other; `other` must not be empty.
    long long GetTotalSecondes(smart_ptr<DateTime, smart_ptr_policy> other) const;
    long long GetTotalMinutes(smart_ptr<DateTime, smart_ptr_policy> other) const;
    int GetTotalHours(smart_ptr<DateTime, smart_ptr_policy> other) const;

    // YYYY-MM-DD, HH:MM:SS (" Z" added with utc) and both with a blank
    // between; with utc the fields are those of the UTC clock.
    void GetIsoDate(TString<wchar_t>& out, bool utc = false) const;
    void GetIsoTime(TString<wchar_t>& out, bool utc = false) const;
    void GetIsoString(TString<wchar_t>& out, bool utc = false) const;
    void GetIsoString(TString<char>& out, bool utc = false) const;
    // YYYYMMDDHHMMSS, local time.
    TString<wchar_t> GetSortableString() const;
    // In the formats of the locale named by LANG (which becomes the process
    // locale).
    TString<wchar_t> GetDate() const;
    TString<wchar_t> GetTime() const;
    TString<wchar_t> GetString() const;
    // GetTime for an instant of today, else GetDate.
    TString<wchar_t> GetRelativeStringFromNow() const;

    // Decimal, padded on the left with "0" to at least `width`.
    static TString<wchar_t> IntToUString(int value, int width);

    // strftime-style format, matched against the beginning of the text. On
    // failure the value is unchanged.
    bool ParseDate(const TString<wchar_t>& text, const TString<wchar_t>& format);
    bool ParseDate(const TString<char>& text, const TString<char>& format);
    // RFC 822 date and time with its zone. On failure the value is unchanged.
    bool ParseRfc822Date(const TString<wchar_t>& text);
    bool ParseRfc822Date(const TString<char>& text);
    // Six numbers (year month day hour minute second), each followed by one
    // separator character of any kind; a blank and "Z" after the seconds
    // marks UTC. Always sets the value; false when it is invalid.
    bool ParseIsoString(const TString<wchar_t>& text);
    bool ParseIsoString(const TString<char>& text);

private:
    void SetMilliseconds(long long ms);
    void SetInvalid();
    // Moves a valid value; one that would leave the range becomes invalid.
    void Shift(long long ms);

    wxDateTime* m_pTime;
};

} // namespace Toolkit
