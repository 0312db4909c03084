// Bounded reading of one zip entry of an appearance pack.
#pragma once

#include "toolkit/data/ArchiveZip.h"

#include <vector>

namespace UIKit {
namespace internal {

// Reads the whole entry into `bytes`. False, with `bytes` empty, when the
// entry declares or turns out to hold more than the pack's bound (logged),
// or cannot be read.
bool ReadZipEntry(Toolkit::ArchiveZip& zip, Toolkit::ArchiveZip::EntryPtr entry, std::vector<unsigned char>& bytes);

// True when the entry declares no more than the pack's bound; logged
// otherwise.
bool ZipEntryWithinBound(const Toolkit::ArchiveZip::EntryPtr& entry);

} // namespace internal
} // namespace UIKit
