// Toolkit::Locales: the number and date conventions shown to the user. The
// date and time formats are those of the locale named by LANG, which
// FormatDate, FormatTime and GetCurrentDateFormat make the process's
// LC_TIME locale: call them where no other thread does locale work.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT Locales
{
public:
    // Always ".", whatever the locale.
    static void GetDecimalSeparator(TString<wchar_t>& separator);
    // The strftime-style date format (%m/%d/%y in the POSIX locale).
    static bool FormatDate(TString<wchar_t>& format);
    // The strftime-style time format (%H:%M:%S in the POSIX locale).
    static bool FormatTime(TString<wchar_t>& format);
    // Date format, a blank, time format.
    static bool GetCurrentDateFormat(TString<wchar_t>& format);
};

} // namespace Toolkit
