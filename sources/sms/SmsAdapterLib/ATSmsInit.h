// The jobs that learn what the modem stores: ATSmsInit (the modem ready,
// PDU mode, the usable memories with their capacities, recorded in the
// adapter) and ATSmsCount (used and total slots of one or all memories,
// added to the caller's counters). Channel thread; callers wait.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

namespace Messages {

class ATSmsInit : public ATSmsOperation
{
public:
    ATSmsInit(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters);
    virtual ~ATSmsInit() {}

    virtual void DoOperation();

private:
    void Fail(Data::DataAdapterError error);
    // False when the modem stayed silent (the job then ended).
    bool WaitForModem(const ATCommandPtr& check);
    void RecordMemory(const ATCommandPtr& select, PduMemory memory);
};

class ATSmsCount : public ATSmsOperation
{
public:
    ATSmsCount(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, SmsMemory memory,
               unsigned long long& used, unsigned long long& total);
    virtual ~ATSmsCount() {}

    virtual void DoOperation();

private:
    bool RetrieveSmsCount(const ATCommandPtr& select, PduMemory memory);

    unsigned long long& m_uTotal;
    unsigned long long& m_uUsed;
    SmsMemory m_eMemory;
};

} // namespace Messages
