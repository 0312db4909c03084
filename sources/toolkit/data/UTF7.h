// Toolkit::UTF7: a plain 7-bit ASCII conversion (not RFC 2152). Static
// only; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT UTF7
{
public:
    // One byte per character up to the first NUL: ASCII unchanged, every
    // other character "_".
    static TString<char> ToUTF7(const TString<wchar_t>& text);
    // One character per byte up to the first NUL byte, of the byte's code
    // (0x80 to 0xFF give U+0080 to U+00FF).
    static TString<wchar_t> ToUNICODE(const TString<char>& text);
};

} // namespace Toolkit
