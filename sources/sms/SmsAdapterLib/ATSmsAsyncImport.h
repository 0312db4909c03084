// The background import: one slot of one memory per run, run after run
// until cancelled, turned into data-change reports (a message that
// appeared, grew by a part, changed or went). It walks the usable memories
// only, SIM first, and rests "SMSLoopPeriodicity" after each cycle; with
// no usable memory it ends itself.
//
// Threads: built on the caller's thread; runs on the device's channel
// thread, between the blocking jobs; cancelled from any thread. Its scan
// state is the channel thread's alone.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <map>

namespace Messages {

class ATSmsAsyncImport : public ATSmsOperation
{
public:
    ATSmsAsyncImport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters);
    virtual ~ATSmsAsyncImport() {}

    virtual void DoOperation();

    // The memory the next run reads (0: none usable) and its slot.
    PduMemory GetActiveMemory() const { return m_eActiveMemory; }
    unsigned int GetCurrentIndex() const { return m_uCurrentIndex; }

private:
    void ChangeActiveMemory(bool loopPause);
    void Reported(const PduPtr& pdu, const SmsPtr& sms);
    void SlotEmpty();
    void MoveOn(unsigned int used);

    PduMemory m_eActiveMemory;
    unsigned int m_uCurrentIndex;
    unsigned int m_uScanEnd;
    unsigned int m_uReads;
    unsigned int m_uFirstIndex;
    unsigned int m_uLastIndex;
    unsigned int m_uSavedDeviceScanEnd;
    unsigned int m_uSavedSimScanEnd;
    bool m_bEmptySlot;
    bool m_bExtended;
    std::map<PduPtr, SmsPtr, PduLess> m_Slots;
};

} // namespace Messages
