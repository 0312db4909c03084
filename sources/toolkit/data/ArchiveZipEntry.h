// Toolkit::ArchiveZipEntry: one entry of a zip archive as the zip reader
// reported it (a copy of wxZipEntry); callers use wxZipEntry's accessors
// (GetName, IsDir, GetSize, GetDateTime ...). Held through smart_ptr.
#pragma once

#include "toolkit/core/Export.h"

#include <wx/zipstrm.h>

namespace Toolkit {

class KX_EXPORT ArchiveZipEntry : public wxZipEntry
{
public:
    explicit ArchiveZipEntry(const wxZipEntry& entry) : wxZipEntry(entry) {}
    virtual ~ArchiveZipEntry() {}
};

} // namespace Toolkit
