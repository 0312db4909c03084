// The job that sends messages: a message of no memory goes out directly
// (length, then the PDU after the prompt), one of the SIM or the device
// memory is written there and sent from there; a memory that is not usable
// hands its messages to the other or to the direct send. Each part's PDU
// and each message get their outcome (status, place, time) in place; a
// send the modem took and never answered stays unsent but is reported as
// unconfirmed, never as refused.
// Channel thread; the caller waits.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <vector>

namespace Messages {

class ATSmsExport : public ATSmsOperation
{
public:
    ATSmsExport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, const std::vector<SmsPtr>& messages);
    virtual ~ATSmsExport() {}

    virtual void DoOperation();

private:
    void SendSms(const std::vector<SmsPtr>& list);
    void StoreAndSendSms(PduMemory memory, const std::vector<SmsPtr>& list);
    // The two commands of one part: the length, then the PDU after the
    // prompt. False, nothing sent, for a PDU whose length cannot be told.
    bool SendPart(Devices::ATCmdId first, Devices::ATCmdId second, const PduPtr& part, ATCommandPtr& body);
    // What a failed send tells: 0x1000000c when the command that sends
    // went out and got no answer (the outcome is unknown), else 0x10000003.
    static Data::DataAdapterError SendFailure(const ATCommandPtr& body);
    void PartFailed(const PduPtr& part, const SmsPtr& sms, Data::DataAdapterError error);
    void PartSent(const PduPtr& part, const SmsPtr& sms, const Toolkit::DateTime& now);
    // True when the state asks to stop.
    bool Spin();

    const std::vector<SmsPtr>& m_Messages;
    unsigned int m_uCount;
    unsigned int m_uTotal;
};

} // namespace Messages
