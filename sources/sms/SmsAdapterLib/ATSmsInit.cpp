#include "sms/SmsAdapterLib/ATSmsInit.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

namespace Messages {

using Devices::ATCmdId;

ATSmsInit::ATSmsInit(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters)
    : ATSmsOperation(adapter, parameters)
{
}

void ATSmsInit::Fail(Data::DataAdapterError error)
{
    m_eState = Data::ProgressFailed;
    m_eResult = error;
    SendProgressError(error, m_eState, SmsPtr());
}

bool ATSmsInit::WaitForModem(const ATCommandPtr& check)
{
    const Devices::DeviceSettings& device = m_Parameters.GetDeviceSettings();
    if (!check)
        return true;
    for (unsigned int attempt = 0; attempt < device.m_uReadyRetryCount; ++attempt) {
        if (Send(check))
            return true;
        if (WasSilent())
            return false;
        Toolkit::Thread::Sleep(device.m_uReadyRetryDelay);
    }
    // Answering, even with errors: try the rest anyway.
    return true;
}

void ATSmsInit::RecordMemory(const ATCommandPtr& select, PduMemory memory)
{
    const unsigned int bit = memory == SimMemory ? Devices::MessagesSettings::c_uSimMemory
                                                 : Devices::MessagesSettings::c_uDeviceMemory;
    if (!select || (m_Parameters.GetMessagesSettings().m_uSupportedMemories & bit) == 0)
        return;
    select->SetParam(OperationStrings::c_strMemory, StorageName(memory));
    if (!Send(select))
        return;
    const unsigned int max = Bounded(Number(select, OperationStrings::c_strMax), memory, "capacity");
    const unsigned int used = Bounded(Number(select, OperationStrings::c_strUsed), memory, "used");
    AddSupportedMemory(memory, max);
    m_pCaps->SetMemoryCount(memory, used, max);
}

void ATSmsInit::DoOperation()
{
    ClearSupportedMemories();
    ATCommandPtr selectDevice = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr selectSim = Fetch(ATCmdId::SetSmsMemory);
    ATCommandPtr check = Fetch(ATCmdId::CheckPhoneReady);
    ATCommandPtr memories = Fetch(ATCmdId::GetSmsMemories);
    ATCommandPtr pduMode = Fetch(ATCmdId::SetPduMode);

    if (!Open()) {
        Fail(Data::DataCommandFailed);
        return;
    }
    if (!selectDevice || !memories || !pduMode) {
        Fail(Data::DataNotConfigured);
        Close();
        return;
    }
    if (!WaitForModem(check)) {
        Close();
        Fail(Data::DataNotInitialized);
        return;
    }
    if (!Send(pduMode)) {
        Fail(Data::DataCommandFailed);
        Close();
        return;
    }
    TString<char> offered;
    if (Send(memories) && Group(memories, OperationStrings::c_strMemory, offered)) {
        const Devices::DeviceSettings& device = m_Parameters.GetDeviceSettings();
        if (!offered.HasSubstring(device.m_strDeviceMem))
            selectDevice = ATCommandPtr();
        if (!offered.HasSubstring(device.m_strSimMem))
            selectSim = ATCommandPtr();
    }
    // The SIM last: it is the selected storage afterwards whenever usable.
    RecordMemory(selectDevice, DeviceMemory);
    RecordMemory(selectSim, SimMemory);
    if (HasSupportedMemory())
        m_eState = Data::ProgressSucceeded;
    else
        Fail(Data::DataNotAvailable);
    Close();
    SetResultFromState();
}

ATSmsCount::ATSmsCount(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, SmsMemory memory,
                       unsigned long long& used, unsigned long long& total)
    : ATSmsOperation(adapter, parameters), m_uTotal(total), m_uUsed(used), m_eMemory(memory)
{
}

bool ATSmsCount::RetrieveSmsCount(const ATCommandPtr& select, PduMemory memory)
{
    if (!select)
        return false;
    select->SetParam(OperationStrings::c_strMemory, StorageName(memory));
    if (!Send(select))
        return false;
    const unsigned long long used = Number(select, OperationStrings::c_strUsed);
    const unsigned long long max = Number(select, OperationStrings::c_strMax);
    m_uUsed += used;
    m_uTotal += max;
    // Under the memory asked for: a count of all memories leaves the last
    // memory's figures there.
    m_pCaps->SetMemoryCount(m_eMemory, used, max);
    return true;
}

void ATSmsCount::DoOperation()
{
    SendProgressBegin();
    if (!Fetch(ATCmdId::SetSmsMemory)) {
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
    bool ok = true;
    if (SupportMemory(SimMemory) != 0 && (m_eMemory == NoMemory || m_eMemory == SimMemory))
        ok = RetrieveSmsCount(Fetch(ATCmdId::SetSmsMemory), SimMemory);
    if (SupportMemory(DeviceMemory) != 0 && (m_eMemory == NoMemory || m_eMemory == DeviceMemory))
        ok = RetrieveSmsCount(Fetch(ATCmdId::SetSmsMemory), DeviceMemory) && ok;
    if (ok) {
        m_eState = Data::ProgressSucceeded;
        m_eResult = Data::DataOk;
    } else {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
    }
    Close();
    SendProgressEnd(m_eState);
}

} // namespace Messages
