// The two checks of a downloaded file: its CRC-32 (the IEEE 802.3
// polynomial, as zip and the update server's descriptors give it, written
// as a decimal number) and its SHA-256 (libcrypto), both computed as the
// bytes go by, and over a whole file read without following a link.
// One object per thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstddef>
#include <cstdint>

namespace WebClient {

class KX_EXPORT FileDigest
{
public:
    FileDigest();
    ~FileDigest();

    void Reset();
    void Update(const void* data, size_t size);
    uint32_t Crc32() const { return ~m_uCrc; }
    // The SHA-256 of every byte given since the last Reset, as 64 lower
    // case hexadecimal digits. Further Update calls go on from there.
    TString<wchar_t> Sha256Hex() const;
    unsigned long long Size() const { return m_u64Size; }

    // Feeds the whole regular file at `path` (no link followed) after a
    // Reset. False when it cannot be read.
    bool ReadFile(const TString<wchar_t>& path);

    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

private:
    // The SHA-256 context, made on first use.
    void* Sha() const;

    uint32_t m_uCrc;
    unsigned long long m_u64Size;
    mutable void* m_pSha; // EVP_MD_CTX
};

// True when the file at `path` has exactly `size` bytes (unless `size` is
// 0), the CRC-32 `crc` and, unless `sha256` is empty, that SHA-256 (letter
// case ignored).
KX_EXPORT bool FileMatches(const TString<wchar_t>& path, unsigned long long size, unsigned long long crc,
                           const TString<wchar_t>& sha256);

} // namespace WebClient
