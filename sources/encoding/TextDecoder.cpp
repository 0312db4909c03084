#include "encoding/TextDecoder.h"

#include "encoding/UCS2Encoding.h"
#include "toolkit/core/ILogger.h"

#include <cstdint>

namespace Encoding {

namespace {

// Each character's 32-bit value as four bytes, least significant first.
TString<wchar_t> HexDump(const TString<wchar_t>& text)
{
    static const wchar_t c_digits[] = L"0123456789ABCDEF";
    TString<wchar_t> out;
    out.reserve(8 * text.size());
    for (wchar_t c : text) {
        uint32_t v = static_cast<uint32_t>(c);
        for (int k = 0; k < 4; ++k, v >>= 8) {
            out.push_back(c_digits[(v >> 4) & 0x0F]);
            out.push_back(c_digits[v & 0x0F]);
        }
    }
    return out;
}

} // namespace

TextDecoder::TextDecoder(TString<wchar_t> text, int coding)
{
    if (text.empty())
        return;
    KX_LOG_INFO("TextDecoder( " << coding << ", " << HexDump(text) << " )");

    if (coding == 0 || coding == 4) {
        TString<char> codes;
        codes.reserve(text.size());
        for (wchar_t c : text)
            codes.push_back(static_cast<char>(static_cast<uint32_t>(c) & 0xFF));
        m_strDecodedText = GsmToUnicode(codes);
    } else {
        m_strDecodedText = UCS2Encoding::ToUString(text);
    }
}

} // namespace Encoding
