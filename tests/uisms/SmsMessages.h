// Messages as the SMS library makes them, for the SMS UI tests: a received
// one started from a stored PDU as the assembler starts it, an outgoing one
// made from typed text.
#pragma once

#include "SmsTestSupport.h"

#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"
#include "sms/Sms.h"

#include <gtest/gtest.h>

namespace uismstest {

inline Messages::SmsPtr Received(const std::wstring& sender, const std::wstring& text, int minute = 30,
                                 int reference = 0, int total = 0, int sequence = 0)
{
    smstest::Stamp stamp;
    stamp.minute = minute;
    const std::string hex = smstest::DeliverPdu(sender, text, reference, total, sequence, stamp);
    Messages::PduPtr pdu =
        Messages::Pdu::Create(Messages::PduMemory(1), 1, TString<char>(hex), Messages::PduStatus(0));
    Messages::DecoderPtr decoded(new Encoding::PduDecoder);
    EXPECT_TRUE(decoded->Decode(pdu->m_pPdu, false, false));
    return Messages::Sms::Create(pdu, decoded);
}

inline Messages::SmsPtr Outgoing(const std::wstring& recipient, const std::wstring& text)
{
    return Messages::Sms::Create(recipient, text, Messages::SmsMemory(1), false, Encoding::MessageClass::Class(0));
}

} // namespace uismstest
