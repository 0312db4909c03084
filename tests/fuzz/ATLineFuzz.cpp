// Target at_line: the AT engine's line helpers on any line a modem sends
// and any command text. The input is a line, then after its first NUL a
// second text (a command, a terminator). Properties: a token is a piece of
// its line; trimming leaves no CR or LF at either end, is what stripping
// by hand gives, and changes nothing the second time; a line built byte by
// byte, as the engine reads it, keeps at most one line end before its text
// and trims to the same line; the prompt is the line without its leading
// line ends and nothing else; the wire text is the text and CR, or the
// text up to its last "\x" and one byte; a value found safe holds no
// control character, quote or backslash; a line equal to the command or
// empty is its echo; quotes are counted as a plain count would.
#include "comcore/internal/ATLine.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>

using namespace ComCore::detail;

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

std::string StripByHand(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsLineEnd(text[begin]))
        ++begin;
    while (end > begin && IsLineEnd(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string StripFromStart(const std::string& text)
{
    size_t begin = 0;
    while (begin < text.size() && IsLineEnd(text[begin]))
        ++begin;
    return text.substr(begin);
}

void CheckTrim(const TString<char>& line)
{
    TString<char> trimmed(line);
    TrimLineEnds(trimmed);
    KX_FUZZ_CHECK(trimmed == StripByHand(line));
    TString<char> again(trimmed);
    TrimLineEnds(again);
    KX_FUZZ_CHECK(again == trimmed);
}

void CheckLineBuiltByteByByte(const TString<char>& bytes)
{
    TString<char> line;
    for (char c : bytes) {
        line.push_back(c);
        DropRepeatedLeadingLineEnd(line);
        KX_FUZZ_CHECK(!(line.size() >= 2 && IsLineEnd(line[0]) && IsLineEnd(line[1])));
    }
    TString<char> built(line), whole(bytes);
    TrimLineEnds(built);
    TrimLineEnds(whole);
    KX_FUZZ_CHECK(built == whole);
}

void CheckWire(const TString<char>& text)
{
    const TString<char> wire = WireText(text);
    if (wire == text + "\r")
        return;
    // The text before its last "\x", then one byte.
    const size_t at = text.rfind("\\x");
    KX_FUZZ_CHECK(at != TString<char>::npos && wire.size() == at + 1 && wire.compare(0, at, text, 0, at) == 0);
}

void CheckSafeValue(const TString<char>& value)
{
    if (!IsSafeParameterValue(value))
        return;
    for (char c : value) {
        const unsigned char b = static_cast<unsigned char>(c);
        KX_FUZZ_CHECK(b >= 0x20 && b != 0x7F && c != '"' && c != '\\');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const TString<char> line(input.substr(0, nul));
    const TString<char> other(nul == std::string::npos ? std::string() : input.substr(nul + 1));

    KX_FUZZ_CHECK(line.find(ExtractToken(line)) != TString<char>::npos);
    CheckTrim(line);
    CheckLineBuiltByteByByte(line);
    KX_FUZZ_CHECK(IsPrompt(line, "> ") == (StripFromStart(line) == "> "));
    CheckWire(line);
    CheckSafeValue(line);

    KX_FUZZ_CHECK(IsEchoLine(other, WireText(other), other));
    KX_FUZZ_CHECK(IsEchoLine(other, WireText(other), ""));
    if (other.size() == 2)
        KX_FUZZ_CHECK(EndsWith(line, other) == (line.size() >= 2 && line.substr(line.size() - 2) == other));
    else
        KX_FUZZ_CHECK(!EndsWith(line, other));
    // Each call counts from the start: a few positions, and the end.
    bool inside = false;
    for (size_t pos = 0; pos <= line.size(); ++pos) {
        if (pos < 64 || pos == line.size())
            KX_FUZZ_CHECK(IsInsideQuotes(line, pos) == inside);
        if (pos < line.size() && line[pos] == '"')
            inside = !inside;
    }
    const TString<char> token = ExtractToken(line);
    const TString<char> commandToken = ExtractToken(other);
    KX_FUZZ_CHECK(IsUnsolicitedDuringCommand(token, commandToken, true));
    KX_FUZZ_CHECK(IsUnsolicitedDuringCommand(token, commandToken, false) ==
                  (token.compare(0, commandToken.size(), commandToken) != 0));
    return 0;
}
