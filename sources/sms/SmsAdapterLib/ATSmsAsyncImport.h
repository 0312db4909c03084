// The background import: run after run until cancelled, it reads the
// usable memories, SIM first, and turns what changed into data-change
// reports (a message that appeared, grew by a part, changed or went); it
// rests "SMSPeriodicity" between two runs and "SMSLoopPeriodicity" after
// each cycle; with no usable memory it ends itself.
//
// A model that lists its memories (not "SinglePduRetrieval") is read one
// memory per run, by its list: only the slots the modem listed are read,
// in the memory they were listed in, and a slot known before that the list
// lacks went. An empty slot is never read, so a healthy modem answers no
// error. A model that cannot list is walked one slot per run (the scan
// below; a memory counted empty is not walked), and an empty slot on the
// way answers with an error there.
//
// Threads: built on the caller's thread; runs on the device's channel
// thread, between the blocking jobs; cancelled from any thread. Its scan
// state is the channel thread's alone.
#pragma once

#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include <map>
#include <set>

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
    // One memory by its list; `used` as the selection reported it, when
    // it did.
    void ListActiveMemory(const ATCommandPtr& list, bool usedKnown, unsigned int used);
    // One slot of the walk.
    void ReadCurrentSlot(const ATCommandPtr& read, unsigned int used);
    void Reported(const PduPtr& pdu, const SmsPtr& sms);
    // The slot `index` of the active memory holds nothing (any more).
    void SlotGone(unsigned int index);
    // Every slot of the active memory known to hold a PDU but those of
    // `listed` is gone.
    void ForgetAllBut(const std::set<unsigned int>& listed);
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
