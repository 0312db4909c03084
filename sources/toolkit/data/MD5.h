// Toolkit::MD5: the 16-byte MD5 digest (RFC 1321) of a string and its
// hexadecimal forms, computed by libcrypto. The digest functions md5_init,
// md5_append, md5_process and md5_finish give the same digest piece by
// piece. Stateless between calls; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

struct evp_md_ctx_st;

namespace Toolkit {

struct KX_EXPORT md5_state_s
{
    // libcrypto's digest context: made by md5_init, let go of by
    // md5_finish, which every md5_init is to be followed by.
    evp_md_ctx_st* context;
};

KX_EXPORT void md5_init(md5_state_s* state);
// A count of 0 or less adds nothing.
KX_EXPORT void md5_append(md5_state_s* state, const uint8_t* data, int count);
// Appends one 64-byte block.
KX_EXPORT void md5_process(md5_state_s* state, const uint8_t* block);
// Writes the digest (16 zeros when libcrypto could not make a context).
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
