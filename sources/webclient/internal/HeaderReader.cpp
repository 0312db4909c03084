#include "webclient/internal/HeaderReader.h"

namespace WebClient {
namespace detail {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A field name: visible characters but ":" (a token, loosely).
bool IsValidName(const TString<char>& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

TString<char> TrimBlanks(const char* begin, const char* end)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    return TString<char>(std::string(begin, end));
}

} // namespace

bool HeaderReader::SameName(const TString<char>& a, const TString<char>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool HeaderReader::ReadStatusLine(const TString<char>& line, int& status)
{
    // "HTTP/" version " " three digits, then a blank or the end.
    if (line.compare(0, 5, "HTTP/") != 0)
        return false;
    size_t at = line.find(' ', 5);
    if (at == TString<char>::npos || at + 4 > line.size())
        return false;
    ++at;
    if (!IsDigit(line[at]) || !IsDigit(line[at + 1]) || !IsDigit(line[at + 2]))
        return false;
    if (at + 3 < line.size() && !IsBlank(line[at + 3]))
        return false;
    status = (line[at] - '0') * 100 + (line[at + 1] - '0') * 10 + (line[at + 2] - '0');
    return true;
}

bool HeaderReader::Line(const char* data, size_t size)
{
    if (m_bOverflowed)
        return false;
    m_uBytes += size;
    if (m_uBytes > c_uMaxHeaderBytes) {
        m_bOverflowed = true;
        m_Fields.clear();
        return false;
    }
    const char* end = data + size;
    while (end > data && (end[-1] == '\n' || end[-1] == '\r'))
        --end;
    if (end == data)
        return true;   // the end of a block

    const TString<char> line(std::string(data, end));
    int status = 0;
    if (ReadStatusLine(line, status)) {
        m_iStatus = status;
        m_Fields.clear();
        return true;
    }
    if (IsBlank(*data)) {
        if (!m_Fields.empty()) {
            const TString<char> more = TrimBlanks(data, end);
            if (!more.empty()) {
                TString<char>& value = m_Fields.back().second;
                if (!value.empty())
                    value += ' ';
                value += more;
            }
        }
        return true;
    }
    const char* colon = data;
    while (colon < end && *colon != ':')
        ++colon;
    if (colon == end)
        return true;
    const TString<char> name(std::string(data, colon));
    if (!IsValidName(name))
        return true;
    m_Fields.emplace_back(name, TrimBlanks(colon + 1, end));
    return true;
}

TString<char> HeaderReader::GetValue(const TString<char>& name) const
{
    for (const auto& field : m_Fields)
        if (SameName(field.first, name))
            return field.second;
    return TString<char>();
}

} // namespace detail
} // namespace WebClient
