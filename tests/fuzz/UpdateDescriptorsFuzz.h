// One pass of every descriptor reader over arbitrary bytes, as the
// seeded-edit test and the fuzz target run it: the link list, the
// firmware and software descriptors and the text descriptor. False when a
// result breaks the readers' promises; a read past the input shows under
// AddressSanitizer, a nesting the XML parser would recurse into shows as a
// crash.
#pragma once

#include "liveupdate/DescriptorsManager.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace kxtest {

inline bool FuzzDescriptorsOnce(const char* data, size_t size)
{
    // An exact copy, so a read past it is seen.
    std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    const char* bytes = copy.get();
    using namespace LiveUpdateLib::Descriptors;
    const bool deep = NestingDepth(bytes, size) > c_nMaxDepth;
    std::vector<LiveUpdateLib::ManufacturerAndModelDescriptorPtr> links;
    const bool list = ParseLinkList(bytes, size, links);
    if ((deep || size > c_uMaxBytes) && (list || !links.empty()))
        return false;
    for (const auto& link : links)
        if (!link)
            return false;
    const LiveUpdateLib::FirmwareDescriptorPtr firmware = ParseFirmwareDescriptor(bytes, size);
    const LiveUpdateLib::SoftwareDescriptorPtr software = ParseSoftwareDescriptor(bytes, size);
    if (deep && (firmware || software))
        return false;
    const LiveUpdateLib::SoftwareDescriptorPtr text = ParseTextDescriptor(bytes, size);
    if (text && !text->Description.empty())
        return false;
    return true;
}

} // namespace kxtest
