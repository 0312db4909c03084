// DataField: one typed, keyed piece of an item (one telephone number, one
// e-mail address of a contact), written to and read from a toolkit stream:
//
//   key (string) | type (32-bit) | value (string)
//
// strings as the stream writes them (a byte count, then UTF-32LE). Kinds
// with more than one value override both operations. Used by one thread at
// a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/ISerialize.h"

#include <cstdint>

namespace Data {

class KX_EXPORT DataField : public Toolkit::ISerialize
{
public:
    // Refines the kind: 128 marks the second number of a SIM phonebook
    // entry.
    typedef uint32_t DataFieldType;

    DataField(const TString<wchar_t>& key, DataFieldType type, const TString<wchar_t>& value);
    explicit DataField(const TString<wchar_t>& key);
    virtual ~DataField() {}

    // 0, or 0x10000002 when a write failed (the items before it are written).
    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    // 0, or 0x10000003 when a read failed; what was read before stays.
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

    const TString<wchar_t>& GetKey() const { return m_strKey; }
    DataFieldType GetType() const { return m_eType; }
    const TString<wchar_t>& GetValue() const { return m_strValue; }

protected:
    TString<wchar_t> m_strKey;
    DataFieldType m_eType;
    TString<wchar_t> m_strValue;
};

} // namespace Data
