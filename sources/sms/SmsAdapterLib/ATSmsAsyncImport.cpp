#include "sms/SmsAdapterLib/ATSmsAsyncImport.h"

#include "toolkit/core/ILogger.h"

#include <set>

namespace Messages {

using Devices::ATCmdId;

namespace {

struct Header
{
    Encoding::MessageClass::Class cls;
    unsigned int parts;
    int received;
    TString<wchar_t> recipient;
    TString<wchar_t> sender;
};

Header HeaderOf(const SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return Header{sms->m_eClass, sms->GetPartCount(), sms->GetReceivedPartCount(), sms->m_strRecipientNumber,
                  sms->m_strSenderNumber};
}

bool SameHeader(const Header& a, const Header& b)
{
    return a.cls == b.cls && a.parts == b.parts && a.recipient == b.recipient && a.sender == b.sender;
}

} // namespace

ATSmsAsyncImport::ATSmsAsyncImport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters)
    : ATSmsOperation(adapter, parameters), m_eActiveMemory(DeviceMemory), m_uCurrentIndex(1), m_uScanEnd(0),
      m_uReads(0), m_uFirstIndex(0), m_uLastIndex(0), m_uSavedDeviceScanEnd(0), m_uSavedSimScanEnd(0),
      m_bEmptySlot(false), m_bExtended(false)
{
    ChangeActiveMemory(false);
}

// Only usable memories are ever selected: a SIM that cannot be selected
// would otherwise fail every run and the device memory would never be read.
void ATSmsAsyncImport::ChangeActiveMemory(bool loopPause)
{
    m_uReads = 0;
    m_uLastIndex = 0;
    m_bEmptySlot = false;
    m_bExtended = false;
    if (m_eActiveMemory == SimMemory)
        m_uSavedSimScanEnd = m_uCurrentIndex;
    else if (m_eActiveMemory == DeviceMemory)
        m_uSavedDeviceScanEnd = m_uCurrentIndex;

    PduMemory next = NoMemory;
    bool cycleEnds = false;
    if (m_eActiveMemory == SimMemory && SupportMemory(DeviceMemory) != 0) {
        next = DeviceMemory;
    } else if (SupportMemory(SimMemory) != 0) {
        next = SimMemory;
        cycleEnds = true;
    } else if (SupportMemory(DeviceMemory) != 0) {
        next = DeviceMemory;
        cycleEnds = true;
    }
    m_eActiveMemory = next;
    if (next == NoMemory)
        return;
    if (cycleEnds && loopPause)
        SetRepeatInterval(m_Parameters.GetMessagesSettings().m_uSMSLoopPeriodicity);
    const unsigned int capacity = Bounded(SupportMemory(next), next, "capacity");
    m_uScanEnd = next == SimMemory ? m_uSavedSimScanEnd : m_uSavedDeviceScanEnd;
    m_uFirstIndex = FirstIndex(next);
    m_uCurrentIndex = m_uFirstIndex;
    m_uLastIndex = m_uFirstIndex + capacity - 1;
}

void ATSmsAsyncImport::Reported(const PduPtr& pdu, const SmsPtr& sms)
{
    std::map<PduPtr, SmsPtr, PduLess>::iterator slot = m_Slots.find(pdu);
    const Header now = HeaderOf(sms);
    if (slot != m_Slots.end() && slot->second) {
        const SmsPtr old = slot->second;
        const Header before = HeaderOf(old);
        if (SameHeader(before, now)) {
            if (now.received > before.received)
                SendDataUpdated(sms, sms);
        } else {
            SendDataRemoved(old);
            if (now.parts < 2 || now.received < 2)
                SendDataCreated(sms);
            else
                SendDataUpdated(sms, sms);
        }
    } else if (now.parts > 1 && now.received > 1) {
        SendDataUpdated(sms, sms);
    } else {
        SendDataCreated(sms);
    }
    if (slot != m_Slots.end())
        m_Slots.erase(slot);
    m_Slots[pdu] = sms;
}

void ATSmsAsyncImport::SlotGone(unsigned int index)
{
    PduPtr key = Pdu::Create(m_eActiveMemory, index, TString<char>(), AllStatuses);
    if (SmsPtr gone = RemovePdu(key))
        SendDataRemoved(gone);
    m_Slots.erase(key);
}

void ATSmsAsyncImport::MoveOn(unsigned int used)
{
    if (m_uCurrentIndex == m_uScanEnd) {
        if (m_uReads >= used) {
            ChangeActiveMemory(true);
            return;
        }
        if (m_bEmptySlot) {
            if (m_bExtended) {
                ChangeActiveMemory(true);
                return;
            }
            m_bExtended = true;
        }
        m_uScanEnd = m_uCurrentIndex + (used - m_uReads);
    }
    if (m_uScanEnd <= m_uCurrentIndex || m_uCurrentIndex + 1 > m_uLastIndex)
        ChangeActiveMemory(true);
    else
        ++m_uCurrentIndex;
}

