// Target common_description: the common description file that names the
// UI plug-ins to load. The input is the file, read with no bundle selector
// and with the selectors "lite" and "x".
// Properties: every name listed is a plain library file name (never a
// path, a wildcard or ".."), and stands in the file.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/TextFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::StartWx();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kxfuzz::InputFile file(".cdf");
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TString<wchar_t> path = Toolkit::UTF8::ToUNICODE(file.Write(input));
    // The file's text as the INI reader sees it (its own decoding).
    TString<wchar_t> text;
    Toolkit::TextFile lines;
    if (lines.Open(path))
        for (TString<wchar_t> line = lines.GetFirstLine(); !lines.Eof(); line = lines.GetNextLine())
            text += line + L"\n";
    for (const wchar_t* selector : {L"", L"lite", L"x"}) {
        UIKit::ConfDataFile description;
        description.LoadFromFile(path);
        for (const TString<wchar_t>& name : description.GetGipFilterList(selector)) {
            KX_FUZZ_CHECK(UIKit::ConfDataFile::IsPlainLibraryName(name));
            KX_FUZZ_CHECK(name.find_first_of(L"/\\*?") == TString<wchar_t>::npos && name != L"..");
            KX_FUZZ_CHECK(text.find(name) != TString<wchar_t>::npos);
        }
    }
    return 0;
}
