// Toolkit::MD5: the 16-byte MD5 digest (RFC 1321) of a string and its
// hexadecimal forms, on top of the digest functions md5_init, md5_append,
// md5_process and md5_finish. Stateless between calls; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Toolkit {

struct KX_EXPORT md5_state_s
{
    uint32_t bits[2];  // message length in bits, low word first
    uint32_t words[4]; // chaining values A to D
    uint8_t block[64]; // the current block received so far
};

KX_EXPORT void md5_init(md5_state_s* state);
// A count of 0 or less adds nothing.
KX_EXPORT void md5_append(md5_state_s* state, const uint8_t* data, int count);
KX_EXPORT void md5_process(md5_state_s* state, const uint8_t* block);
KX_EXPORT void md5_finish(md5_state_s* state, uint8_t digest[16]);

class KX_EXPORT MD5
{
public:
    // All 16 bytes 0.
    MD5();
    // Every byte of the string, embedded NULs included.
    explicit MD5(const TString<char>& text);
    // The text's UTF-8 bytes.
    explicit MD5(const TString<wchar_t>& text);

    // 32 lower-case hexadecimal digits, byte 0 first.
    TString<char> ToString() const;
    TString<wchar_t> ToUString() const;
    bool operator==(const MD5& other) const;
    bool operator!=(const MD5& other) const { return !(*this == other); }

    const uint8_t* GetDigest() const { return m_Digest; }

private:
    void Compute(const uint8_t* data, size_t length);

    uint8_t m_Digest[16];
};

} // namespace Toolkit
