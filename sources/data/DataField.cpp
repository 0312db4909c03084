/*
 * Moves a field through a stream as key, type, value, in the same order both ways, stopping at the
 * first failure.
 */
#include "data/DataField.h"

#include "data/DataAdapterTypes.h"

namespace Data {

DataField::DataField(const TString<wchar_t>& key, DataFieldType type, const TString<wchar_t>& value)
    : m_strKey(key), m_eType(type), m_strValue(value)
{
}

// Type 0 and an empty value stand until Deserialize, which replaces the key too.
DataField::DataField(const TString<wchar_t>& key) : m_strKey(key), m_eType(0) {}

// An empty string is written as its zero length alone (0x01000000 from the
// stream): no failure.
uint32_t DataField::Serialize(Toolkit::IStream& stream) const
{
    if (IsFailure(stream.Write(m_strKey)) || IsFailure(stream.Write(static_cast<unsigned int>(m_eType))) ||
        IsFailure(stream.Write(m_strValue)))
        return DataNotAvailable;
    return DataOk;
}

uint32_t DataField::Deserialize(Toolkit::IStream& stream)
{
    // An empty string gives 0x01000000: bit 28 is clear, so reading goes on.
    if (IsFailure(stream.Read(m_strKey)))
        return DataCommandFailed;
    unsigned int type = 0;
    if (IsFailure(stream.Read(type)))
        return DataCommandFailed;
    // Set only after a good read; a failure above leaves the old type beside the new key.
    m_eType = type;
    if (IsFailure(stream.Read(m_strValue)))
        return DataCommandFailed;
    return DataOk;
}

} // namespace Data
