/*
 * Escapes text as "=" and two hexadecimal digits per UTF-8 byte, and decodes it again. Quoted is
 * shared by the test for needing escapes and by the encoder. The encoder with line limits first
 * escapes the whole text, then inserts soft breaks into the result.
 */
#include "toolkit/data/QP.h"

#include "toolkit/core/Hex.h"

#include "toolkit/core/UTF8.h"

namespace Toolkit {

namespace {

const char HEX[] = "0123456789ABCDEF";

// Controls, blank and the RFC 2045 tspecials.
bool Quoted(unsigned char c)
{
    if (c < 32 || c == ' ' || c == '"')
        return c < 128;
    switch (c) {
    case '(': case ')': case '<': case '>': case '@': case ',': case ';':
    case ':': case '\\': case '/': case '[': case ']': case '?': case '=':
        return true;
    default:
        return false;
    }
}


} // namespace

bool QP::HasToBeQP(const TString<char>& text, unsigned int length, unsigned int limit, bool onlyLength)
{
    // The cheap tests come first; `length` is the caller's figure and is not compared with the
    // text's real size.
    if (length > limit)
        return true;
    if (text.find('\n') != TString<char>::npos)
        return true;
    if (onlyLength)
        return false;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || Quoted(c))
            return true;
    }
    return false;
}

bool QP::HasToBeQP(const TString<wchar_t>& text, unsigned int length, unsigned int limit, bool onlyLength)
{
    return HasToBeQP(UTF8::ToUTF8(text), length, limit, onlyLength);
}

TString<wchar_t> QP::ToQP(const TString<wchar_t>& text)
{
    const TString<char> bytes = UTF8::ToUTF8(text);
    TString<wchar_t> out;
    // Worst case: every byte becomes three characters.
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // "=" is itself among the quoted characters, so a literal one becomes "=3D" and cannot be
        // mistaken for an escape when decoding.
        if (c < 127 && !Quoted(c)) {
            out.push_back(static_cast<wchar_t>(c));
        } else {
            out.push_back(L'=');
            out.push_back(static_cast<wchar_t>(HEX[c >> 4]));
            out.push_back(static_cast<wchar_t>(HEX[c & 15]));
        }
    }
    return out;
}

TString<wchar_t> QP::ToQP(const TString<wchar_t>& text, unsigned int firstLine, unsigned int nextLines)
{
    TString<wchar_t> out = ToQP(text);
    if (nextLines <= 3)
        return out;
    // A first line shorter than 2 would need a break before the first
    // character.
    if (firstLine < 2)
        firstLine = 2;
    // One place is kept for the closing "=": a limit of 5 puts the first break after 4 characters.
    size_t position = firstLine - 1;
    while (position < out.size()) {
        // Moves a break that would split an escape to just before it. With "ab=3Dcd" and a limit
        // of 5, position 4 falls inside "=3D" and drops back to 2, giving "ab=" and then "=3Dcd".
        if (position >= 1 && out[position - 1] == L'=')
            position -= 1;
        else if (position >= 2 && out[position - 2] == L'=')
            position -= 2;
        out.insert(position, L"=\r\n");
        // Skips the 3 inserted characters and nextLines - 1 of text. As nextLines is at least 4
        // here, stepping back by up to 2 still leaves text on each later line, so the loop
        // advances.
        position += nextLines + 2;
    }
    return out;
}

TString<wchar_t> QP::ToUNICODE(const TString<wchar_t>& text)
{
    const TString<char> bytes = UTF8::ToUTF8(text);
    TString<char> out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // An "=" with fewer than two bytes after it fails this test and is copied as it stands.
        if (c == '=' && i + 2 < n) {
            const int hi = HexDigitValue(static_cast<unsigned char>(bytes[i + 1]));
            const int lo = HexDigitValue(static_cast<unsigned char>(bytes[i + 2]));
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
            }
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return UTF8::ToUNICODE(out);
}

} // namespace Toolkit
