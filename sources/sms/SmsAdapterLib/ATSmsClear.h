// The jobs that delete stored messages: ATSmsClear (every stored part of
// the given messages, by the place each part's PDU carries: a message's
// parts may sit in both memories, so the memory is selected anew before a
// part whenever it is not the one selected; a message whose parts are all
// gone leaves the assembler and is reported removed; one whose part the
// modem keeps, its memory not selected or its delete refused or
// unanswered, is reported failed with an error, never removed)
// and ATSmsClearAll (slot after slot of both usable memories until the
// reported number of messages is gone). Channel thread; the caller waits.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <map>
#include <set>
#include <vector>

namespace Messages {

class ATSmsClear : public ATSmsOperation
{
public:
    ATSmsClear(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, const std::vector<SmsPtr>& messages);
    virtual ~ATSmsClear() {}

    virtual void DoOperation();

private:
    // The messages of one list (sorted by their memory), each part in its
    // own memory.
    void DeleteSms(const std::vector<SmsPtr>& list);
    // The memory selected for reading and deleting, when it is not already;
    // its used and maximum counts recorded. False for a memory the modem
    // does not offer, or whose selection failed (tried once; its parts are
    // not deleted).
    bool Select(PduMemory memory);
    // The part deleted in its own memory; false when the modem keeps it.
    bool DeletePart(const PduPtr& part);
    // The message's stored parts, those of the memory selected first.
    std::vector<PduPtr> PartsInOrder(const SmsPtr& sms) const;

    struct Count
    {
        unsigned long long used = 0;
        unsigned long long max = 0;
    };

    const std::vector<SmsPtr>& m_Messages;
    // Messages whose every stored part was deleted.
    unsigned int m_uCount;
    unsigned int m_uTotal;
    // NoMemory: none selected by this job, or not known after a failure.
    PduMemory m_eSelected;
    std::set<PduMemory> m_Refused;
    // Per memory, as last read and lowered by each delete.
    std::map<PduMemory, Count> m_Counts;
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
