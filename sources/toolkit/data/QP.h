// Toolkit::QP: quoted-printable in the manner of RFC 2045, escaping every
// control, the blank, the RFC 2045 tspecials, 127 and all bytes from 128,
// with optional soft line breaks. Static only; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT QP
{
public:
    // True when `length` exceeds `limit` or the text holds a line feed;
    // otherwise, unless `onlyLength`, when any byte needs escaping.
    static bool HasToBeQP(const TString<char>& text, unsigned int length, unsigned int limit, bool onlyLength);
    // The same test on the text's UTF-8 form.
    static bool HasToBeQP(const TString<wchar_t>& text, unsigned int length, unsigned int limit, bool onlyLength);
    // The escaped UTF-8 bytes of the text, without line breaks.
    static TString<wchar_t> ToQP(const TString<wchar_t>& text);
    // With soft line breaks ("=" CR LF): no line longer than firstLine (the
    // first) or nextLines (the others), counting the closing "="; escapes
    // are never split. nextLines of 3 or less: no breaks.
    static TString<wchar_t> ToQP(const TString<wchar_t>& text, unsigned int firstLine, unsigned int nextLines);
    // Decodes escapes; an "=" not followed by two hexadecimal digits is
    // dropped (so a soft line break leaves CR LF), an "=" at the very end is
    // kept. Empty when the result is not valid UTF-8.
    static TString<wchar_t> ToUNICODE(const TString<wchar_t>& text);
};

} // namespace Toolkit
