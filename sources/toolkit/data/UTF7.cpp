/*
 * Converts character by character, stopping at the first NUL.
 */
#include "toolkit/data/UTF7.h"

namespace Toolkit {

TString<char> UTF7::ToUTF7(const TString<wchar_t>& text)
{
    TString<char> out;
    for (wchar_t c : text) {
        if (c == 0)
            break;
        // The test above zero matters where wchar_t is signed.
        out.push_back(c > 0 && c <= 127 ? static_cast<char>(c) : '_');
    }
    return out;
}

TString<wchar_t> UTF7::ToUNICODE(const TString<char>& text)
{
    TString<wchar_t> out;
    for (char c : text) {
        if (c == 0)
            break;
        // Without the unsigned step, a byte such as 0xE9 could be sign-extended instead of giving
        // U+00E9.
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace Toolkit
