// Toolkit::ISerialize: an object that writes itself to an IStream and reads
// itself back, answering IStream result codes.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/IStream.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT ISerialize
{
public:
    virtual ~ISerialize() {}
    virtual uint32_t Serialize(IStream& stream) const = 0;
    virtual uint32_t Deserialize(IStream& stream) = 0;
};

} // namespace Toolkit
