#include "sms/SmsAdapterLib/ATSmsAsyncImport.h"

#include "toolkit/core/ILogger.h"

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

void ATSmsAsyncImport::SlotEmpty()
{
    PduPtr key = Pdu::Create(m_eActiveMemory, m_uCurrentIndex, TString<char>(), AllStatuses);
    if (SmsPtr gone = RemovePdu(key))
        SendDataRemoved(gone);
    m_Slots.erase(key);
    m_bEmptySlot = true;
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
    ATCommandPtr select = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr read = Fetch(ATCmdId::GetSinglePdu);
    if (!select || !read)
        return;
    select->SetParam(OperationStrings::c_strMemory, StorageName(m_eActiveMemory));
    if (!Send(select))
        return;
    const unsigned int used = Bounded(Number(select, OperationStrings::c_strUsed), m_eActiveMemory, "used");
    m_pCaps->SetMemoryCount(m_eActiveMemory, used, m_uLastIndex);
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
        SlotEmpty();
    }
    MoveOn(used);
}

} // namespace Messages
