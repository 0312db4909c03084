// UCS2Encoding: text as four hexadecimal digits per UTF-16 code unit, the
// form a modem uses when its character set is UCS2. A character beyond
// U+FFFF is written as its surrogate pair, and a pair read back is joined.
// Stateless; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Encoding {

class KX_EXPORT UCS2Encoding
{
public:
    static const char c_toHex[17];
    static const unsigned char c_fromHex[256];

    // True for a text of at least 8 bytes, a multiple of 4, made only of
    // digits and capital letters, with at least 4 digits.
    static bool IsUCS2(const TString<char>& text);
    static bool IsUCS2(const TString<wchar_t>& text);

    static TString<wchar_t> ToUCS2(const TString<wchar_t>& text);
    static TString<char> ToUCS2S(const TString<wchar_t>& text);

    // Groups of four digits; a non-digit counts as 0 and the last one to
    // three bytes of a length that is not a multiple of 4 are ignored.
    static TString<wchar_t> ToUString(const TString<char>& text);
    static TString<wchar_t> ToUString(const TString<wchar_t>& text);
};

} // namespace Encoding