namespace {

// The index a list header without "id" gets: no slot.
const unsigned int c_uNoIndex = 0xFFFFFFFFu;

} // namespace

// The list answers every stored PDU of the memory selected, as pairs of
// lines (TS 27.005 3.4.2, PDU mode):
//   +CMGL: <index>,<stat>,[<alpha>],<length>
//   <pdu>
// A failed list changes nothing: the memory is listed again next run.
void ATSmsAsyncImport::ListActiveMemory(const ATCommandPtr& list, bool usedKnown, unsigned int used)
{
    std::set<unsigned int> listed;
    // A memory the modem counts empty has nothing to list.
    if (!usedKnown || used != 0) {
        if (!Send(list))
            return;
        for (const detail::ListedPdu& entry : detail::ReadPduPairs(Lines(list), c_uNoIndex)) {
            if (entry.index == c_uNoIndex)
                continue;
            listed.insert(entry.index);
            PduPtr pdu = Pdu::Create(m_eActiveMemory, entry.index, entry.data, static_cast<PduStatus>(entry.status));
            if (SmsPtr sms = AddPdu(pdu))
                Reported(pdu, sms);
        }
    }
    ForgetAllBut(listed);
    ChangeActiveMemory(true);
}

// Known before, not listed now: gone (deleted by another program, or
// before this import saw it).
void ATSmsAsyncImport::ForgetAllBut(const std::set<unsigned int>& listed)
{
    std::set<unsigned int> known;
    for (unsigned int index : GetPduIndexes(m_eActiveMemory))
        known.insert(index);
    for (const auto& slot : m_Slots)
        if (slot.first->m_eMemory == m_eActiveMemory)
            known.insert(slot.first->m_uIndex);
    for (unsigned int index : known)
        if (listed.count(index) == 0)
            SlotGone(index);
}

void ATSmsAsyncImport::ReadCurrentSlot(const ATCommandPtr& read, unsigned int used)
{
    if (m_uScanEnd == 0 || m_uScanEnd < m_uFirstIndex + used)
        m_uScanEnd = m_uFirstIndex + used;
    read->SetParam(OperationStrings::c_strId, TString<char>(m_uCurrentIndex));
    if (Send(read)) {
        ++m_uReads;
        std::vector<detail::LineGroups> lines = Lines(read);
        if (lines.size() >= 2) {
            const detail::ListedPdu listed = detail::ReadPduPairs(lines, m_uCurrentIndex).front();
            PduPtr pdu = Pdu::Create(m_eActiveMemory, m_uCurrentIndex, listed.data, static_cast<PduStatus>(listed.status));
            if (SmsPtr sms = AddPdu(pdu))
                Reported(pdu, sms);
        }
    } else {
        SlotGone(m_uCurrentIndex);
        m_bEmptySlot = true;
    }
    MoveOn(used);
}

void ATSmsAsyncImport::DoOperation()
{
    const unsigned int period = m_Parameters.GetMessagesSettings().m_uSMSPeriodicity;
    if (GetRepeatInterval() != period)
        SetRepeatInterval(period);
    if (m_eActiveMemory == NoMemory)
        ChangeActiveMemory(false);
    if (m_eActiveMemory == NoMemory) {
        KX_LOG_WARNING("No usable SMS memory: the background import ends");
        CancelOperation();
        return;
    }
    const bool lists = !m_Parameters.GetMessagesSettings().m_bSinglePduRetrieval;
    ATCommandPtr select = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr read = Fetch(lists ? ATCmdId::GetAllPdu : ATCmdId::GetSinglePdu);
    if (!select || !read)
        return;
    select->SetParam(OperationStrings::c_strMemory, StorageName(m_eActiveMemory));
    if (!Send(select))
        return;
    TString<char> usedText;
    unsigned long long usedNumber = 0;
    const bool usedKnown =
        Group(select, OperationStrings::c_strUsed, usedText) && detail::ReadDecimal(usedText, usedNumber);
    const unsigned int used = Bounded(Number(select, OperationStrings::c_strUsed), m_eActiveMemory, "used");
    m_pCaps->SetMemoryCount(m_eActiveMemory, used, m_uLastIndex);
    if (lists) {
        ListActiveMemory(read, usedKnown, used);
    } else if (usedKnown && used == 0) {
        // Nothing to walk in a memory the modem counts empty.
        ForgetAllBut(std::set<unsigned int>());
        ChangeActiveMemory(true);
    } else {
        ReadCurrentSlot(read, used);
    }
}

} // namespace Messages
