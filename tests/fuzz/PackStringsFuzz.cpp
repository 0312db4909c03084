// Target pack_strings: an appearance pack's string files. The input is one
// file, cut into lines as the appearance reads a pack's entry or file, in
// pieces of any size, then each line read as a string definition
// (KEY "text", "\n" in the text a line feed).
// Properties: the lines are the same whatever the pieces (all at once,
// byte by byte, in pieces whose sizes the input's bytes give); none is
// longer than the line bound; a reader that stops after some lines has
// seen exactly the first of them; a definition line puts into the string
// table the key and text that the definition's pattern,
//   ([A-Za-z0-9_]*)[ \t\r\n\v\f]*"(.*)"
// matched at its first match, finds.
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/PackEntry.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

typedef std::vector<TString<wchar_t>> Lines;

// The lines of `data` fed in pieces of the sizes `piece` gives (0: all at
// once); the reader stops after `most` lines.
Lines Read(const uint8_t* data, size_t size, const std::function<size_t(size_t)>& piece, size_t most)
{
    Lines lines;
    UIKit::internal::TextLines reader(L"fuzz", [&](const TString<wchar_t>& line) {
        lines.push_back(line);
        return lines.size() < most;
    });
    size_t at = 0;
    bool more = true;
    for (size_t n = 0; at < size && more; ++n) {
        const size_t length = std::min(size - at, piece(n) == 0 ? size : piece(n));
        more = reader.Feed(data + at, length);
        at += length;
    }
    if (more)
        reader.Finish();
    return lines;
}

void CheckDefinition(UIKit::Appearance& appearance, const TString<wchar_t>& line)
{
    appearance.ParseStringsDefinitions(line);
    // The pattern's own reading, on lines short enough for std::regex.
    if (line.size() > 200)
        return;
    // "." of std::regex stops at U+2028 and U+2029, the pattern's does not.
    static const std::wregex c_definition(L"([A-Za-z0-9_]*)[ \\t\\r\\n\\v\\f]*\"([\\s\\S]*)\"");
    std::wsmatch match;
    const std::wstring text(line);
    if (!std::regex_search(text, match, c_definition) || match[1].length() == 0)
        return;
    const TString<char> key = Toolkit::UTF8::ToUTF8(match[1].str());
    KX_FUZZ_CHECK(appearance.IsStrExist(key));
    std::wstring expected = match[2].str();
    for (size_t at = expected.find(L"\\n"); at != std::wstring::npos; at = expected.find(L"\\n", at + 1))
        expected.replace(at, 2, L"\n");
    KX_FUZZ_CHECK(appearance.GetStr(key) == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::StartWx();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t all = static_cast<size_t>(-1);
    const Lines whole = Read(data, size, [](size_t) { return 0; }, all);
    KX_FUZZ_CHECK(Read(data, size, [](size_t) { return 1; }, all) == whole);
    KX_FUZZ_CHECK(Read(data, size, [&](size_t n) { return size ? 1 + data[n % size] % 7 : 1; }, all) == whole);
    const size_t most = size ? data[0] % 4 : 0;
    if (most > 0) {
        const Lines first = Read(data, size, [](size_t) { return 3; }, most);
        KX_FUZZ_CHECK(first.size() == std::min(most, whole.size()));
        KX_FUZZ_CHECK(std::equal(first.begin(), first.end(), whole.begin()));
    }
    UIKit::Appearance appearance;
    for (const TString<wchar_t>& line : whole) {
        KX_FUZZ_CHECK(line.size() <= UIKit::internal::TextLines::c_uMaxLineBytes);
        CheckDefinition(appearance, line);
    }
    return 0;
}
