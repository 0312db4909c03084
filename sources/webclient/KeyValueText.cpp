#include "webclient/KeyValueText.h"

#include "toolkit/core/ILogger.h"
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

// C0 controls but the tab (a blank like the space), DEL and the C1
// controls: no value of a descriptor holds one, and a NUL would cut the
// text where a reader stops.
bool IsControl(unsigned int c)
{
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

bool HoldsControl(const std::wstring& line)
{
    for (wchar_t c : line)
        if (IsControl(static_cast<unsigned int>(c)))
            return true;
    return false;
}

// Undecoded UTF-8: only bytes below 0x80 are characters of their own.
bool HoldsControlByte(const std::string& line)
{
    for (unsigned char c : line)
        if (c < 0x80 && IsControl(c))
            return true;
    return false;
}

void LogControl(size_t number)
{
    KX_LOG_WARNING("Text descriptor line " << static_cast<unsigned long long>(number)
                                           << " skipped: it holds a control character");
}

void AddLine(const std::wstring& line, size_t number, KeyValueMap& pairs)
{
    if (HoldsControl(line)) {
        LogControl(number);
        return;
    }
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
    for (size_t number = 1; start < text.size(); ++number) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        AddLine(text.substr(start, end - start), number, pairs);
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
        // unit never ends a line (a NUL code unit refuses its line).
        std::wstring text;
        if (FromUtf16(data + 2, size - 2, u[0] == 0xFE, text))
            SplitLines(text, pairs);
        return pairs;
    }
    size_t offset = size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF ? 3 : 0;
    // UTF-8 line by line: an invalid line is skipped alone. Only LF and CR
    // end a line; other control bytes refuse theirs before decoding, which
    // would stop at a NUL.
    for (size_t number = 1; offset < size; ++number) {
        size_t end = offset;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end > offset) {
            const std::string line(data + offset, end - offset);
            if (HoldsControlByte(line)) {
                LogControl(number);
            } else {
                const TString<wchar_t> wide = Toolkit::UTF8::ToUNICODE(TString<char>(line.c_str()));
                AddLine(std::wstring(wide.c_str(), wide.size()), number, pairs);
            }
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
