// One pass of the header reader over arbitrary bytes, as the seeded-edit
// test and the libFuzzer target run it: the bytes cut into lines at each
// line feed (as the transfer hands them over), then every field looked up.
// False when a result breaks the reader's promises; a read past the input
// shows under AddressSanitizer.
#pragma once

#include "webclient/internal/HeaderReader.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace kxtest {

inline bool FuzzHeadersOnce(const char* data, size_t size)
{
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
            }
            start = end;
        }
    }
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
