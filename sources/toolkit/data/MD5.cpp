/*
 * Computes MD5 digests through libcrypto in two ways: the class hashes a whole buffer in one call,
 * while the md5_ functions carry a context from init through appends to finish. Both turn a
 * libcrypto failure into sixteen zero bytes instead of reporting it.
 */
#include "toolkit/data/MD5.h"

#include "toolkit/core/UTF8.h"

#include <openssl/evp.h>

#include <cstring>

namespace Toolkit {

void md5_init(md5_state_s* state)
{
    state->context = EVP_MD_CTX_new();
    // A failed start frees the context and leaves null, which md5_append skips and md5_finish
    // answers with zeros.
    if (state->context && EVP_DigestInit_ex(state->context, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(state->context);
        state->context = nullptr;
    }
}

void md5_append(md5_state_s* state, const uint8_t* data, int count)
{
    if (count > 0 && state->context)
        EVP_DigestUpdate(state->context, data, static_cast<size_t>(count));
}

void md5_process(md5_state_s* state, const uint8_t* block)
{
    md5_append(state, block, 64);
}

void md5_finish(md5_state_s* state, uint8_t digest[16])
{
    unsigned int length = 0;
    if (!state->context || EVP_DigestFinal_ex(state->context, digest, &length) != 1 || length != 16)
        std::memset(digest, 0, 16);
    // Freeing null is allowed, so this also serves a failed init. The null stored next makes later
    // appends do nothing until md5_init runs again.
    EVP_MD_CTX_free(state->context);
    state->context = nullptr;
}

MD5::MD5()
{
    std::memset(m_Digest, 0, sizeof m_Digest);
}

MD5::MD5(const TString<char>& text)
{
    Compute(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

MD5::MD5(const TString<wchar_t>& text)
{
    const TString<char> bytes = UTF8::ToUTF8(text);
    Compute(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void MD5::Compute(const uint8_t* data, size_t length)
{
    unsigned int size = 0;
    if (EVP_Digest(data, length, m_Digest, &size, EVP_md5(), nullptr) != 1 || size != sizeof m_Digest)
        std::memset(m_Digest, 0, sizeof m_Digest);
}

TString<char> MD5::ToString() const
{
    static const char digits[] = "0123456789abcdef";
    TString<char> out;
    for (uint8_t b : m_Digest) {
        // High half first: byte 0x3A gives "3", then "a".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

TString<wchar_t> MD5::ToUString() const
{
    const TString<char> narrow = ToString();
    return TString<wchar_t>(narrow.begin(), narrow.end());
}

bool MD5::operator==(const MD5& other) const
{
    return std::memcmp(m_Digest, other.m_Digest, sizeof m_Digest) == 0;
}

} // namespace Toolkit
