// Target mount_table: the drive detector's reading of the kernel's mount
// table (/proc/self/mountinfo) on any text.
// Properties: nothing escapes the reader (a line it cannot read is
// skipped); the table gives the mounts of its lines read one by one, at
// most one a line; every mount has an absolute mount point and a file
// system of one word; its device numbers are the line's third field.
#include "drivedetector/MountTable.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The third word of the line.
std::string NumbersField(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i < 3 && words >> word; ++i) {
    }
    return word;
}

std::string WithoutLeadingZeros(const std::string& digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<Detection::MountEntry> all = Detection::ParseMountInfo(text);
    size_t at = 0;
    for (const std::string& line : kxfuzz::Lines(data, size)) {
        const std::vector<Detection::MountEntry> entries = Detection::ParseMountInfo(line);
        KX_FUZZ_CHECK(entries.size() <= 1);
        if (entries.empty())
            continue;
        const Detection::MountEntry& entry = entries[0];
        KX_FUZZ_CHECK(at < all.size() && all[at].mountPoint == entry.mountPoint && all[at].major == entry.major &&
                      all[at].minor == entry.minor && all[at].source == entry.source);
        ++at;
        KX_FUZZ_CHECK(!entry.mountPoint.empty() && entry.mountPoint[0] == '/');
        KX_FUZZ_CHECK(!entry.fileSystem.empty() && entry.fileSystem.find_first_of(" \t\n\v\f\r") == std::string::npos);
        const std::string field = NumbersField(line);
        const size_t colon = field.find(':');
        KX_FUZZ_CHECK(colon != std::string::npos);
        KX_FUZZ_CHECK(WithoutLeadingZeros(field.substr(0, colon)) == std::to_string(entry.major) &&
                      WithoutLeadingZeros(field.substr(colon + 1)) == std::to_string(entry.minor));
    }
    KX_FUZZ_CHECK(at == all.size());
    return 0;
}
