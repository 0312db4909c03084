#include "sms/SmsAdapterLib/ATSmsClear.h"

#include "toolkit/core/ILogger.h"

#include <algorithm>

namespace Messages {

using Devices::ATCmdId;

ATSmsClear::ATSmsClear(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters,
                       const std::vector<SmsPtr>& messages)
    : ATSmsOperation(adapter, parameters), m_Messages(messages), m_uCount(0),
      m_uTotal(static_cast<unsigned int>(messages.size())), m_eSelected(NoMemory)
{
}

bool ATSmsClear::Select(PduMemory memory)
{
    if ((memory != SimMemory && memory != DeviceMemory) || SupportMemory(memory) == 0) {
        KX_LOG_WARNING("A part in memory " << static_cast<unsigned int>(memory)
                                           << ", which the modem does not offer, is not deleted");
        return false;
    }
    if (memory == m_eSelected)
        return true;
    if (m_Refused.count(memory) != 0)
        return false;
    ATCommandPtr select = Fetch(ATCmdId::SetSmsMemory);
    select->SetParam(OperationStrings::c_strMemory, StorageName(memory));
    if (!Send(select)) {
        KX_LOG_ERROR("The message memory " << StorageName(memory)
                                           << " could not be selected: its parts are not deleted");
        // What the modem has selected now is not known.
        m_eSelected = NoMemory;
        m_Refused.insert(memory);
        return false;
    }
    m_eSelected = memory;
    Count& count = m_Counts[memory];
    count.used = Number(select, OperationStrings::c_strUsed);
    count.max = Number(select, OperationStrings::c_strMax);
    m_pCaps->SetMemoryCount(memory, count.used, count.max);
    return true;
}

bool ATSmsClear::DeletePart(const PduPtr& part)
{
    if (!Select(part->m_eMemory))
        return false;
    ATCommandPtr remove = Fetch(ATCmdId::DeletePdu);
    remove->SetParam(OperationStrings::c_strId, TString<char>(part->m_uIndex));
    if (!Send(remove))
        return false;
    Count& count = m_Counts[part->m_eMemory];
    if (count.used > 0)
        --count.used;
    m_pCaps->SetMemoryCount(part->m_eMemory, count.used, count.max);
    RemovePdu(part);
    return true;
}

// Each part where its own record puts it. The parts in the memory selected
// (else in the first part's) go first, so a message across both memories
// costs one selection more at most.
std::vector<PduPtr> ATSmsClear::PartsInOrder(const SmsPtr& sms) const
{
    const PduSlots slots = sms->GetAllPdu();
    const unsigned int expected = sms->GetPartCount();
    std::vector<PduPtr> parts;
    for (unsigned int i = 0; i < expected; ++i)
        if (slots.get()[i])
            parts.push_back(slots.get()[i]);
    if (!parts.empty()) {
        const PduMemory first = m_eSelected != NoMemory ? m_eSelected : parts.front()->m_eMemory;
        std::stable_sort(parts.begin(), parts.end(), [first](const PduPtr& a, const PduPtr& b) {
            return a->m_eMemory == first && b->m_eMemory != first;
        });
    }
    return parts;
}

void ATSmsClear::DeleteSms(const std::vector<SmsPtr>& list)
{
    unsigned int handled = 0;
    for (const SmsPtr& sms : list) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        const std::vector<PduPtr> parts = PartsInOrder(sms);
        unsigned int deleted = 0;
        for (const PduPtr& part : parts) {
            if (m_eState == Data::ProgressCancelAsked)
                break;
            deleted += DeletePart(part) ? 1 : 0;
        }
        ++handled;
        Data::DataProgressionState state = Data::ProgressSucceeded;
        if (deleted == parts.size()) {
            // A message is done only when none of its parts is left behind.
            ++m_uCount;
            SendDataRemoved(sms);
        } else if (m_eState != Data::ProgressCancelAsked) {
            // A part the modem keeps (its memory not selected, or its
            // delete refused or unanswered) keeps the whole message.
            m_eState = Data::ProgressFailed;
            m_eResult = Data::DataCommandFailed;
            SendProgressError(m_eResult, m_eState, sms);
            state = Data::ProgressFailed;
        }
        if (m_eState == Data::ProgressCancelAsked)
            state = m_eState;
        SendProgress(0, static_cast<unsigned int>(list.size()), handled, state, sms);
        if (state == Data::ProgressCancelAsked)
            m_eState = state;
    }
}

void ATSmsClear::DoOperation()
{
    SendProgressBegin();
    if (!Fetch(ATCmdId::SetSmsMemory) || !Fetch(ATCmdId::DeletePdu)) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataNotConfigured;
        SendProgressEnd(m_eState);
        return;
    }
    std::vector<SmsPtr> sim, device;
    for (const SmsPtr& sms : m_Messages) {
        const SmsMemory memory = sms ? sms->GetMemory() : NoMemory;
        if (memory == SimMemory)
            sim.push_back(sms);
        else if (memory == DeviceMemory)
            device.push_back(sms);
        else if (memory == NoMemory)
            --m_uTotal;
    }
    if (!Open()) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        SendProgressEnd(m_eState);
        return;
    }
    m_eState = Data::ProgressRunning;
    if (SupportMemory(DeviceMemory) != 0 && !device.empty())
        DeleteSms(device);
    if (m_eState != Data::ProgressCancelAsked && SupportMemory(SimMemory) != 0 && !sim.empty())
        DeleteSms(sim);
    Close();
    if (m_eState == Data::ProgressCancelAsked) {
        m_eResult = Data::DataCancelled;
    } else if (m_uCount == m_uTotal) {
        m_eState = Data::ProgressSucceeded;
        m_eResult = Data::DataOk;
    } else {
        m_eState = Data::ProgressFailed;
        m_eResult = m_uCount == 0 ? Data::DataCommandFailed : Data::DataPartial;
    }
    SendProgressEnd(m_eState);
}

