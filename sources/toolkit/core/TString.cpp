/*
 * Creates each character type's shared empty string on first use.
 */
#include "toolkit/core/TString.h"

template <>
const TString<char>& TString<char>::Empty()
{
    // Never deleted, so references stay valid during static destruction.
    static const TString<char>* s_empty = new TString<char>();
    return *s_empty;
}

template <>
const TString<wchar_t>& TString<wchar_t>::Empty()
{
    static const TString<wchar_t>* s_empty = new TString<wchar_t>();
    return *s_empty;
}
