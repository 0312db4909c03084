// Target ini_files: the toolkit's INI reader on any file. The input is the
// file. Property: the sections and values it answers are the ones a plain
// reading of the file's lines (as the text file gives them) finds:
// "[section]" lines (first and last character), ";" comments in the first
// column, "key = value" split at the first "=" with blanks and tabs around
// both dropped, the first of a repeated key kept, pairs before the first
// section ignored; numbers and flags read from any value without harm.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/IniFile.h"
#include "toolkit/data/TextFile.h"

#include <cstdint>
#include <map>
#include <string>

namespace {

typedef std::map<std::wstring, std::map<std::wstring, std::wstring>> Sections;

std::wstring Strip(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

Sections ReadByHand(const TString<wchar_t>& path)
{
    Sections sections;
    Toolkit::TextFile file;
    if (!file.Open(path))
        return sections;
    std::map<std::wstring, std::wstring>* current = nullptr;
    for (TString<wchar_t> line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            current = &sections[line.substr(1, line.size() - 2)];
        } else if (current && !line.empty() && line[0] != L';' && line.find(L'=') != std::wstring::npos) {
            const size_t eq = line.find(L'=');
            current->emplace(Strip(line.substr(0, eq)), Strip(line.substr(eq + 1)));
        }
    }
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The text file reads through wxWidgets.
    kxfuzz::StartWx();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kxfuzz::InputFile file(".ini");
    const TString<wchar_t> path =
        Toolkit::UTF8::ToUNICODE(file.Write(std::string(reinterpret_cast<const char*>(data), size)));
    const Toolkit::IniFile ini(path);
    const Sections expected = ReadByHand(path);
    for (const auto& section : expected) {
        KX_FUZZ_CHECK(ini.HasSection(section.first));
        std::vector<TString<wchar_t>> keys;
        ini.GetKeyList(section.first, keys);
        KX_FUZZ_CHECK(keys.size() == section.second.size());
        for (const auto& pair : section.second) {
            KX_FUZZ_CHECK(ini.HasValue(section.first, pair.first));
            KX_FUZZ_CHECK(ini.GetValue(section.first, pair.first, L"") == pair.second);
            ini.GetUint32(section.first, pair.first, 7);
            ini.GetInt32(section.first, pair.first, -7);
            ini.GetBool(section.first, pair.first, true);
        }
    }
    return 0;
}
