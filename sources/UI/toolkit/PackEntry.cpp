#include "UI/toolkit/PackEntry.h"

#include "UI/toolkit/Appearance.h"
#include "toolkit/core/ILogger.h"

#include <wx/log.h>

namespace UIKit {
namespace internal {

bool ZipEntryWithinBound(const Toolkit::ArchiveZip::EntryPtr& entry)
{
    if (entry.IsNull())
        return false;
    const wxFileOffset declared = entry->GetSize();
    if (declared > 0 && static_cast<unsigned long long>(declared) > Appearance::c_uMaxEntrySize) {
        KX_LOG_ERROR("Refusing pack entry larger than " << Appearance::c_uMaxEntrySize
                                                        << " bytes : " << TString<wchar_t>(entry->GetName().wc_str()));
        return false;
    }
    return true;
}

bool ReadZipEntry(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!ZipEntryWithinBound(entry))
        return false;
    Toolkit::smart_ptr<Toolkit::ZipInputStream, Toolkit::smart_ptr_policy> stream = zip.GetZipInputStream(entry);
    if (stream.IsNull() || !stream->GetZipStream())
        return false;
    wxLogNull quiet;
    wxZipInputStream* input = stream->GetZipStream();
    // The declared size may lie: the bound holds for what is inflated.
    unsigned char buffer[65536];
    for (;;) {
        input->Read(buffer, sizeof buffer);
        const size_t n = input->LastRead();
        if (n == 0)
            break;
        if (bytes.size() + n > Appearance::c_uMaxEntrySize) {
            KX_LOG_ERROR("Refusing pack entry expanding past " << Appearance::c_uMaxEntrySize
                                                               << " bytes : " << TString<wchar_t>(entry->GetName().wc_str()));
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (input->GetLastError() == wxSTREAM_READ_ERROR) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace internal
} // namespace UIKit
