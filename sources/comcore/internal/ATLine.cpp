#include "comcore/internal/ATLine.h"

#include "toolkit/core/Hex.h"

#include <cctype>
#include <string>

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

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

void DropRepeatedLeadingLineEnd(TString<char>& line)
{
    if (line.size() == 2 && IsLineEnd(line[0]) && IsLineEnd(line[1]))
        line.erase(0, 1);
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

bool IsInsideQuotes(const TString<char>& text, size_t pos)
{
    bool inside = false;
    for (size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '"')
            inside = !inside;
    return inside;
}

namespace {

// Verbs whose parameters from the given field on are secrets, or private:
// a contact's number and name, a message's address. With `quotedOnly` only
// quoted fields are: the address of a text-mode send, not the length of a
// PDU-mode one.
struct SecretVerb
{
    const char* verb;
    unsigned int firstSecretField;
    bool quotedOnly;
};

const SecretVerb c_SecretVerbs[] = {
    {"+CPIN=", 0, false},     // <pin> or <puk>,<new pin>
    {"+CPIN2=", 0, false},    // <pin2> or <puk2>,<new pin2>
    {"^CPIN=", 0, false},     // <puk>,<new pin>
    {"+CPWD=", 1, false},     // <fac>,<old>,<new>
    {"+CLCK=", 2, false},     // <fac>,<mode>,<passwd>
    {"+CGAUTH=", 2, false},   // <cid>,<auth>,<user>,<password>
    {"$QCPDPP=", 2, false},   // <cid>,<auth>,<password>,<user>
    {"^AUTHDATA=", 2, false}, // <cid>,<auth>,<plmn>,<password>,<user>
    {"*EIAAUW=", 2, false},   // <account>,<bearer>,<user>,<password>
    {"+CPBW=", 1, false},     // <index>,<number>,<type>,<text>[,<group>,<adnumber>,...]
    {"^CPBW=", 1, false},     // <index>,<number>,<type>,<text>,<coding>
    {"+CMGS=", 0, true},      // "<da>"[,<toda>] (text mode) or <length> (PDU mode)
    {"+CMGW=", 0, true},      // "<oa/da>"[,<tooa/toda>[,<stat>]] or <length>[,<stat>]
    {"+CMSS=", 1, true},      // <index>[,"<da>"[,<toda>]]
};

bool StartsWithNoCase(const TString<char>& text, size_t pos, const char* what)
{
    for (size_t i = 0; what[i] != '\0'; ++i, ++pos)
        if (pos >= text.size() || std::toupper(static_cast<unsigned char>(text[pos])) != what[i])
            return false;
    return true;
}

// A field still holding only its placeholder ("{pin}" or "\"{pin}\""),
// none of it filled in, carries no secret yet.
bool IsUnfilledPlaceholder(const TString<char>& text, size_t begin, size_t end, const std::vector<bool>& filled)
{
    for (size_t i = begin; i < end && i < filled.size(); ++i)
        if (filled[i])
            return false;
    if (end - begin >= 2 && text[begin] == '"' && text[end - 1] == '"') {
        ++begin;
        --end;
    }
    return end - begin >= 2 && text[begin] == '{' && text[end - 1] == '}' &&
           text.find_first_of("{}", begin + 1) == end - 1;
}

} // namespace

TString<char> MaskSecretFields(const TString<char>& text, const char* mask, bool& found,
                               const std::vector<bool>& filled)
{
    found = false;
    TString<char> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const SecretVerb* hit = nullptr;
        for (const SecretVerb& v : c_SecretVerbs)
            if (StartsWithNoCase(text, pos, v.verb)) {
                hit = &v;
                break;
            }
        if (hit == nullptr) {
            out.push_back(text[pos++]);
            continue;
        }
        const size_t verbLength = std::char_traits<char>::length(hit->verb);
        out.append(text, pos, verbLength);
        pos += verbLength;
        // Fields up to the end of this command (";" outside quotes).
        unsigned int field = 0;
        while (pos < text.size() && text[pos] != ';') {
            size_t end = pos;
            bool quoted = false;
            while (end < text.size() && (quoted || (text[end] != ',' && text[end] != ';'))) {
                if (text[end] == '"')
                    quoted = !quoted;
                ++end;
            }
            if (field >= hit->firstSecretField && end > pos && (!hit->quotedOnly || text[pos] == '"') &&
                !IsUnfilledPlaceholder(text, pos, end, filled)) {
                found = true;
                const bool inQuotes = text[pos] == '"';
                if (inQuotes)
                    out.push_back('"');
                out.append(mask);
                if (inQuotes)
                    out.push_back('"');
            } else {
                out.append(text, pos, end - pos);
            }
            pos = end;
            if (pos < text.size() && text[pos] == ',') {
                out.push_back(',');
                ++pos;
                ++field;
            }
        }
    }
    return out;
}

