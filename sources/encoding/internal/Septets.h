// Packing of 7-bit codes into octets: code k takes bits 7k to 7k + 6 of the
// bit stream, bits counted from the least significant bit of each octet,
// the stream starting `bitOffset` bits into the data (fill bits after a
// user data header).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Encoding {
namespace detail {

// Octets that `count` codes take after `bitOffset` bits.
inline size_t SeptetOctets(size_t bitOffset, size_t count)
{
    return (bitOffset + 7 * count + 7) / 8;
}

// Reads `count` codes; stops early rather than read past `octets`.
inline std::string UnpackSeptets(const unsigned char* data, size_t octets, size_t bitOffset, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const size_t bit = bitOffset + 7 * k;
        const size_t i = bit / 8;
        const unsigned shift = static_cast<unsigned>(bit % 8);
        if (i >= octets)
            break;
        unsigned value = data[i] >> shift;
        if (shift > 1) {
            if (i + 1 >= octets)
                break;
            value |= static_cast<unsigned>(data[i + 1]) << (8 - shift);
        }
        out.push_back(static_cast<char>(value & 0x7F));
    }
    return out;
}

// Appends the packed codes to `out`; the first octet's low `fillBits` bits
// and the unused upper bits of the last octet are 0.
inline void PackSeptets(const unsigned char* codes, size_t count, unsigned fillBits, std::vector<unsigned char>& out)
{
    const size_t first = out.size();
    out.resize(first + SeptetOctets(fillBits, count), 0);
    unsigned char* data = out.data() + first;
    for (size_t k = 0; k < count; ++k) {
        const size_t bit = fillBits + 7 * k;
        const size_t i = bit / 8;
        const unsigned shift = static_cast<unsigned>(bit % 8);
        const unsigned value = codes[k] & 0x7Fu;
        data[i] = static_cast<unsigned char>(data[i] | (value << shift));
        if (shift > 1)
            data[i + 1] = static_cast<unsigned char>(data[i + 1] | (value >> (8 - shift)));
    }
}

} // namespace detail
} // namespace Encoding
