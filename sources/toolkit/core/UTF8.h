// The one conversion between wide text (UTF-32) and UTF-8 narrow text,
// strict RFC 3629. Stateless; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT UTF8
{
public:
    // Encodes up to the first NUL. Code points that UTF-8 cannot carry
    // (surrogates, above U+10FFFF) become U+FFFD.
    static TString<char> ToUTF8(const TString<wchar_t>& text);
    // Decodes up to the first NUL byte; invalid UTF-8 gives an empty text.
    static TString<wchar_t> ToUNICODE(const TString<char>& text);
    // True when the UTF-8 form is longer than the character count.
    static bool HasToBeUTF8(const TString<wchar_t>& text);
};

} // namespace Toolkit
