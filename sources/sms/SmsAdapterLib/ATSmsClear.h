// The jobs that delete stored messages: ATSmsClear (every stored part of
// the given messages, by the place each part's PDU carries; a message
// whose parts are all gone leaves the assembler and is reported removed)
// and ATSmsClearAll (slot after slot of both usable memories until the
// reported number of messages is gone). Channel thread; the caller waits.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <vector>

namespace Messages {

class ATSmsClear : public ATSmsOperation
{
public:
    ATSmsClear(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, const std::vector<SmsPtr>& messages);
    virtual ~ATSmsClear() {}

    virtual void DoOperation();

private:
    void DeleteSms(const TString<char>& storage, const std::vector<SmsPtr>& list);

    const std::vector<SmsPtr>& m_Messages;
    // Messages whose every stored part was deleted.
    unsigned int m_uCount;
    unsigned int m_uTotal;
};

class ATSmsClearAll : public ATSmsOperation
{
public:
    ATSmsClearAll(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters);
    virtual ~ATSmsClearAll() {}

    virtual void DoOperation();

private:
    void DeleteAll(PduMemory memory, unsigned int used, unsigned int capacity);
    // The deleted slot leaves the assembler; a message with nothing left is
    // reported removed (a multi-part one by ReportEmptied).
    void Forget(PduMemory memory, unsigned int index);
    void ReportEmptied();
    void EndFailed();

    std::vector<SmsPtr> m_Shrinking;

    unsigned int m_uDeleted;
    unsigned int m_uTotal;
};

} // namespace Messages
