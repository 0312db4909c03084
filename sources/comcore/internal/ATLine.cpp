#include "comcore/internal/ATLine.h"

#include "toolkit/Hex.h"

namespace ComCore {
namespace detail {

TString<char> ExtractToken(const TString<char>& line)
{
    size_t start = line.find_first_of("+^%*_$");
    if (start == TString<char>::npos)
        return line;
    size_t end = line.find_first_of(":?=\r\n", start + 1);
    if (end == TString<char>::npos)
        return TString<char>(line.substr(start + 1));
    return TString<char>(line.substr(start + 1, end - start - 1));
}

bool EndsWith(const TString<char>& line, const TString<char>& terminator)
{
    return terminator.size() == 2 && line.size() >= 2 && line.compare(line.size() - 2, 2, terminator) == 0;
}

bool IsPrompt(const TString<char>& line, const TString<char>& prompt)
{
    if (prompt.size() != 2)
        return false;
    size_t start = line.find_first_not_of("\r\n");
    return start != TString<char>::npos && line.size() - start == 2 && line.compare(start, 2, prompt) == 0;
}

void TrimLineEnds(TString<char>& line)
{
    size_t first = line.find_first_not_of("\r\n");
    if (first == TString<char>::npos) {
        line.clear();
        return;
    }
    size_t last = line.find_last_not_of("\r\n");
    line = TString<char>(line.substr(first, last - first + 1));
}

TString<char> WireText(const TString<char>& text)
{
    size_t pos = text.rfind("\\x");
    if (pos != TString<char>::npos && pos + 4 <= text.size()) {
        int high = Toolkit::HexDigitValue(static_cast<unsigned char>(text[pos + 2]));
        int low = Toolkit::HexDigitValue(static_cast<unsigned char>(text[pos + 3]));
        if (high >= 0 && low >= 0) {
            TString<char> wire(text.substr(0, pos));
            wire.push_back(static_cast<char>(high * 16 + low));
            return wire;
        }
    }
    return text + "\r";
}

bool IsSafeParameterValue(const TString<char>& value)
{
    for (char c : value) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '"' || c == '\\')
            return false;
    }
    return true;
}

} // namespace detail
} // namespace ComCore
