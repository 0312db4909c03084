#include "sms/SmsAdapterLib/ATSmsImport.h"

#include "toolkit/core/ILogger.h"

#include <algorithm>

namespace Messages {

using Devices::ATCmdId;

ATSmsImport::ATSmsImport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, std::vector<SmsPtr>& out)
    : ATSmsOperation(adapter, parameters), m_Out(out), m_uTotal(0), m_uCount(0)
{
    m_Out.clear();
}

void ATSmsImport::ExtractPduData(const ATCommandPtr& read, PduMemory memory, unsigned int defaultIndex)
{
    const std::vector<detail::ListedPdu> pdus = detail::ReadPduPairs(Lines(read), defaultIndex);
    for (const detail::ListedPdu& listed : pdus) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        SmsPtr sms = AddPdu(Pdu::Create(memory, listed.index, listed.data, static_cast<PduStatus>(listed.status)));
        if (sms) {
            if (sms->GetPartCount() > 1) {
                if (std::find(m_MultipartEmitted.begin(), m_MultipartEmitted.end(), sms) == m_MultipartEmitted.end()) {
                    m_MultipartEmitted.push_back(sms);
                    m_Out.push_back(sms);
                }
            } else {
                m_Out.push_back(sms);
            }
        }
        m_eState = Data::ProgressSucceeded;
        ++m_uCount;
        SendProgress(0, m_uTotal, m_uCount, m_eState, sms);
    }
}

void ATSmsImport::ReadOneByOne(PduMemory memory, unsigned int used, unsigned int capacity)
{
    const unsigned int first = FirstIndex(memory);
    const unsigned long long end = static_cast<unsigned long long>(first) + capacity;
    if (first >= end || used == 0)
        return;
    unsigned int found = 0;
    unsigned int silentInARow = 0;
    for (unsigned long long index = first; index < end && found < used; ++index) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        ATCommandPtr read = Fetch(ATCmdId::GetSinglePdu);
        if (!read)
            return;
        read->SetParam(OperationStrings::c_strId, TString<char>(index));
        if (Send(read)) {
            silentInARow = 0;
            if (read->replies.size() == 2) {
                ExtractPduData(read, memory, static_cast<unsigned int>(index));
                ++found;
            }
        } else if (WasSilent()) {
            m_eState = Data::ProgressFailed;
            m_eResult = Data::DataCommandFailed;
            SendProgressError(Data::DataCommandFailed, m_eState, SmsPtr());
            // A modem gone quiet would hold the caller a time-out per slot.
            if (++silentInARow >= c_uMaxSilentReads) {
                KX_LOG_WARNING("Memory " << static_cast<unsigned int>(memory) << ": " << silentInARow
                                         << " reads without a reply in a row, the rest is not read");
                return;
            }
        } else {
            silentInARow = 0;
        }
    }
}

void ATSmsImport::ReadAll(PduMemory memory)
{
    ATCommandPtr list = Fetch(ATCmdId::GetAllPdu);
    if (!Send(list)) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        SendProgressError(Data::DataCommandFailed, m_eState, SmsPtr());
        return;
    }
    if (m_eState != Data::ProgressCancelAsked)
        ExtractPduData(list, memory, 0);
}

void ATSmsImport::RetrievePDUFromActiveMemory(PduMemory memory, unsigned int used, unsigned int capacity)
{
    m_eState = Data::ProgressRunning;
    SendProgressSpinning(m_eState, SmsPtr());
    if (m_eState == Data::ProgressCancelAsked)
        return;
    if (m_Parameters.GetMessagesSettings().m_bSinglePduRetrieval)
        ReadOneByOne(memory, used, capacity);
    else
        ReadAll(memory);
}

bool ATSmsImport::Select(const ATCommandPtr& select, PduMemory memory, unsigned int& used)
{
    if (!Send(select))
        return false;
    used = Bounded(Number(select, OperationStrings::c_strUsed), memory, "used");
    m_pCaps->SetMemoryCount(memory, used, SupportMemory(memory));
    return true;
}

void ATSmsImport::EndFailed()
{
    m_eState = Data::ProgressFailed;
    m_eResult = Data::DataCommandFailed;
    SendProgressEnd(m_eState);
    Close();
}

