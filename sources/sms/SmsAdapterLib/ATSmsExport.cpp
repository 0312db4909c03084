#include "sms/SmsAdapterLib/ATSmsExport.h"

#include "toolkit/core/ILogger.h"

#include <limits>

namespace Messages {

using Devices::ATCmdId;

ATSmsExport::ATSmsExport(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters,
                         const std::vector<SmsPtr>& messages)
    : ATSmsOperation(adapter, parameters), m_Messages(messages), m_uCount(0),
      m_uTotal(static_cast<unsigned int>(messages.size()))
{
}

bool ATSmsExport::Spin()
{
    m_eState = Data::ProgressRunning;
    SendProgressSpinning(m_eState, SmsPtr());
    if (m_eState != Data::ProgressCancelAsked)
        return false;
    m_eResult = Data::DataCancelled;
    SendProgressEnd(m_eState);
    return true;
}

bool ATSmsExport::SendPart(ATCmdId first, ATCmdId second, const PduPtr& part, ATCommandPtr& body)
{
    ATCommandPtr length = Fetch(first);
    body = Fetch(second);
    const TString<char> hex = part->m_pPdu->GetString();
    unsigned int octets = 0;
    if (!detail::TpduLength(hex, octets)) {
        KX_LOG_WARNING("Part " << part->m_uIndex << ": its service-centre field claims more than the PDU holds");
        return false;
    }
    length->SetParam(OperationStrings::c_strLength, TString<char>(octets));
    body->SetParam(OperationStrings::c_strData, hex);
    return Send(length) && Send(body);
}

Data::DataAdapterError ATSmsExport::SendFailure(const ATCommandPtr& body)
{
    // The body written whole and no answer: the modem may send it when it
    // wakes, so a retry could send it twice.
    if (body && body->IsUnanswered()) {
        KX_LOG_WARNING("The modem did not answer a part it was given: it may have been sent");
        return Data::DataUnconfirmed;
    }
    return Data::DataCommandFailed;
}

void ATSmsExport::PartFailed(const PduPtr& part, const SmsPtr& sms, Data::DataAdapterError error)
{
    part->m_eStatus = StoredUnsent;
    {
        Toolkit::MutexLocker lock(*sms);
        sms->m_eStatus = StoredUnsent;
    }
    m_eState = Data::ProgressFailed;
    m_eResult = error;
    SendProgressError(error, m_eState, sms);
}

void ATSmsExport::PartSent(const PduPtr& part, const SmsPtr& sms, const Toolkit::DateTime& now)
{
    part->m_eStatus = StoredSent;
    Toolkit::MutexLocker lock(*sms);
    sms->m_eStatus = StoredSent;
    sms->m_pTimeStamp = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(now));
}

void ATSmsExport::SendSms(const std::vector<SmsPtr>& list)
{
    Toolkit::DateTime now;
    now.Now();
    for (const SmsPtr& sms : list) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        const PduSlots parts = sms->GetAllPdu();
        const unsigned int expected = sms->GetPartCount();
        bool failed = false;
        for (unsigned int i = 0; i < expected && m_eState != Data::ProgressCancelAsked; ++i) {
            const PduPtr& part = parts.get()[i];
            if (!part || !part->m_pPdu)
                continue;
            ATCommandPtr body;
            if (SendPart(ATCmdId::SendPdu1, ATCmdId::SendPdu2, part, body)) {
                part->m_eMemory = NoMemory;
                part->m_uIndex = 0;
                PartSent(part, sms, now);
            } else {
                PartFailed(part, sms, SendFailure(body));
                failed = true;
            }
        }
        if (m_eState != Data::ProgressCancelAsked && !failed) {
            m_eState = Data::ProgressSucceeded;
            ++m_uCount;
            SendProgress(0, m_uTotal, m_uCount, m_eState, sms);
        }
    }
}

