#include "liveupdate/FWCheckOnlyUpgrader/FirmwareIdentity.h"

namespace FWCheckOnlyUpgrader {

TString<wchar_t> BetweenMAndMarker(const TString<wchar_t>& text, const TString<wchar_t>& marker)
{
    const size_t m = text.find(L'M');
    if (m == TString<wchar_t>::npos)
        return TString<wchar_t>();
    const size_t end = text.find(marker, m);
    if (end == TString<wchar_t>::npos)
        return TString<wchar_t>();
    TString<wchar_t> identity(text.substr(m + 1, end - m - 1));
    for (wchar_t& c : identity)
        if (c == L'_')
            c = L'.';
    return identity;
}

TString<wchar_t> AfterFirst(const TString<wchar_t>& text, wchar_t separator)
{
    const size_t at = text.find(separator);
    return at == TString<wchar_t>::npos ? text : TString<wchar_t>(text.substr(at + 1));
}

} // namespace FWCheckOnlyUpgrader
