#include "contacts/PhoneNumbers.h"

namespace Contacts {

namespace {

// A number written without its country code shares at least this many
// trailing characters with its international form.
const size_t c_uKeyLength = 6;

bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'-' || c == L'.' || c == L'/' || c == L'(' || c == L')';
}

bool IsInternational(const TString<wchar_t>& normalised)
{
    return !normalised.empty() && normalised[0] == L'+';
}

TString<wchar_t> Tail(const TString<wchar_t>& normalised)
{
    if (normalised.size() <= c_uKeyLength)
        return normalised;
    return TString<wchar_t>(normalised.substr(normalised.size() - c_uKeyLength));
}

} // namespace

TString<wchar_t> NormalisedNumber(const TString<wchar_t>& number)
{
    TString<wchar_t> out;
    out.reserve(number.size());
    for (wchar_t c : number)
        if (!IsSeparator(c))
            out.push_back(c);
    if (out.size() > 2 && out[0] == L'0' && out[1] == L'0')
        out.replace(0, 2, L"+");
    return out;
}

TString<wchar_t> NumberKey(const TString<wchar_t>& number)
{
    return Tail(NormalisedNumber(number));
}

bool IsSamePhoneNumber(const TString<wchar_t>& a, const TString<wchar_t>& b)
{
    const TString<wchar_t> first = NormalisedNumber(a);
    const TString<wchar_t> second = NormalisedNumber(b);
    if (IsInternational(first) && IsInternational(second))
        return first == second;
    return Tail(first) == Tail(second);
}

} // namespace Contacts
