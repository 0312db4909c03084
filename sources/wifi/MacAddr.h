// MacAddr: the six bytes of an access point's or adapter's hardware
// address, first byte most significant. A plain value, no lock.
//
// Text forms: ToString writes two lower-case hexadecimal digits a byte with
// a separator between bytes ("00.1a.2b.3c.4d.5e"); the text constructor
// reads what NetworkManager ("00:1A:2B:3C:4D:5E") and the statistics file
// ("00.1a.2b.3c.4d.5e") give, and anything that does not make exactly six
// bytes gives the all-zero address.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Wifi {

class KX_EXPORT MacAddr
{
public:
    MacAddr();
    MacAddr(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4,
            unsigned char b5);
    explicit MacAddr(const unsigned char* bytes);
    // Tokens between single-character separators (an empty separator is
    // c_strSeparator), each read as hexadecimal after leading white space
    // up to its first non-digit, its low eight bits kept. Tokens after the
    // sixth are ignored; fewer than six give the all-zero address.
    MacAddr(const TString<wchar_t>& text, const TString<wchar_t>& separator);
    MacAddr(const MacAddr& other) = default;
    MacAddr& operator=(const MacAddr& other) = default;

    TString<wchar_t> ToString(const TString<wchar_t>& separator) const;
    TString<char> ToAnsiString(const TString<char>& separator) const;
    // True when a byte is not zero.
    bool IsValid() const;
    const unsigned char* GetBytes() const { return m_Bytes; }

    bool operator==(const MacAddr& other) const;
    bool operator!=(const MacAddr& other) const { return !(*this == other); }
    // The bytes compared as unsigned values, first byte first.
    bool operator<(const MacAddr& other) const;

    static const TString<wchar_t> c_strSeparator;   // "."
    static const TString<char> c_strSeparator2;     // "."

private:
    unsigned char m_Bytes[6];
};

} // namespace Wifi
