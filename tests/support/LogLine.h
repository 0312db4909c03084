// Splits a log line into its columns:
//   <severity> <time> : <line> : <function> : <message>
// (the message may itself hold " : "). For tests that check what a
// statement wrote.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kxtest {

struct LogLine
{
    std::wstring severity, time, line, function, message;
};

// False when `text` (without its line feed) does not have the layout.
inline bool ParseLogLine(const std::wstring& text, LogLine& out)
{
    const std::wstring sep = L" : ";
    const size_t blank = text.find(L' ');
    if (blank == std::wstring::npos)
        return false;
    const size_t a = text.find(sep, blank);
    if (a == std::wstring::npos)
        return false;
    const size_t b = text.find(sep, a + sep.size());
    if (b == std::wstring::npos)
        return false;
    const size_t c = text.find(sep, b + sep.size());
    if (c == std::wstring::npos)
        return false;
    out.severity = text.substr(0, blank);
    out.time = text.substr(blank + 1, a - blank - 1);
    out.line = text.substr(a + sep.size(), b - a - sep.size());
    out.function = text.substr(b + sep.size(), c - b - sep.size());
    out.message = text.substr(c + sep.size());
    return !out.severity.empty();
}

// HH:MM:SS.mmm with hours 00-23.
inline bool IsClockTime(const std::wstring& t)
{
    if (t.size() != 12 || t[2] != L':' || t[5] != L':' || t[8] != L'.')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (t[i] < L'0' || t[i] > L'9')
            return false;
    const int h = (t[0] - L'0') * 10 + (t[1] - L'0');
    return h < 24 && t[3] < L'6' && t[6] < L'6';
}

inline bool IsDecimal(const std::wstring& s)
{
    if (s.empty())
        return false;
    for (wchar_t ch : s)
        if (ch < L'0' || ch > L'9')
            return false;
    return true;
}

// The lines of a program's log `log`, from byte `from` on, written by a log
// statement at one of `severities` (L"0" error, L"1" warning, ...). Lines a
// statement did not write (a child's output, a wrapped message) are left
// out. The columns read are ASCII, so the bytes are widened as they are.
inline std::vector<std::string> LoggedAt(const std::string& log, size_t from,
                                         std::initializer_list<const wchar_t*> severities)
{
    std::vector<std::string> found;
    while (from < log.size()) {
        size_t end = log.find('\n', from);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(from, end - from);
        from = end + 1;
        LogLine parsed;
        if (!ParseLogLine(std::wstring(line.begin(), line.end()), parsed) || !IsClockTime(parsed.time))
            continue;
        for (const wchar_t* severity : severities)
            if (parsed.severity == severity) {
                found.push_back(line);
                break;
            }
    }
    return found;
}

} // namespace kxtest