void ATSmsImport::DoOperation()
{
    m_eState = Data::ProgressFailed;
    m_eResult = Data::DataCommandFailed;
    SendProgressBegin();
    ATCommandPtr selectDevice = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr selectSim = Fetch(ATCmdId::SetSmsMemory);
    const bool configured = selectDevice && Fetch(ATCmdId::GetSinglePdu) && Fetch(ATCmdId::GetAllPdu);
    if (!Open()) {
        SendProgressError(Data::DataCommandFailed, m_eState, SmsPtr());
        SendProgressEnd(Data::ProgressFailed);
        return;
    }
    if (!configured) {
        m_eResult = Data::DataNotConfigured;
        SendProgressError(m_eResult, m_eState, SmsPtr());
        Close();
        SendProgressEnd(Data::ProgressFailed);
        return;
    }
    selectDevice->SetParam(OperationStrings::c_strMemory, StorageName(DeviceMemory));
    selectSim->SetParam(OperationStrings::c_strMemory, StorageName(SimMemory));

    const unsigned int deviceCapacity = Bounded(SupportMemory(DeviceMemory), DeviceMemory, "capacity");
    const unsigned int simCapacity = Bounded(SupportMemory(SimMemory), SimMemory, "capacity");
    unsigned int deviceUsed = 0;
    if (deviceCapacity != 0) {
        if (!Select(selectDevice, DeviceMemory, deviceUsed))
            return EndFailed();
        m_uTotal += deviceUsed;
    }
    bool simSelected = false;
    if (simCapacity != 0) {
        unsigned int used = 0;
        if (!Select(selectSim, SimMemory, used))
            return EndFailed();
        simSelected = true;
        m_uTotal += used;
        if (used != 0)
            RetrievePDUFromActiveMemory(SimMemory, used, simCapacity);
    }
    // The SIM's list may hold more than its count said (a message that
    // arrived meanwhile): the device memory is read for its own count.
    if (deviceCapacity != 0 && m_eState != Data::ProgressCancelAsked && deviceUsed != 0) {
        if (simSelected) {
            // Filled once already: the device selection is sent again.
            ATCommandPtr again = Fetch(ATCmdId::SetSmsMemory);
            again->SetParam(OperationStrings::c_strMemory, StorageName(DeviceMemory));
            if (!Select(again, DeviceMemory, deviceUsed))
                return EndFailed();
        }
        if (deviceUsed != 0)
            RetrievePDUFromActiveMemory(DeviceMemory, deviceUsed, deviceCapacity);
    }
    // Partly read only when PDUs the counts announced were not read: more
    // than announced (arrivals while listing) is all of them.
    if (m_eState != Data::ProgressCancelAsked)
        m_eState = m_uCount >= m_uTotal ? Data::ProgressSucceeded : Data::ProgressPartial;
    Close();
    SetResultFromState();
    SendProgressEnd(m_eState);
}

ATSmsImportReceived::ATSmsImportReceived(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters,
                                         PduMemory memory, unsigned int index)
    : ATSmsOperation(adapter, parameters), m_eMemory(memory), m_uIndex(index)
{
}

void ATSmsImportReceived::Fail(Data::DataAdapterError error)
{
    m_eState = Data::ProgressFailed;
    m_eResult = error;
    SendSmsReceived(SmsPtr());
}

void ATSmsImportReceived::DoOperation()
{
    ATCommandPtr select = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr read = Fetch(ATCmdId::GetSinglePdu);
    if (!select || !read)
        return Fail(Data::DataNotConfigured);
    if (SupportMemory(m_eMemory) == 0)
        return Fail(Data::DataNotAvailable);
    if (!Open())
        return Fail(Data::DataCommandFailed);
    // A store the settings do not name is read as the device store, and
    // its PDUs belong there: labelled "not stored" they could never be
    // deleted and would come back with the next import.
    const PduMemory stored = m_eMemory == SimMemory ? SimMemory : DeviceMemory;
    select->SetParam(OperationStrings::c_strMemory, StorageName(stored));
    read->SetParam(OperationStrings::c_strId, TString<char>(m_uIndex));
    if (!Send(select) || !Send(read)) {
        Fail(Data::DataCommandFailed);
        Close();
        return;
    }
    m_pCaps->SetMemoryCount(stored, Number(select, OperationStrings::c_strUsed),
                            Number(select, OperationStrings::c_strMax));
    std::vector<detail::LineGroups> lines = Lines(read);
    // A header without its PDU line still makes a (empty) PDU here.
    if (lines.size() % 2 == 1)
        lines.push_back(detail::LineGroups());
    for (const detail::ListedPdu& listed : detail::ReadPduPairs(lines, m_uIndex)) {
        if (m_eState == Data::ProgressCancelAsked)
            break;
        SendSmsReceived(AddPdu(Pdu::Create(stored, listed.index, listed.data, static_cast<PduStatus>(listed.status))));
    }
    m_eResult = Data::DataOk;
    m_eState = Data::ProgressSucceeded;
    Close();
}

} // namespace Messages
