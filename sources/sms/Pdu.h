// Messages::Pdu: one PDU as the modem stores it: its memory, its index in
// that memory (as the modem numbers it), its bytes and its status. Not
// changed after construction, so it is shared freely between threads.
// PduLess orders PDUs by place (memory, then index): the key of the
// multi-part assembler, where two PDUs at the same place are the same key
// whatever their bytes.
#pragma once

#include "encoding/Pdu.h"
#include "sms/SmsTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Messages {

class Pdu;
typedef Toolkit::smart_ptr<Pdu, Toolkit::smart_ptr_policy> PduPtr;

class KX_EXPORT Pdu
{
public:
    Pdu(PduMemory memory, unsigned int index, Toolkit::smart_ptr<Encoding::Pdu> pdu, PduStatus status);
    // The bytes from hexadecimal text (Encoding::Pdu's rules).
    Pdu(PduMemory memory, unsigned int index, const TString<char>& hex, PduStatus status);

    static PduPtr Create(PduMemory memory, unsigned int index, Toolkit::smart_ptr<Encoding::Pdu> pdu,
                         PduStatus status);
    static PduPtr Create(PduMemory memory, unsigned int index, const TString<char>& hex, PduStatus status);

    // The bytes as hexadecimal text; empty without bytes.
    TString<char> GetHex() const;

    PduMemory m_eMemory;
    unsigned int m_uIndex;
    Toolkit::smart_ptr<Encoding::Pdu> m_pPdu;
    PduStatus m_eStatus;
};

struct KX_EXPORT PduLess
{
    // Empty pointers come first.
    bool operator()(const PduPtr& a, const PduPtr& b) const;
};

} // namespace Messages
