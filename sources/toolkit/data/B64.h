// Toolkit::B64: Base64 (RFC 2045 alphabet and padding, no line breaks)
// between wide text and byte buffers. Static only; any thread.
//
// Mind the names of the two functions below, which the callers know them by:
// b64_encode_binary reads Base64 text into bytes, b64_decode_binary writes
// bytes as Base64 text.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/Bytes.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

// Base64 text -> bytes. Line breaks are skipped; any other character
// outside the alphabet counts as 0; "=" ends the data; a last group that is
// incomplete and not closed by "=" is dropped. Hands out a new[] buffer of
// GetDataLength(length) bytes and the number of bytes decoded; false
// (nothing touched) for empty input.
KX_EXPORT bool b64_encode_binary(const unsigned char* text, unsigned int length, unsigned char** out, unsigned int* outLength);
// Bytes -> Base64 text. Hands out a new[] buffer of exactly
// GetCodeLength(length) characters, no terminator; false for no bytes.
KX_EXPORT bool b64_decode_binary(const unsigned char* data, unsigned int length, unsigned char** out, unsigned int* outLength);
// 4 x ceil(n / 3).
KX_EXPORT unsigned int GetCodeLength(unsigned int n);
// n - n / 4.
KX_EXPORT unsigned int GetDataLength(unsigned int n);

class KX_EXPORT B64
{
public:
    // Reads Base64 text; the buffer stays empty for an empty text. Never an
    // empty pointer.
    static smart_ptr<Bytes, smart_ptr_policy> ToB64(const TString<wchar_t>& text);
    // Writes the bytes as Base64 text; empty for an empty pointer or buffer.
    static TString<wchar_t> ToUNICODE(const smart_ptr<Bytes, smart_ptr_policy>& bytes);
};

} // namespace Toolkit