ATSmsClearAll::ATSmsClearAll(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters)
    : ATSmsOperation(adapter, parameters), m_uDeleted(0), m_uTotal(0)
{
}

void ATSmsClearAll::DeleteAll(PduMemory memory, unsigned int used, unsigned int capacity)
{
    const unsigned long long first = FirstIndex(memory);
    const unsigned long long last = first + capacity - 1;
    if (used == 0 || capacity == 0 || m_eState == Data::ProgressCancelAsked)
        return;
    unsigned int left = used;
    for (unsigned long long index = first; index <= last && left > 0; ++index) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        ATCommandPtr remove = Fetch(ATCmdId::DeletePdu);
        remove->SetParam(OperationStrings::c_strId, TString<char>(index));
        if (Send(remove)) {
            ++m_uDeleted;
            --left;
            Forget(memory, static_cast<unsigned int>(index));
        }
    }
}

void ATSmsClearAll::Forget(PduMemory memory, unsigned int index)
{
    SmsPtr sms = RemovePdu(Pdu::Create(memory, index, TString<char>(), AllStatuses));
    if (!sms)
        return;
    if (sms->GetPartCount() <= 1) {
        SendDataRemoved(sms);
        return;
    }
    // Told once its last part is gone too.
    for (const SmsPtr& known : m_Shrinking)
        if (known == sms)
            return;
    m_Shrinking.push_back(sms);
}

void ATSmsClearAll::ReportEmptied()
{
    for (const SmsPtr& sms : m_Shrinking) {
        int left = 0;
        {
            Toolkit::MutexLocker lock(*sms);
            left = sms->GetReceivedPartCount();
        }
        if (left == 0)
            SendDataRemoved(sms);
    }
    m_Shrinking.clear();
}

void ATSmsClearAll::EndFailed()
{
    m_eState = Data::ProgressFailed;
    m_eResult = Data::DataCommandFailed;
    SendProgressEnd(m_eState);
    Close();
}

void ATSmsClearAll::DoOperation()
{
    SendProgressBegin();
    ATCommandPtr selectDevice = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr selectSim = Fetch(ATCmdId::SetSmsMemory);
    if (!selectDevice || !Fetch(ATCmdId::DeletePdu)) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataNotConfigured;
        SendProgressEnd(m_eState);
        return;
    }
    if (!Open()) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        SendProgressEnd(m_eState);
        return;
    }
    m_eState = Data::ProgressRunning;
    const unsigned int deviceCapacity = Bounded(SupportMemory(DeviceMemory), DeviceMemory, "capacity");
    const unsigned int simCapacity = Bounded(SupportMemory(SimMemory), SimMemory, "capacity");
    unsigned int deviceUsed = 0;
    if (deviceCapacity != 0) {
        selectDevice->SetParam(OperationStrings::c_strMemory, StorageName(DeviceMemory));
        if (Send(selectDevice)) {
            deviceUsed = Bounded(Number(selectDevice, OperationStrings::c_strUsed), DeviceMemory, "used");
            m_uTotal += deviceUsed;
        }
    }
    bool simSelected = false;
    if (simCapacity != 0) {
        selectSim->SetParam(OperationStrings::c_strMemory, StorageName(SimMemory));
        if (!Send(selectSim)) {
            ReportEmptied();
            return EndFailed();
        }
        simSelected = true;
        const unsigned int used = Bounded(Number(selectSim, OperationStrings::c_strUsed), SimMemory, "used");
        m_uTotal += used;
        DeleteAll(SimMemory, used, simCapacity);
    }
    if (deviceCapacity != 0 && m_eState != Data::ProgressCancelAsked && m_uDeleted < m_uTotal && deviceUsed != 0) {
        if (simSelected) {
            ATCommandPtr again = Fetch(ATCmdId::SetSmsMemory);
            again->SetParam(OperationStrings::c_strMemory, StorageName(DeviceMemory));
            if (!Send(again)) {
                ReportEmptied();
                return EndFailed();
            }
            deviceUsed = Bounded(Number(again, OperationStrings::c_strUsed), DeviceMemory, "used");
        }
        DeleteAll(DeviceMemory, deviceUsed, deviceCapacity);
    }
    Close();
    ReportEmptied();
    if (m_eState == Data::ProgressCancelAsked) {
        m_eResult = Data::DataCancelled;
    } else if (m_uDeleted == m_uTotal) {
        m_eState = Data::ProgressSucceeded;
        m_eResult = Data::DataOk;
    } else {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataPartial;
    }
    SendProgressEnd(m_eState);
}

} // namespace Messages
