/*
 * Passes the serializer's stream to the object and returns the object's own result.
 */
#include "toolkit/data/Serializer.h"

namespace Toolkit {

uint32_t Serializer::Serialize(const ISerialize& object) const
{
    return object.Serialize(GetStream());
}

uint32_t Serializer::Deserialize(ISerialize& object)
{
    return object.Deserialize(GetStream());
}

} // namespace Toolkit