TString<char> MaskMessageBody(const TString<char>& text, const char* mask, bool& found,
                              const std::vector<bool>& filled)
{
    found = false;
    const size_t pos = text.rfind("\\x");
    if (pos == 0 || pos == TString<char>::npos || pos + 4 > text.size())
        return text;
    const int high = Toolkit::HexDigitValue(static_cast<unsigned char>(text[pos + 2]));
    const int low = Toolkit::HexDigitValue(static_cast<unsigned char>(text[pos + 3]));
    const int byte = high * 16 + low;
    if (high < 0 || low < 0 || (byte != c_CtrlZ && byte != c_Esc) || IsUnfilledPlaceholder(text, 0, pos, filled))
        return text;
    found = true;
    return TString<char>(mask) + TString<char>(text.substr(pos));
}

bool IsEchoLine(const TString<char>& text, const TString<char>& wire, const TString<char>& line)
{
    return line.empty() || line == text || line == wire ||
           (!wire.empty() && line == TString<char>(wire.substr(0, wire.size() - 1)));
}

bool ClosesTextEntry(const TString<char>& wire)
{
    return !wire.empty() && (static_cast<unsigned char>(wire.back()) == c_CtrlZ ||
                             static_cast<unsigned char>(wire.back()) == c_Esc);
}

bool IsNumericFinal(const TString<char>& text)
{
    return text == "0" || text == "4";
}

bool EndsInNumericFinal(const TString<char>& partial)
{
    if (partial.size() < 2 || partial.back() != '\r')
        return false;
    const size_t end = partial.size() - 1;
    const size_t cut = partial.find_last_of("\r\n", end - 1);
    const size_t start = cut == TString<char>::npos ? 0 : cut + 1;
    return IsNumericFinal(TString<char>(partial.substr(start, end - start)));
}

bool ResyncLineSplitter::Add(unsigned char byte, TString<char>& line, bool& numeric)
{
    bool complete = false;
    if (!m_Numeric.empty()) {
        // LF after the CR: a verbose line that reads like a code.
        numeric = byte != '\n';
        line.swap(m_Numeric);
        m_Numeric.clear();
        complete = true;
    }
    if (byte == '\r' || byte == '\n') {
        const bool discarded = m_bDiscarding;
        m_bDiscarding = false;
        if (discarded || m_Line.empty()) {
            m_Line.clear();
            return complete;
        }
        // Only one line can end here: the one before was a numeric code,
        // whose next byte this is, so this line is empty.
        if (byte == '\r' && IsNumericFinal(m_Line)) {
            m_Numeric.swap(m_Line);
            m_Line.clear();
            return complete;
        }
        line.swap(m_Line);
        m_Line.clear();
        numeric = false;
        return true;
    }
    if (m_bDiscarding)
        return complete;
    m_Line.push_back(static_cast<char>(byte));
    if (m_Line.size() > c_MaxReplyLineLength) {
        m_bDiscarding = true;
        m_Line.clear();
    }
    return complete;
}

bool ResyncLineSplitter::Quiet(TString<char>& line, bool& numeric)
{
    if (m_Numeric.empty())
        return false;
    line.swap(m_Numeric);
    m_Numeric.clear();
    numeric = true;
    return true;
}

bool IsUnsolicitedDuringCommand(const TString<char>& token, const TString<char>& commandToken, bool always)
{
    return always || token.compare(0, commandToken.size(), commandToken) != 0;
}

bool ReplyLineCounter::Add(const TString<char>& line)
{
    if (!line.empty() || m_bLastEmpty)
        ++m_Count;
    m_bLastEmpty = line.empty();
    return m_Count <= c_MaxReplyLines;
}

ReplyLineStep AfterReplyLine(bool waitFinalReply, bool keepReading, bool finalLine)
{
    if (waitFinalReply && finalLine)
        return ReplyLineStep::End;
    return keepReading || waitFinalReply ? ReplyLineStep::Add : ReplyLineStep::AddAndEnd;
}

} // namespace detail
} // namespace ComCore
