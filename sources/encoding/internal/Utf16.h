// UTF-16 code units of wide text (UTF-32) and back, for the UCS-2 forms of
// the coders. Lone surrogates pass through unchanged in both directions.
#pragma once

#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace Encoding {
namespace detail {

inline bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Code units one character takes: 2 for U+10000 to U+10FFFF, else 1.
inline unsigned int Utf16Units(wchar_t c)
{
    const uint32_t v = static_cast<uint32_t>(c);
    return v >= 0x10000 && v <= 0x10FFFF ? 2 : 1;
}

// Appends the unit(s) of `c`; a value beyond U+10FFFF keeps its low 16 bits.
template <class Out>
inline void AppendUtf16(wchar_t c, Out& out)
{
    uint32_t v = static_cast<uint32_t>(c);
    if (v >= 0x10000 && v <= 0x10FFFF) {
        v -= 0x10000;
        out.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
        out.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        out.push_back(static_cast<uint16_t>(v & 0xFFFF));
    }
}

// Wide text from code units: a high surrogate followed by a low one becomes
// one character.
inline TString<wchar_t> FromUtf16(const std::vector<uint16_t>& units)
{
    TString<wchar_t> out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

} // namespace detail
} // namespace Encoding
