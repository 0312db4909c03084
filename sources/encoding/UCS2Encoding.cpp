#include "encoding/UCS2Encoding.h"

#include "encoding/internal/Utf16.h"
#include "toolkit/core/UTF8.h"

#include <vector>

namespace Encoding {

const char UCS2Encoding::c_toHex[17] = "0123456789ABCDEF";

// Filled by hand so the table is constant data, not a static initialiser.
const unsigned char UCS2Encoding::c_fromHex[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0,
    0, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

bool UCS2Encoding::IsUCS2(const TString<char>& text)
{
    const size_t n = text.size();
    if (n < 8 || n % 4 != 0)
        return false;
    size_t digits = 0;
    size_t capitals = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c >= 'A' && c <= 'Z')
            ++capitals;
    }
    if (digits + capitals < n)
        return false;
    return digits >= 4;
}

bool UCS2Encoding::IsUCS2(const TString<wchar_t>& text)
{
    return IsUCS2(Toolkit::UTF8::ToUTF8(text));
}

TString<wchar_t> UCS2Encoding::ToUCS2(const TString<wchar_t>& text)
{
    std::vector<uint16_t> units;
    units.reserve(text.size());
    for (wchar_t c : text)
        detail::AppendUtf16(c, units);
    TString<wchar_t> out;
    out.reserve(4 * units.size());
    for (uint16_t u : units) {
        out.push_back(static_cast<wchar_t>(c_toHex[(u >> 12) & 0xF]));
        out.push_back(static_cast<wchar_t>(c_toHex[(u >> 8) & 0xF]));
        out.push_back(static_cast<wchar_t>(c_toHex[(u >> 4) & 0xF]));
        out.push_back(static_cast<wchar_t>(c_toHex[u & 0xF]));
    }
    return out;
}

TString<char> UCS2Encoding::ToUCS2S(const TString<wchar_t>& text)
{
    return Toolkit::UTF8::ToUTF8(ToUCS2(text));
}

TString<wchar_t> UCS2Encoding::ToUString(const TString<char>& text)
{
    const size_t groups = text.size() / 4;
    std::vector<uint16_t> units;
    units.reserve(groups);
    for (size_t g = 0; g < groups; ++g) {
        uint16_t u = 0;
        for (size_t k = 0; k < 4; ++k)
            u = static_cast<uint16_t>((u << 4) | c_fromHex[static_cast<unsigned char>(text[4 * g + k])]);
        units.push_back(u);
    }
    return detail::FromUtf16(units);
}

TString<wchar_t> UCS2Encoding::ToUString(const TString<wchar_t>& text)
{
    return ToUString(Toolkit::UTF8::ToUTF8(text));
}

} // namespace Encoding
