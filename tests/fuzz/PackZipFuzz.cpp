// Target pack_zip: an appearance pack as a zip archive ("*.ar"). The input
// is the archive file; its entries are listed, each read whole as the
// appearance reads graphics and descriptions, read as string lines, and
// written out as an extraction would.
// Properties: the list has as many entries as it says, or the archive is
// refused (-1); an entry declaring more than the pack's bound is refused
// before a byte is inflated; what is read of an entry never passes the
// bound, and a refused entry gives no bytes; no string line passes the
// line bound; an entry whose name leaves the target folder is never
// written, and what is written never passes the size the entry declares.
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/PackEntry.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/ArchiveZip.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The size of the file at `path`; 0 when there is none.
unsigned long long FileSize(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_size) : 0;
}

void CheckEntry(Toolkit::ArchiveZip& zip, const TString<wchar_t>& name, const Toolkit::ArchiveZip::EntryPtr& entry,
                const kxfuzz::InputFile& out)
{
    const long long declared = entry->GetSize();
    const bool within = UIKit::internal::ZipEntryWithinBound(entry);
    KX_FUZZ_CHECK(within == (declared <= 0 || static_cast<unsigned long long>(declared) <=
                                                  UIKit::Appearance::c_uMaxEntrySize));

    std::vector<unsigned char> bytes(1, 0);
    if (UIKit::internal::ReadZipEntry(zip, entry, bytes))
        KX_FUZZ_CHECK(within && bytes.size() <= UIKit::Appearance::c_uMaxEntrySize);
    else
        KX_FUZZ_CHECK(bytes.empty());

    UIKit::internal::TextLines lines(name, [](const TString<wchar_t>& line) {
        KX_FUZZ_CHECK(line.size() <= UIKit::internal::TextLines::c_uMaxLineBytes);
        return true;
    });
    UIKit::internal::ReadZipEntryLines(zip, entry, lines);

    std::remove(out.Path().c_str());
    TString<wchar_t> path = Toolkit::UTF8::ToUNICODE(out.Path());
    const bool written = zip.UnZip(entry, path);
    if (!Toolkit::ArchiveZip::IsSafeEntryName(name))
        KX_FUZZ_CHECK(!written);
    if (declared >= 0)
        KX_FUZZ_CHECK(FileSize(out.Path()) <= static_cast<unsigned long long>(declared));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::StartWx();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kxfuzz::InputFile archive(".ar");
    static const kxfuzz::InputFile out("-entry");
    const TString<wchar_t> path =
        Toolkit::UTF8::ToUNICODE(archive.Write(std::string(reinterpret_cast<const char*>(data), size)));
    Toolkit::ArchiveZip zip;
    zip.Open(path, true);
    Toolkit::ArchiveZip::EntryList entries;
    const int count = zip.EntriesList(entries, L"", Toolkit::ArchiveEntriesFlags::FilesAndFolders);
    KX_FUZZ_CHECK(count == -1 || count == static_cast<int>(entries.size()));
    Toolkit::ArchiveZip::EntryList strings;
    zip.EntriesList(strings, L"strings.*", Toolkit::ArchiveEntriesFlags::Files);
    size_t checked = 0;
    for (const auto& entry : entries) {
        if (entry.second->IsDir() || ++checked > 16)
            continue;
        CheckEntry(zip, entry.first, entry.second, out);
    }
    zip.Close();
    return 0;
}
