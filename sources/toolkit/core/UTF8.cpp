#include "toolkit/core/UTF8.h"

#include <cstdint>

namespace Toolkit {

static void Append(TString<char>& out, uint32_t cp)
{
    if (cp >= 0xD800 && cp <= 0xDFFF)
        cp = 0xFFFD;
    if (cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

TString<char> UTF8::ToUTF8(const TString<wchar_t>& text)
{
    TString<char> out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == 0)
            break;
        Append(out, static_cast<uint32_t>(c));
    }
    return out;
}

TString<wchar_t> UTF8::ToUNICODE(const TString<char>& text)
{
    TString<wchar_t> out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b == 0)
            break;
        uint32_t cp;
        size_t len;
        uint32_t min;
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F; len = 2; min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F; len = 3; min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07; len = 4; min = 0x10000;
        } else {
            return TString<wchar_t>();
        }
        if (i + len > n)
            return TString<wchar_t>();
        for (size_t k = 1; k < len; ++k) {
            const uint8_t c = static_cast<uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return TString<wchar_t>();
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return TString<wchar_t>();
        out.push_back(static_cast<wchar_t>(cp));
        i += len;
    }
    return out;
}

bool UTF8::HasToBeUTF8(const TString<wchar_t>& text)
{
    for (wchar_t c : text)
        if (c == 0 || static_cast<uint32_t>(c) > 0x7F)
            return true;
    return false;
}

} // namespace Toolkit
