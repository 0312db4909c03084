// MountTable: the reading of the kernel's mount table as
// /proc/self/mountinfo gives it, one line a mount:
//
//   36 35 8:17 / /media/user/FOTA rw,nosuid shared:1 - vfat /dev/sdb1 rw
//   (id, parent id, major:minor, root, mount point, options, optional
//   fields up to "-", then the file system, the source, its options)
//
// Octal escapes of the mount point (\040 for a space, \011, \012, \134)
// are decoded. Lines that do not have this shape (a number past 32 bits
// among them) are skipped. Pure: text in, entries out; any thread.
#pragma once

#include "toolkit/core/Export.h"

#include <string>
#include <vector>

namespace Detection {

struct KX_EXPORT MountEntry
{
    unsigned int major = 0;
    unsigned int minor = 0;
    std::string mountPoint;
    std::string fileSystem;
    std::string source;
};

KX_EXPORT std::vector<MountEntry> ParseMountInfo(const std::string& text);

} // namespace Detection
