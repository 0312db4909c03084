/*
 * Answers display formats by switching LC_TIME to the locale LANG names and asking nl_langinfo for
 * a pattern. Both format queries go through LangFormat, and the combined one calls them in turn.
 */
#include "toolkit/data/Locales.h"

#include "toolkit/core/UTF8.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace Toolkit {

namespace {

TString<wchar_t> LangFormat(nl_item item)
{
    // Unset LANG only queries; an uninstalled locale leaves LC_TIME as is.
    std::setlocale(LC_TIME, std::getenv("LANG"));
    const char* format = nl_langinfo(item);
    // Copied at once, since a later setlocale or nl_langinfo call may overwrite the text behind
    // the pointer.
    return UTF8::ToUNICODE(TString<char>(format ? format : ""));
}

} // namespace

void Locales::GetDecimalSeparator(TString<wchar_t>& separator)
{
    separator = L".";
}

bool Locales::FormatDate(TString<wchar_t>& format)
{
    format.clear();
    format = LangFormat(D_FMT);
    return true;
}

bool Locales::FormatTime(TString<wchar_t>& format)
{
    format.clear();
    format = LangFormat(T_FMT);
    return true;
}

bool Locales::GetCurrentDateFormat(TString<wchar_t>& format)
{
    TString<wchar_t> date, time;
    FormatDate(date);
    FormatTime(time);
    format = date + L" " + time;
    return true;
}

} // namespace Toolkit
