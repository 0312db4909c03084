// Bounded reading of one zip entry of an appearance pack.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/ArchiveZip.h"

#include <vector>

namespace UIKit {
namespace internal {

// Reads the whole entry into `bytes`. False, with `bytes` empty, when the
// entry declares or turns out to hold more than the pack's bound (logged),
// or cannot be read.
KX_EXPORT bool ReadZipEntry(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, std::vector<unsigned char>& bytes);

// True when the entry declares no more than the pack's bound; logged
// otherwise.
KX_EXPORT bool ZipEntryWithinBound(const Toolkit::ArchiveZip::EntryPtr& entry);

} // namespace internal
} // namespace UIKit
