#include "sms/Pdu.h"

namespace Messages {

Pdu::Pdu(PduMemory memory, unsigned int index, Toolkit::smart_ptr<Encoding::Pdu> pdu, PduStatus status)
    : m_eMemory(memory), m_uIndex(index), m_pPdu(pdu), m_eStatus(status)
{
}

Pdu::Pdu(PduMemory memory, unsigned int index, const TString<char>& hex, PduStatus status)
    : m_eMemory(memory), m_uIndex(index), m_pPdu(new Encoding::Pdu(hex)), m_eStatus(status)
{
}

PduPtr Pdu::Create(PduMemory memory, unsigned int index, Toolkit::smart_ptr<Encoding::Pdu> pdu, PduStatus status)
{
    return PduPtr(new Pdu(memory, index, pdu, status));
}

PduPtr Pdu::Create(PduMemory memory, unsigned int index, const TString<char>& hex, PduStatus status)
{
    return PduPtr(new Pdu(memory, index, hex, status));
}

TString<char> Pdu::GetHex() const
{
    return m_pPdu ? m_pPdu->GetString() : TString<char>();
}

bool PduLess::operator()(const PduPtr& a, const PduPtr& b) const
{
    if (!a || !b)
        return !a && b;
    if (a->m_eMemory != b->m_eMemory)
        return static_cast<uint32_t>(a->m_eMemory) < static_cast<uint32_t>(b->m_eMemory);
    return a->m_uIndex < b->m_uIndex;
}

} // namespace Messages
