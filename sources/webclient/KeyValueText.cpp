#include "webclient/KeyValueText.h"

#include "toolkit/core/UTF8.h"
#include "toolkit/system/PrivateFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace WebClient {

namespace {

// UTF-16 code units to wide text; an unpaired surrogate makes the text
// invalid (empty).
bool FromUtf16(const char* data, size_t size, bool bigEndian, std::wstring& out)
{
    out.clear();
    for (size_t i = 0; i + 1 < size; i += 2) {
        const unsigned char a = static_cast<unsigned char>(data[i]);
        const unsigned char b = static_cast<unsigned char>(data[i + 1]);
        unsigned int unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= size)
                return false;
            const unsigned char c = static_cast<unsigned char>(data[i + 2]);
            const unsigned char d = static_cast<unsigned char>(data[i + 3]);
            const unsigned int low = bigEndian ? (c << 8 | d) : (d << 8 | c);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        out.push_back(static_cast<wchar_t>(unit));
    }
    return true;
}

void AddLine(const std::wstring& line, KeyValueMap& pairs)
{
    const size_t hash = line.find(L'#');
    if (hash == std::wstring::npos || hash == 0 || hash + 1 >= line.size())
        return;
    std::wstring key = line.substr(0, hash);
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    pairs.insert(std::make_pair(TString<wchar_t>(key.c_str()), TString<wchar_t>(line.substr(hash + 1).c_str())));
}

void SplitLines(const std::wstring& text, KeyValueMap& pairs)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        AddLine(text.substr(start, end - start), pairs);
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n')
            ++end;
        start = end + 1;
    }
}

} // namespace

KeyValueMap ParseKeyValueText(const char* data, size_t size)
{
    KeyValueMap pairs;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) {
        // A wide file: lines are cut after decoding, so a NUL byte of a code
        // unit never ends a line.
        std::wstring text;
        if (FromUtf16(data + 2, size - 2, u[0] == 0xFE, text)) {
            // A NUL code unit ends nothing but stays out of the values.
            for (wchar_t& c : text)
                if (c == 0)
                    c = L'\n';
            SplitLines(text, pairs);
        }
        return pairs;
    }
    size_t offset = size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF ? 3 : 0;
    // UTF-8 line by line: an invalid line is skipped alone.
    while (offset < size) {
        size_t end = offset;
        while (end < size && data[end] != '\n' && data[end] != '\r' && data[end] != '\0')
            ++end;
        if (end > offset) {
            const std::string line(data + offset, end - offset);
            const TString<wchar_t> wide = Toolkit::UTF8::ToUNICODE(TString<char>(line.c_str()));
            AddLine(std::wstring(wide.c_str(), wide.size()), pairs);
        }
        if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        offset = end + 1;
    }
    return pairs;
}

bool ReadKeyValueFile(const TString<wchar_t>& path, KeyValueMap& pairs, size_t limit)
{
    pairs.clear();
    const int fd = Toolkit::PrivateFolder::Open(path, O_RDONLY);
    if (fd < 0)
        return false;
    std::vector<char> bytes;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > limit) {
            ok = false;
            break;
        }
    }
    close(fd);
    if (!ok)
        return false;
    pairs = ParseKeyValueText(bytes.data(), bytes.size());
    return !pairs.empty();
}

} // namespace WebClient
