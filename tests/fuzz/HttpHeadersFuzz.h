// One pass of the header reader over arbitrary bytes, as the seeded-edit
// test and the libFuzzer target run it: the bytes cut into lines at each
// line feed (as the transfer hands them over), then every field looked up;
// a "Content-Range:" line's value (any case, as the file transfer picks it
// out, its line end kept) and the reader's Content-Range field read as a
// resumed transfer reads them. False when a result breaks the readers'
// promises; a read past the input shows under AddressSanitizer.
#pragma once

#include "webclient/internal/ContentRange.h"
#include "webclient/internal/HeaderReader.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace kxtest {

// Up to 19 decimal digits from `at` (within 64 bits whatever they are).
inline bool TakeNumber(const std::string& text, size_t& at, unsigned long long& value)
{
    const size_t begin = at;
    value = 0;
    while (at < text.size() && at - begin < 19 && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + static_cast<unsigned long long>(text[at++] - '0');
    return at > begin && (at == text.size() || text[at] < '0' || text[at] > '9');
}

// The plain form a server sends: blanks, "bytes <first>-<last>/<total>",
// then at most a line end; false for any other text.
inline bool PlainContentRange(const std::string& value, unsigned long long& first, unsigned long long& last,
                              unsigned long long& total)
{
    size_t at = value.find_first_not_of(" \t");
    if (at == std::string::npos || value.compare(at, 6, "bytes ") != 0)
        return false;
    at += 6;
    if (!TakeNumber(value, at, first) || at >= value.size() || value[at++] != '-' ||
        !TakeNumber(value, at, last) || at >= value.size() || value[at++] != '/' || !TakeNumber(value, at, total))
        return false;
    const std::string end = value.substr(at);
    return end.empty() || end == "\n" || end == "\r\n";
}

// A value taken means a byte range inside the file; the plain form of a
// range inside the file is always taken, with its numbers.
inline bool CheckContentRange(const std::string& value)
{
    unsigned long long first = 0, total = 0;
    const bool taken = WebClient::detail::ParseContentRange(value, first, total);
    if (taken && first >= total)
        return false;
    unsigned long long plainFirst = 0, plainLast = 0, plainTotal = 0;
    if (PlainContentRange(value, plainFirst, plainLast, plainTotal) && plainFirst <= plainLast &&
        plainLast < plainTotal)
        return taken && first == plainFirst && total == plainTotal;
    return true;
}

inline bool FuzzHeadersOnce(const char* data, size_t size)
{
    static const char c_ContentRange[] = "content-range:";
    WebClient::detail::HeaderReader reader;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            const size_t end = i < size ? i + 1 : i;
            if (end > start) {
                // A copy of exactly the line, so a read past it is seen.
                std::unique_ptr<char[]> line(new char[end - start]);
                std::memcpy(line.get(), data + start, end - start);
                reader.Line(line.get(), end - start);
                const size_t length = end - start;
                if (length > sizeof c_ContentRange - 1 &&
                    strncasecmp(line.get(), c_ContentRange, sizeof c_ContentRange - 1) == 0 &&
                    !CheckContentRange(std::string(line.get() + sizeof c_ContentRange - 1,
                                                   length - (sizeof c_ContentRange - 1))))
                    return false;
            }
            start = end;
        }
    }
    if (!CheckContentRange(reader.GetValue("Content-Range").c_str()))
        return false;
    if (reader.GetStatus() < 0 || reader.GetStatus() > 999)
        return false;
    size_t bytes = 0;
    for (const auto& field : reader.GetFields()) {
        if (field.first.empty() || field.first.find_first_of(": \t\r\n") != TString<char>::npos)
            return false;
        if (reader.GetValue(field.first).size() > WebClient::detail::HeaderReader::c_uMaxHeaderBytes)
            return false;
        bytes += field.first.size() + field.second.size();
    }
    return bytes <= WebClient::detail::HeaderReader::c_uMaxHeaderBytes && !(reader.Overflowed() && bytes > 0);
}

} // namespace kxtest
