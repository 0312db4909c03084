// Display texts of values: data volumes and speeds with the culture's unit
// names and decimal separator, month titles, dates, durations and
// subscriber numbers. Volumes, speeds, months and dates read the string
// table (GUI thread);
// durations and numbers use their arguments only and run on any thread.
#include "UI/toolkit/controls/UIUtil.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/data/Locales.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

namespace UIKit {

namespace {

const unsigned long long c_uKB = 1024;
const unsigned long long c_uMB = 1024 * c_uKB;
// A unit takes over at 800 of the one below it.
const unsigned long long c_uToKB = 1024;
// A volume of 819,199 bytes still reads as 800 kilobytes; one byte more is shown in megabytes, as
// "0.78".
const unsigned long long c_uToMB = 800 * c_uKB;
const unsigned long long c_uToGB = 800 * c_uMB;

// One set of text keys per kind of value, so that FormatBytes serves volumes and speeds alike. The
// two tables below fill it by position and must keep the order of the fields.
struct UnitKeys
{
    const char* bytes;
    const char* kilo;
    const char* mega;
    const char* giga;
};

const UnitKeys c_VolumeKeys = {"LB_VOLUME_B", "LB_VOLUME_KB", "LB_VOLUME_MB", "LB_VOLUME_GB"};
const UnitKeys c_SpeedKeys = {"LB_SPEED_B", "LB_SPEED_KB", "LB_SPEED_MB", "LB_SPEED_GB"};

// Empty without an appearance; FormatBytes then gives the number and a trailing blank.
TString<wchar_t> UnitLabel(const char* key)
{
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->GetStr(TString<char>(key));
    return TString<wchar_t>();
}

// The culture's text of a key that packs made before it lack (their
// stand-in: what the screens showed then); `bare` without an appearance.
TString<wchar_t> CultureText(const char* key, const TString<wchar_t>& bare)
{
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return TextWithFallback(*appearance, TString<char>(key));
    return bare;
}

// units / 1024 with two truncated decimals: "1.50", "1,50".
TString<wchar_t> TwoDecimals(unsigned long long units)
{
    TString<wchar_t> point;
    Toolkit::Locales::GetDecimalSeparator(point);
    const TString<wchar_t> separator = CultureText("LB_DECIMAL_SEPARATOR", point);
    std::wostringstream os;
    // 1100 units give 1 and a remainder of 76, and 7600 / 1024 is 7: the width and zero fill make
    // it "07", as "7" alone would read as seven tenths. Multiplying before dividing matters, since
    // 76 / 1024 is already 0.
    os << units / 1024 << separator << std::setw(2) << std::setfill(L'0') << ((units % 1024) * 100) / 1024;
    return os.str();
}

// Picks the unit, then hands TwoDecimals the amount in the next smaller unit, because that
// function divides by 1024 itself: 1,572,864 bytes go in as 1536 and come out as "1.50".
void FormatBytes(TString<wchar_t>& out, unsigned long long n, const UnitKeys& keys, bool roundKilobytes)
{
    TString<wchar_t> number;
    const char* key;
    if (n < c_uToKB) {
        number = TString<wchar_t>(n);
        key = keys.bytes;
    } else if (n < c_uToMB) {
        // Adding half a unit rounds to the nearest: 1536 bytes are 2 kilobytes as a volume but 1
        // as a speed, which is truncated.
        number = TString<wchar_t>(roundKilobytes ? (n + 512) / 1024 : n / 1024);
        key = keys.kilo;
    } else if (n < c_uToGB) {
        number = TwoDecimals(n / c_uKB);
        key = keys.mega;
    } else {
        number = TwoDecimals(n / c_uMB);
        key = keys.giga;
    }
    out = number + L" " + UnitLabel(key);
}

} // namespace

void Util::FormatDataVolume(TString<wchar_t>& out, unsigned long long bytes)
{
    FormatBytes(out, bytes, c_VolumeKeys, true);
}

void Util::FormatDataSpeed(TString<wchar_t>& out, unsigned long long bytesPerSecond)
{
    FormatBytes(out, bytesPerSecond, c_SpeedKeys, false);
}

void Util::FormatMonthTitle(TString<wchar_t>& out, unsigned int month, int year)
{
    TString<wchar_t> name;
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        name = appearance->GetStr(MonthPickerCtrl::MonthKey(month));
    // Without an appearance the name is empty and only the separator and the year remain: ",
    // 2026".
    out = name + CultureText("LB_MONTH_YEAR_SEPARATOR", L", ") + TString<wchar_t>(year);
}

namespace {

// The pack's date order: "{dd}", "{mm}", "{yy}" and "{yyyy}" replaced by
// the date's fields, any other text kept as written.
TString<wchar_t> DateInOrder(const std::wstring& order, const Toolkit::DateTime& date)
{
    // The closing brace keeps "{yy}" from matching the start of "{yyyy}", so the order of the
    // entries does not matter.
    static const struct
    {
        const wchar_t* field;
        int (*value)(const Toolkit::DateTime&);
        int width;
    } c_Fields[] = {
        {L"{dd}", [](const Toolkit::DateTime& d) { return static_cast<int>(d.GetDay()); }, 2},
        {L"{mm}", [](const Toolkit::DateTime& d) { return static_cast<int>(d.GetMonth()); }, 2},
        {L"{yyyy}", [](const Toolkit::DateTime& d) { return d.GetYear(); }, 4},
        {L"{yy}", [](const Toolkit::DateTime& d) { return d.GetYear() % 100; }, 2},
    };
    std::wstring out;
    size_t at = 0;
    // Each pass replaces one field or copies one character, so `at` always advances and inserted
    // digits are not searched again. "{dd}/{mm}/{yyyy}" on 15 December 2026 gives "15/12/2026".
    while (at < order.size()) {
        bool replaced = false;
        for (const auto& f : c_Fields) {
            const std::wstring field(f.field);
            // Near the end of the text compare takes only the characters left, so an unfinished
            // field such as "{d" does not match and is copied.
            if (order.compare(at, field.size(), field) == 0) {
                out += Toolkit::DateTime::IntToUString(f.value(date), f.width);
                at += field.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += order[at++];
    }
    return out;
}

} // namespace

void Util::FormatDate(TString<wchar_t>& out, const Toolkit::DateTime& date)
{
    // An empty order stands for "no order known", which is also the result without an appearance.
    const TString<wchar_t> order = CultureText("LB_DATE_FORMAT", TString<wchar_t>());
    out = order.empty() ? date.GetDate() : DateInOrder(order, date);
}

void Util::FormatDateTime(TString<wchar_t>& out, const Toolkit::DateTime& date)
{
    FormatDate(out, date);
    out += L" " + date.GetTime();
}

void Util::FormatRelativeDate(TString<wchar_t>& out, const Toolkit::DateTime& date)
{
    const Toolkit::DateTime now;
    // Compares calendar days, not elapsed time: just after midnight, an instant of two minutes ago
    // can already be shown as a date.
    if (now.GetYear() == date.GetYear() && now.GetMonth() == date.GetMonth() && now.GetDay() == date.GetDay())
        out = date.GetTime();
    else
        FormatDate(out, date);
}

void Util::FormatDuration(TString<wchar_t>& out, unsigned long long milliseconds)
{
    const unsigned long long seconds = milliseconds / 1000;
    const uint32_t hours = static_cast<uint32_t>(seconds / 3600);
    std::wostringstream os;
    // The fill character stays set, but a width holds for one output only and is given again for
    // each number. 3,661,000 ms are 3661 seconds and give "01:01:01".
    os << std::setfill(L'0') << std::setw(2) << hours << L':' << std::setw(2) << (seconds % 3600) / 60 << L':'
       << std::setw(2) << seconds % 60;
    out = os.str();
}

void Util::FormatMsisdn(TString<wchar_t>& out, const TString<wchar_t>& msisdn)
{
    const size_t length = msisdn.size();
    if (length < 10) {
        out = msisdn;
        return;
    }
    // From here on there are at least ten characters, so the substr positions are valid.
    // "12345678901" has a rest of 1 and becomes "1-234-567-8901"; with exactly ten there is no
    // leading group.
    const size_t rest = length - 10;
    TString<wchar_t> text;
    if (rest > 0)
        text = msisdn.substr(0, rest) + L"-";
    text += msisdn.substr(rest, 3) + L"-" + msisdn.substr(rest + 3, 3) + L"-" + msisdn.substr(rest + 6, 4);
    // Assigned last, so `out` may be the same string as `msisdn`.
    out = text;
}

} // namespace UIKit
