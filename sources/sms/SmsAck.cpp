/*
 * Decodes a delivery report once, in the constructor, and copies the values out of a decoder that
 * lives no longer than that call.
 */
#include "sms/SmsAck.h"

#include "encoding/Pdu.h"
#include "encoding/PduDecoder.h"

namespace Messages {

SmsAck::SmsAck(const TString<char>& hex) : m_iStatus(c_iUndecodedStatus)
{
    Toolkit::smart_ptr<Encoding::Pdu> pdu(new Encoding::Pdu(hex));
    Encoding::PduDecoder decoder;
    // Leaving here keeps the status set in the initialiser list.
    if (!decoder.Decode(pdu, false, false))
        return;
    m_strNumber = decoder.GetRecipient();
    m_pDischargeTime = decoder.GetDischargeTime();
    m_pServiceCentreTime = decoder.GetServiceCentreTimeStamp();
    m_iStatus = decoder.GetStatus();
}

SmsAckPtr SmsAck::Create(const TString<char>& hex)
{
    return SmsAckPtr(new SmsAck(hex));
}

} // namespace Messages
