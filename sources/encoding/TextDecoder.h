// TextDecoder: a text a modem reported in its current character set, one
// unpacked GSM 7-bit code per character (coding 0 or 4) or UCS-2 written as
// hexadecimal digits (any other coding), decoded once at construction.
// Logs one information line per decoding.
#pragma once

#include "encoding/GSMCharSet.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Encoding {

class KX_EXPORT TextDecoder : public GSMCharSet
{
public:
    TextDecoder(TString<wchar_t> text, int coding);

    const TString<wchar_t>& GetDecodedText() const { return m_strDecodedText; }

private:
    TString<wchar_t> m_strDecodedText;
};

} // namespace Encoding
