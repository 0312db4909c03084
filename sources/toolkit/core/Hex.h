// Hexadecimal digits, shared by the text codecs, the AT line reader and the
// PDU coding.
#pragma once

namespace Toolkit {

// 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
inline int HexDigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace Toolkit
