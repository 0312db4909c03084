// CBMDecoder: one cell broadcast page (a 6-octet header, then 82 octets of
// packed GSM 7-bit content) into its header values and its text. The data
// coding scheme is kept, not interpreted. A decoder may read several pages
// in turn; one thread at a time.
#pragma once

#include "encoding/Pdu.h"
#include "encoding/PduCommon.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>

namespace Encoding {

class KX_EXPORT CBMDecoder : private PduCommon
{
public:
    CBMDecoder();
    virtual ~CBMDecoder();

    // False for an empty pointer or a page shorter than its header.
    bool Decode(Toolkit::smart_ptr<Pdu> page);

    uint16_t GetSerialNumber() const { return m_uSerialNumber; }
    uint16_t GetMessageIdentifier() const { return m_uMessageIdentifier; }
    uint8_t GetDataCodingScheme() const { return m_ucDataCodingScheme; }
    uint8_t GetPageParameter() const { return m_ucPageParameter; }
    using PduCommon::GetText;

private:
    uint16_t m_uSerialNumber;
    uint16_t m_uMessageIdentifier;
    uint8_t m_ucDataCodingScheme;
    uint8_t m_ucPageParameter;
};

} // namespace Encoding
