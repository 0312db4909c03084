#include "sms/PduAssembler.h"

namespace Messages {

SmsPtr PduAssembler::Known(PduMap& map, const PduPtr& pdu)
{
    PduMap::iterator it = map.find(pdu);
    if (it == map.end())
        return SmsPtr();
    if (it->first->GetHex() == pdu->GetHex())
        return it->second;
    // The modem reused the place for another message.
    if (it->second)
        it->second->RemovePdu(pdu);
    map.erase(it);
    return SmsPtr();
}

SmsPtr PduAssembler::FindIncomplete(const Encoding::PduDecoder& decoder)
{
    TString<wchar_t> recipient(decoder.GetRecipient());
    recipient.Trim(Sms::m_cTrimChars);
    const unsigned int total = static_cast<unsigned int>(decoder.GetConcatTotal());
    for (PduMap::iterator it = m_MultiPart.begin(); it != m_MultiPart.end(); ++it) {
        Sms& sms = *it->second;
        Toolkit::MutexLocker lock(sms);
        if (sms.IsComplete())
            continue;
        if (sms.m_strSenderNumber == decoder.GetOriginator() && sms.m_strRecipientNumber == recipient &&
            sms.m_eClass == decoder.GetClass() && sms.GetPartCount() == total &&
            sms.GetConcatReference() == decoder.GetConcatReference())
            return it->second;
    }
    return SmsPtr();
}

SmsPtr PduAssembler::AddPdu(PduPtr pdu)
{
    if (!pdu)
        return SmsPtr();
    if (SmsPtr known = Known(m_MultiPart, pdu))
        return known;
    if (SmsPtr known = Known(m_SinglePart, pdu))
        return known;

    DecoderPtr decoder(new Encoding::PduDecoder());
    if (!decoder->Decode(pdu->m_pPdu, false, false))
        return SmsPtr();

    // The header's part count tells a part of a concatenated message: a
    // reference of 0 is as good as any other.
    if (decoder->GetConcatTotal() != 0) {
        SmsPtr sms = FindIncomplete(*decoder);
        if (sms)
            sms->AddPdu(pdu, decoder);
        else
            sms = Sms::Create(pdu, decoder);
        m_MultiPart[pdu] = sms;
        return sms;
    }
    SmsPtr sms = Sms::Create(pdu, decoder);
    m_SinglePart[pdu] = sms;
    return sms;
}

SmsPtr PduAssembler::RemovePdu(PduPtr pdu)
{
    if (!pdu)
        return SmsPtr();
    PduMap::iterator single = m_SinglePart.find(pdu);
    if (single != m_SinglePart.end()) {
        SmsPtr sms = single->second;
        m_SinglePart.erase(single);
        return sms;
    }
    PduMap::iterator multi = m_MultiPart.find(pdu);
    if (multi == m_MultiPart.end())
        return SmsPtr();
    SmsPtr sms = multi->second;
    m_MultiPart.erase(multi);
    return sms && sms->RemovePdu(pdu) ? sms : SmsPtr();
}

void PduAssembler::Clear()
{
    m_SinglePart.clear();
    m_MultiPart.clear();
}

} // namespace Messages
