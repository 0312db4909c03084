/*
 * Writes the hex column straight to the stream while collecting the text column beside it, then
 * pads the hex part and appends the text.
 */
#include "comcore/internal/StreamDump.h"

#include <sstream>

namespace ComCore {
namespace detail {

TString<wchar_t> FormatDumpLine(const TString<wchar_t>& path, bool written, const unsigned char* bytes,
                                unsigned int count, uint16_t secretMask)
{
    static const wchar_t c_Hex[] = L"0123456789abcdef";
    std::wostringstream line;
    line << L"[" << path << L"] " << (written ? L" > " : L" < ");
    TString<wchar_t> text;
    for (unsigned int i = 0; i < count && i < 16; ++i) {
        // Bit i stands for byte i: a mask of 0x0005 hides the first and third bytes in both
        // columns.
        if (secretMask & (1u << i)) {
            line << L"** ";
            text.push_back(L'*');
            continue;
        }
        line << c_Hex[bytes[i] >> 4] << c_Hex[bytes[i] & 0x0f] << L' ';
        text.push_back(bytes[i] <= 0x1f ? L'.' : static_cast<wchar_t>(bytes[i]));
    }
    // With 3 bytes this adds 13 blank columns, so the text column lines up; from 16 bytes on it
    // adds none.
    for (unsigned int i = count; i < 16; ++i)
        line << L"   ";
    line << L"   " << text;
    return line.str();
}

} // namespace detail
} // namespace ComCore
