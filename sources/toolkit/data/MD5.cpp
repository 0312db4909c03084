#include "toolkit/data/MD5.h"

#include "toolkit/core/UTF8.h"

#include <climits>
#include <cstring>

namespace Toolkit {

namespace {

const uint32_t c_uInit[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// T[i] = floor(abs(sin(i + 1)) * 2^32), RFC 1321 section 3.4.
const uint32_t c_uT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int c_iShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t Rotate(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

} // namespace

void md5_init(md5_state_s* state)
{
    state->bits[0] = state->bits[1] = 0;
    std::memcpy(state->words, c_uInit, sizeof c_uInit);
}

void md5_process(md5_state_s* state, const uint8_t* block)
{
    // Words are read least significant byte first on any host.
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = static_cast<uint32_t>(block[4 * i]) | static_cast<uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<uint32_t>(block[4 * i + 2]) << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;

    uint32_t a = state->words[0], b = state->words[1], c = state->words[2], d = state->words[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + Rotate(a + f + x[k] + c_uT[i], c_iShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state->words[0] += a;
    state->words[1] += b;
    state->words[2] += c;
    state->words[3] += d;
}

void md5_append(md5_state_s* state, const uint8_t* data, int count)
{
    if (count <= 0 || !data)
        return;
    const uint32_t n = static_cast<uint32_t>(count);
    const size_t pending = (state->bits[0] >> 3) & 63;
    const uint32_t addBits = n << 3;

    state->bits[1] += n >> 29;
    state->bits[0] += addBits;
    if (state->bits[0] < addBits)
        ++state->bits[1];

    size_t left = n;
    const uint8_t* p = data;
    if (pending) {
        const size_t copy = pending + left > 64 ? 64 - pending : left;
        std::memcpy(state->block + pending, p, copy);
        if (pending + copy < 64)
            return;
        p += copy;
        left -= copy;
        md5_process(state, state->block);
    }
    for (; left >= 64; p += 64, left -= 64)
        md5_process(state, p);
    if (left)
        std::memcpy(state->block, p, left);
}

void md5_finish(md5_state_s* state, uint8_t digest[16])
{
    static const uint8_t pad[64] = {0x80};
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(state->bits[i >> 2] >> ((i & 3) << 3));
    md5_append(state, pad, static_cast<int>(((55 - (state->bits[0] >> 3)) & 63) + 1));
    md5_append(state, length, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(state->words[i >> 2] >> ((i & 3) << 3));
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
    md5_state_s state;
    md5_init(&state);
    // md5_append takes an int count: feed longer texts in pieces.
    while (length > 0) {
        const int piece = length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
        md5_append(&state, data, piece);
        data += piece;
        length -= static_cast<size_t>(piece);
    }
    md5_finish(&state, m_Digest);
}

TString<char> MD5::ToString() const
{
    static const char digits[] = "0123456789abcdef";
    TString<char> out;
    for (uint8_t b : m_Digest) {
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