void ATSmsExport::StoreAndSendSms(PduMemory memory, const std::vector<SmsPtr>& list)
{
    Toolkit::DateTime now;
    now.Now();
    ATCommandPtr select = Fetch(ATCmdId::SetSmsMemory);
    if (select)
        select->SetParam(OperationStrings::c_strMemory, StorageName(memory));
    if (!Send(select)) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        SendProgressError(m_eResult, m_eState, SmsPtr());
        return;
    }
    const unsigned long long used = Number(select, OperationStrings::c_strUsed);
    const unsigned long long max =
        Number(select, OperationStrings::c_strMax, std::numeric_limits<unsigned long long>::max());
    m_pCaps->SetMemoryCount(memory, used, max);
    unsigned long long planned = used;
    unsigned long long stored = used;
    for (const SmsPtr& sms : list) {
        if (m_eState == Data::ProgressCancelAsked)
            return;
        const PduSlots parts = sms->GetAllPdu();
        const unsigned int expected = sms->GetPartCount();
        planned += expected;
        if (planned > max) {
            m_eState = Data::ProgressFailed;
            m_eResult = Data::DataMemoryFull;
            SendProgressError(m_eResult, m_eState, sms);
            return;
        }
        bool failed = false;
        for (unsigned int i = 0; i < expected && m_eState != Data::ProgressCancelAsked; ++i) {
            const PduPtr& part = parts.get()[i];
            if (!part || !part->m_pPdu)
                continue;
            ATCommandPtr written;
            if (!SendPart(ATCmdId::WritePdu1, ATCmdId::WritePdu2, part, written)) {
                m_eState = Data::ProgressFailed;
                m_eResult = Data::DataCommandFailed;
                SendProgressError(m_eResult, m_eState, sms);
                failed = true;
                continue;
            }
            // The index comes from the modem: only a decimal number goes
            // into the send-from-storage command.
            TString<char> id;
            unsigned long long index = 0;
            if (!Group(written, OperationStrings::c_strId, id) || !detail::ReadDecimal(id, index) ||
                index > std::numeric_limits<unsigned int>::max()) {
                KX_LOG_WARNING("Memory " << static_cast<unsigned int>(memory)
                                         << ": the written part's index is not a number, it is not sent");
                PartFailed(part, sms, Data::DataCommandFailed);
                failed = true;
                continue;
            }
            ++stored;
            part->m_uIndex = static_cast<unsigned int>(index);
            part->m_eMemory = memory;
            m_pCaps->SetMemoryCount(memory, stored, max);
            ATCommandPtr sendStored = Fetch(ATCmdId::SendStoredPdu);
            sendStored->SetParam(OperationStrings::c_strId, TString<char>(index));
            if (Send(sendStored)) {
                PartSent(part, sms, now);
            } else {
                PartFailed(part, sms, SendFailure(sendStored));
                failed = true;
            }
        }
        if (m_eState != Data::ProgressCancelAsked && !failed) {
            m_eState = Data::ProgressSucceeded;
            ++m_uCount;
            SendProgress(0, m_uTotal, m_uCount, m_eState, sms);
        }
    }
}

void ATSmsExport::DoOperation()
{
    m_eState = Data::ProgressRunning;
    m_eResult = Data::DataCommandFailed;
    SendProgressBegin();
    if (Spin())
        return;
    std::vector<SmsPtr> sim, device, direct;
    for (const SmsPtr& sms : m_Messages) {
        if (!sms)
            continue;
        const SmsMemory memory = sms->GetMemory();
        (memory == SimMemory ? sim : memory == DeviceMemory ? device : direct).push_back(sms);
    }
    if (!Fetch(ATCmdId::SendPdu1) || !Fetch(ATCmdId::SendPdu2) || !Fetch(ATCmdId::WritePdu1) ||
        !Fetch(ATCmdId::WritePdu2) || !Fetch(ATCmdId::SendStoredPdu)) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataNotConfigured;
        SendProgressEnd(m_eState);
        return;
    }
    if (Spin())
        return;
    const bool simUsable = SupportMemory(SimMemory) != 0;
    const bool deviceUsable = SupportMemory(DeviceMemory) != 0;
    if (!deviceUsable) {
        std::vector<SmsPtr>& to = simUsable ? sim : direct;
        to.insert(to.end(), device.begin(), device.end());
        device.clear();
    }
    if (!simUsable) {
        std::vector<SmsPtr>& to = deviceUsable ? device : direct;
        to.insert(to.end(), sim.begin(), sim.end());
        sim.clear();
    }
    if (Spin())
        return;
    if (!Open()) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        SendProgressError(m_eResult, m_eState, SmsPtr());
    } else {
        if (simUsable && !sim.empty())
            StoreAndSendSms(SimMemory, sim);
        if (deviceUsable && !device.empty())
            StoreAndSendSms(DeviceMemory, device);
        if (m_eState != Data::ProgressCancelAsked && !direct.empty())
            SendSms(direct);
        if (m_eState != Data::ProgressCancelAsked && m_eState != Data::ProgressFailed)
            m_eState = m_uCount == m_uTotal ? Data::ProgressSucceeded : Data::ProgressPartial;
        Close();
    }
    SetResultFromState();
    SendProgressEnd(m_eState);
}

} // namespace Messages
