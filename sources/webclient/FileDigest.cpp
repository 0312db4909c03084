/*
 * Computes a CRC-32, a SHA-256 and a byte count over the same bytes, and checks a file on disk
 * against expected values. Update feeds all three, Reset takes them back to the start, and
 * ReadFile is a Reset followed by an Update for each block read. FileMatches runs the whole check
 * on a FileDigest of its own, the cheaper comparisons first.
 */
#include "webclient/FileDigest.h"

#include "toolkit/system/PrivateFolder.h"

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <cwctype>
#include <unistd.h>
#include <vector>

namespace WebClient {

namespace {

// Slicing by eight: the CRC of a 200 MiB package must not cost more than
// reading it.
struct CrcTables
{
    // t[s][b] is what byte b contributes to the CRC once s more bytes have followed it, so eight
    // lookups can stand for eight single steps.
    uint32_t t[8][256];
    CrcTables()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Bits leave at the low end: for i = 128, seven rounds only shift it down to 1 and the
            // eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const CrcTables& Tables()
{
    static const CrcTables tables;
    return tables;
}

uint32_t CrcUpdate(uint32_t crc, const unsigned char* p, size_t n)
{
    const CrcTables& tb = Tables();
    // Only the first four bytes of a block meet the running CRC. 20 bytes make two rounds here and
    // leave four to the loop below.
    while (n >= 8) {
        const uint32_t lo = crc ^ (static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                   static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        crc = tb.t[7][lo & 0xFF] ^ tb.t[6][(lo >> 8) & 0xFF] ^ tb.t[5][(lo >> 16) & 0xFF] ^ tb.t[4][lo >> 24] ^
              tb.t[3][p[4]] ^ tb.t[2][p[5]] ^ tb.t[1][p[6]] ^ tb.t[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n--)
        crc = tb.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

EVP_MD_CTX* Ctx(void* p)
{
    return static_cast<EVP_MD_CTX*>(p);
}

} // namespace

FileDigest::FileDigest() : m_uCrc(0xFFFFFFFFu), m_u64Size(0), m_pSha(nullptr) {}

FileDigest::~FileDigest()
{
    EVP_MD_CTX_free(Ctx(m_pSha));
}

void* FileDigest::Sha() const
{
    // Made at the first byte: a transfer refused before it asks anything
    // leaves the TLS library unstarted, and its start stays resident.
    if (!m_pSha) {
        m_pSha = EVP_MD_CTX_new();
        if (m_pSha)
            EVP_DigestInit_ex(Ctx(m_pSha), EVP_sha256(), nullptr);
    }
    return m_pSha;
}

void FileDigest::Reset()
{
    m_uCrc = 0xFFFFFFFFu;
    m_u64Size = 0;
    if (m_pSha)
        EVP_DigestInit_ex(Ctx(m_pSha), EVP_sha256(), nullptr);
}

void FileDigest::Update(const void* data, size_t size)
{
    m_uCrc = CrcUpdate(m_uCrc, static_cast<const unsigned char*>(data), size);
    m_u64Size += size;
    if (void* sha = Sha())
        EVP_DigestUpdate(Ctx(sha), data, size);
}

TString<wchar_t> FileDigest::Sha256Hex() const
{
    if (!Sha())
        return TString<wchar_t>();
    // Finalizing ends a context, so a copy is finalized and the running one can take more bytes. A
    // failure leaves the text empty.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    TString<wchar_t> text;
    if (copy && EVP_MD_CTX_copy_ex(copy, Ctx(m_pSha)) && EVP_DigestFinal_ex(copy, digest, &length)) {
        static const wchar_t hex[] = L"0123456789abcdef";
        for (unsigned int i = 0; i < length; ++i) {
            text += hex[digest[i] >> 4];
            text += hex[digest[i] & 0xF];
        }
    }
    EVP_MD_CTX_free(copy);
    return text;
}

bool FileDigest::ReadFile(const TString<wchar_t>& path)
{
    Reset();
    const int fd = Toolkit::PrivateFolder::Open(path, O_RDONLY);
    if (fd < 0)
        return false;
    std::vector<unsigned char> buffer(1 << 20);
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        // An error ends the loop as the end of the file does, but the result is false and the
        // digest covers only what was read.
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        Update(buffer.data(), static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

bool FileMatches(const TString<wchar_t>& path, unsigned long long size, unsigned long long crc,
                 const TString<wchar_t>& sha256)
{
    FileDigest digest;
    if (!digest.ReadFile(path))
        return false;
    if (size != 0 && digest.Size() != size)
        return false;
    // crc is the wider type: a value above 0xFFFFFFFF matches no file.
    if (digest.Crc32() != crc)
        return false;
    if (sha256.empty())
        return true;
    const TString<wchar_t> actual = digest.Sha256Hex();
    if (actual.size() != sha256.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::towlower(actual[i]) != std::towlower(sha256[i]))
            return false;
    return true;
}

} // namespace WebClient
