// The jobs that read stored messages: ATSmsImport (every stored PDU of the
// usable memories, SIM first, listed at once or read slot by slot, into
// the adapter's assembler; the messages they make up go to the caller) and
// ATSmsImportReceived (the one slot a new-message indication named, read
// and announced to the adapter's SMS listeners). Channel thread; the
// import's caller waits, nobody waits for the received message's read.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <vector>

namespace Messages {

class ATSmsImport : public ATSmsOperation
{
public:
    // Silent slots in a row after which a slot-by-slot read gives up.
    static const unsigned int c_uMaxSilentReads = 3;

    // `out` is emptied here.
    ATSmsImport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, std::vector<SmsPtr>& out);
    virtual ~ATSmsImport() {}

    virtual void DoOperation();

private:
    void ExtractPduData(const ATCommandPtr& read, PduMemory memory, unsigned int defaultIndex);
    void RetrievePDUFromActiveMemory(PduMemory memory, unsigned int used, unsigned int capacity);
    void ReadOneByOne(PduMemory memory, unsigned int used, unsigned int capacity);
    void ReadAll(PduMemory memory);
    // The selection sent and its "used" read (recorded); false when it
    // failed (the job then ends).
    bool Select(const ATCommandPtr& select, PduMemory memory, unsigned int& used);
    void EndFailed();

    std::vector<SmsPtr>& m_Out;
    std::vector<SmsPtr> m_MultipartEmitted;
    unsigned int m_uTotal;
    unsigned int m_uCount;
};

class ATSmsImportReceived : public ATSmsOperation
{
public:
    ATSmsImportReceived(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, PduMemory memory,
                        unsigned int index);
    virtual ~ATSmsImportReceived() {}

    virtual void DoOperation();

private:
    void Fail(Data::DataAdapterError error);

    PduMemory m_eMemory;
    unsigned int m_uIndex;
};

} // namespace Messages
