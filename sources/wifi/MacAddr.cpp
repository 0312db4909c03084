#include "wifi/MacAddr.h"

#include <cstring>
#include <cwctype>

namespace Wifi {

const TString<wchar_t> MacAddr::c_strSeparator(L".");
const TString<char> MacAddr::c_strSeparator2(".");

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// A token's number, low eight bits: leading white space skipped, reading
// stops at the first character that is no hexadecimal digit (none: 0).
unsigned char ReadByte(const TString<wchar_t>& text, size_t begin, size_t end)
{
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    unsigned int value = 0;
    for (; begin < end; ++begin) {
        const int digit = HexDigit(text[begin]);
        if (digit < 0)
            break;
        value = ((value << 4) | static_cast<unsigned int>(digit)) & 0xFFu;
    }
    return static_cast<unsigned char>(value);
}

const char c_szHex[] = "0123456789abcdef";

} // namespace

MacAddr::MacAddr()
{
    std::memset(m_Bytes, 0, sizeof(m_Bytes));
}

MacAddr::MacAddr(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4,
                 unsigned char b5)
    : m_Bytes{b0, b1, b2, b3, b4, b5}
{
}

MacAddr::MacAddr(const unsigned char* bytes)
{
    std::memcpy(m_Bytes, bytes, sizeof(m_Bytes));
}

MacAddr::MacAddr(const TString<wchar_t>& text, const TString<wchar_t>& separator)
{
    std::memset(m_Bytes, 0, sizeof(m_Bytes));
    const wchar_t sep = separator.empty() ? c_strSeparator[0] : separator[0];
    unsigned char bytes[6];
    size_t filled = 0;
    size_t position = 0;
    for (size_t found = text.find(sep); found != TString<wchar_t>::npos && filled < 6;
         found = text.find(sep, position)) {
        bytes[filled++] = ReadByte(text, position, found);
        position = found + 1;
    }
    if (filled < 6 && text.find(sep, position) == TString<wchar_t>::npos)
        bytes[filled++] = ReadByte(text, position, text.size());
    if (filled == 6)
        std::memcpy(m_Bytes, bytes, sizeof(m_Bytes));
}

TString<char> MacAddr::ToAnsiString(const TString<char>& separator) const
{
    TString<char> text;
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0)
            text += separator;
        text += c_szHex[m_Bytes[i] >> 4];
        text += c_szHex[m_Bytes[i] & 0xF];
    }
    return text;
}

TString<wchar_t> MacAddr::ToString(const TString<wchar_t>& separator) const
{
    TString<wchar_t> text;
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0)
            text += separator;
        text += static_cast<wchar_t>(c_szHex[m_Bytes[i] >> 4]);
        text += static_cast<wchar_t>(c_szHex[m_Bytes[i] & 0xF]);
    }
    return text;
}

bool MacAddr::IsValid() const
{
    for (unsigned char b : m_Bytes)
        if (b != 0)
            return true;
    return false;
}

bool MacAddr::operator==(const MacAddr& other) const
{
    return std::memcmp(m_Bytes, other.m_Bytes, sizeof(m_Bytes)) == 0;
}

bool MacAddr::operator<(const MacAddr& other) const
{
    return std::memcmp(m_Bytes, other.m_Bytes, sizeof(m_Bytes)) < 0;
}

} // namespace Wifi
