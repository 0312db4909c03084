// Splits a log line into its columns:
//   <severity> <time> : <line> : <function> : <message>
// (the message may itself hold " : "). For tests that check what a
// statement wrote.
#pragma once

#include <string>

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

} // namespace kxtest
