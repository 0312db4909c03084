// Toolkit::Serializer: hands its stream to objects that write or read
// themselves. One sequence of writes or reads per serializer.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/ISerialize.h"
#include "toolkit/data/IStream.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT Serializer
{
public:
    virtual ~Serializer() {}
    virtual IStream& GetStream() const = 0;

    // What the object's Serialize / Deserialize answers.
    uint32_t Serialize(const ISerialize& object) const;
    uint32_t Deserialize(ISerialize& object);
};

} // namespace Toolkit
