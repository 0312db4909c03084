#include "device/PinCodeAdapter.h"

#include "device/Device.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"

#include <chrono>
#include <thread>

namespace Devices {

namespace {

typedef ATCommandPtr CommandPtr;

bool AllDigits(const TString<char>& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// First reply's named group; false when there is no reply or no group.
bool ReadGroup(const ComCore::ATCommand& command, const char* name, TString<char>& value)
{
    if (command.replies.empty() || !command.replies.front())
        return false;
    return command.replies.front()->GetParam(name, value);
}

// The named group from the first reply line that carries it: a counter
// command may give all counts on one line (+XPINCNT: 3,3,10,10) or one
// per line (+CPINR: SIM PIN,3,3 then +CPINR: SIM PUK,10,10...).
bool ReadGroupOfAnyLine(const ComCore::ATCommand& command, const char* name, TString<char>& value)
{
    for (const ComCore::ATCommand::ATReplyPtr& reply : command.replies)
        if (reply && reply->GetParam(name, value))
            return true;
    return false;
}

uint32_t ReadNumber(const TString<char>& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10 + static_cast<uint32_t>(text[i] - '0');
    return n;
}

} // namespace

bool ReadRetryCounts(const ComCore::ATCommand& command, PinRetryCount& counts)
{
    TString<char> pin, pin2, puk, puk2;
    if (!ReadGroupOfAnyLine(command, "pin", pin) || !ReadGroupOfAnyLine(command, "pin2", pin2) ||
        !ReadGroupOfAnyLine(command, "puk", puk) || !ReadGroupOfAnyLine(command, "puk2", puk2))
        return false;
    counts.m_uPin = ReadNumber(pin);
    counts.m_uPin2 = ReadNumber(pin2);
    counts.m_uPuk = ReadNumber(puk);
    counts.m_uPuk2 = ReadNumber(puk2);
    return true;
}

bool RunJobAndWait(Device& device, CommunicationJobPtr job, bool priority)
{
    if (!device.AddOperation(job, priority))
        return false;
    // The wait ends as soon as the job does. A queued job that loses its
    // channels (the modem went away) or is cancelled never ends: each slice
    // looks for that.
    while (!job->WaitEnded(100)) {
        if (job->IsCancelRequested() && !job->IsOperationRunning())
            return false;
        if (!device.HasChannels() && !job->IsOperationRunning())
            return job->WaitEnded(0);
    }
    return true;
}

// Jobs

PinCodeOperation::PinCodeOperation(const Parameters& parameters)
    : ATCommunicationJob(parameters.GetCommunicationSettings(), 0x10000, 0), m_eResult(PinCodeNotDone),
      m_Parameters(parameters)
{
}

void PinCodeOperation::DoOperation()
{
    if (!m_pATProtocol || !m_pATProtocol->Open()) {
        m_eResult = PinCodeFailed;
        return;
    }
    Run();
    m_pATProtocol->Close();
}

bool PinCodeOperation::Send(ComCore::ATCommand& command)
{
    return m_pATProtocol->SendCommand(command);
}

PinCodeResult PinCodeOperation::SendChange(ComCore::ATCommand& command)
{
    if (Send(command))
        return PinCodeOk;
    if (command.IsUnanswered())
        return PinCodeUnanswered;
    // A port error without the mark: the command was not written whole, so
    // the SIM never saw it and no attempt was spent.
    return m_pATProtocol->error.code == ComCore::ComErrorProtocolIO ? PinCodeNotSent : PinCodeFailed;
}

void PinCodeOperation::Delay()
{
    const unsigned int ms = m_Parameters.GetDeviceSettings().m_uSetPinCodeDelay;
    if (ms != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GetPinStatus::Run()
{
    const ATCmdSettings& table = m_Parameters.GetATCmdSettings();
    CommandPtr command = table.GetCommand(ATCmdId::CPIN_Q);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    TString<char> status;
    if (!Send(*command) || !ReadGroup(*command, "result", status)) {
        m_eResult = PinCodeFailed;
        return;
    }
    static const struct
    {
        ATCmdExtendedReply pattern;
        SecurityCode code;
    } order[] = {
        {ATCmdExtendedReply::ExtRepSimReady, SimReady},        {ATCmdExtendedReply::ExtRepPhSimPin, PhSimPin},
        {ATCmdExtendedReply::ExtRepPhFSimPin, PhFSimPin},      {ATCmdExtendedReply::ExtRepPhFSimPuk, PhFSimPuk},
        {ATCmdExtendedReply::ExtRepSimPin2, SimPin2},          {ATCmdExtendedReply::ExtRepSimPuk2, SimPuk2},
        {ATCmdExtendedReply::ExtRepPhNetPin, PhNetPin},        {ATCmdExtendedReply::ExtRepPhNetPuk, PhNetPuk},
        {ATCmdExtendedReply::ExtRepPhNetSubPin, PhNetSubPin},  {ATCmdExtendedReply::ExtRepPhNetSubPuk, PhNetSubPuk},
        {ATCmdExtendedReply::ExtRepPhSpPin, PhSpPin},          {ATCmdExtendedReply::ExtRepPhSpPuk, PhSpPuk},
        {ATCmdExtendedReply::ExtRepPhCorpPin, PhCorpPin},      {ATCmdExtendedReply::ExtRepPhCorpPuk, PhCorpPuk},
        {ATCmdExtendedReply::ExtRepSimPin, SimPin},            {ATCmdExtendedReply::ExtRepSimPuk, SimPuk},
        {ATCmdExtendedReply::ExtRepSimBlocked, SimBlocked},
    };
    for (const auto& entry : order) {
        RegExpPtr pattern = table.GetExtendedReplyPattern(entry.pattern);
        if (pattern && pattern->IsMatch(status)) {
            m_Code = entry.code;
            m_eResult = PinCodeOk;
            return;
        }
    }
    m_eResult = PinCodeFailed;
}

void GetRetryCount::Run()
{
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::GetRetryCount);
    if (!command) {
        m_eResult = PinCodeNotDone;
        return;
    }
    // Many modems keep no counters (a generic one refuses +CPINR), and the
    // counts are read at every question: that refusal is told once.
    command->SetPolled(true);
    m_eResult = Send(*command) && ReadRetryCounts(*command, m_Counts) ? PinCodeOk : PinCodeFailed;
}

void PinCodeRequestEnabled::Run()
{
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::CheckPinCodeRequest);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    TString<char> mode;
    if (!Send(*command) || !ReadGroup(*command, "mode", mode)) {
        m_eResult = PinCodeFailed;
        return;
    }
    m_bEnabled = mode == "1";
    m_eResult = PinCodeOk;
}

void EnablePinCodeRequest::Run()
{
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::EnablePinCode);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    command->SetSensitive(true);
    command->SetParam("enable", m_bEnable ? "1" : "0");
    command->SetParam("pin", m_strPin);
    m_eResult = SendChange(*command);
}

void ChangePinCode::Run()
{
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::ChangePinCode);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    // "old" and "new" are not names the engine knows as secret.
    command->SetSensitive(true);
    if (m_eCode == SimPin)
        command->SetParam("cat", "SC");
    else if (m_eCode == SimPin2)
        command->SetParam("cat", "P2");
    command->SetParam("old", m_strOld);
    command->SetParam("new", m_strNew);
    m_eResult = SendChange(*command);
    if (m_eResult == PinCodeOk)
        Delay();
}

void SetPinCode::Run()
{
    ATCmdId id;
    switch (m_eCode) {
    case SimPin:
    case SimPin2:
        id = ATCmdId::CPIN_S;
        break;
    case SimPuk:
    case SimPuk2:
    // Every PUK goes with the new code in one +CPIN, as the SIM's does.
    case PhFSimPuk:
    case PhNetPuk:
    case PhNetSubPuk:
    case PhSpPuk:
    case PhCorpPuk:
        id = ATCmdId::SetPUKStatus;
        break;
    case PhSimPin:
        id = ATCmdId::SetPhSimStatus;
        break;
    case PhFSimPin:
        id = ATCmdId::SetPhFSimStatus;
        break;
    case PhNetPin:
        id = ATCmdId::SetPhNetStatus;
        break;
    case PhNetSubPin:
        id = ATCmdId::SetPhNetSubStatus;
        break;
    case PhSpPin:
        id = ATCmdId::SetPhSpStatus;
        break;
    case PhCorpPin:
        id = ATCmdId::SetPhCorpStatus;
        break;
    default:
        m_eResult = PinCodeNotSupported;
        return;
    }
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(id);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    command->SetSensitive(true);
    command->SetParam("pin", m_strPin);
    command->SetParam("puk", m_strPuk);
    m_eResult = SendChange(*command);
    if (m_eResult == PinCodeOk)
        Delay();
}

void FacilityLockRequest::Run()
{
    static const ATCmdId commands[] = {
        ATCmdId::SetCNTRLStatus,  ATCmdId::SetPhSimStatus, ATCmdId::SetPhFSimStatus, ATCmdId::SetSimCardStatus,
        ATCmdId::SetBAOCStatus,   ATCmdId::SetBOICStatus,  ATCmdId::SetBOICHCStatus, ATCmdId::SetBAICStatus,
        ATCmdId::SetBICRoamStatus, ATCmdId::SetNTStatus,   ATCmdId::SetNMStatus,     ATCmdId::SetNSStatus,
        ATCmdId::SetNAStatus,     ATCmdId::SetABStatus,    ATCmdId::SetAGStatus,     ATCmdId::SetACStatus,
        ATCmdId::SetFDStatus,     ATCmdId::SetPhNetStatus, ATCmdId::SetPhNetSubStatus, ATCmdId::SetPhSpStatus,
        ATCmdId::SetPhCorpStatus,
    };
    if (m_eLock == LockNone || m_eLock > LockPhCorp) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    CommandPtr command = m_Parameters.GetATCmdSettings().GetCommand(commands[m_eLock - 1]);
    if (!command) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    command->SetSensitive(true);
    command->SetParam("pin", m_strPin);
    m_eResult = SendChange(*command);
}

void FacilityLockCapacities::Run()
{
    const ATCmdSettings& table = m_Parameters.GetATCmdSettings();
    CommandPtr list = table.GetCommand(ATCmdId::RequestFacilityLockCapacities);
    if (!list) {
        m_eResult = PinCodeNotSupported;
        return;
    }
    if (!Send(*list)) {
        m_eResult = PinCodeFailed;
        return;
    }
    TString<char> text;
    ReadGroup(*list, "result", text);
    static const char* const facilities[] = {"PS", "PN", "PU", "PP", "PC"};
    if (!text.empty()) {
        for (const char* facility : facilities) {
            if (text.find(facility) == TString<char>::npos)
                continue;
            CommandPtr check = table.GetCommand(ATCmdId::CheckFacilityLockRequest);
            if (!check)
                continue;
            check->SetParam("fac", facility);
            TString<char> mode;
            const bool active = Send(*check) && ReadGroup(*check, "mode", mode) && mode == "1";
            KX_LOG_INFO("lock code : " << facility << " -> " << (active ? "1" : "0"));
            m_Locks.insert(std::make_pair(TString<char>(facility), active));
        }
    }
    m_eResult = PinCodeOk;
}

// Adapter

bool PinCodeAdapter::IsValidPin(const TString<char>& pin)
{
    return pin.size() >= 4 && pin.size() <= 8 && AllDigits(pin);
}

bool PinCodeAdapter::IsValidPuk(const TString<char>& puk)
{
    return puk.size() == 8 && AllDigits(puk);
}

namespace {

const size_t c_uLongestControlKey = 16;

bool IsSimCode(uint32_t code)
{
    const uint32_t kind = code & 0xFF;
    return kind == (SimPin & 0xFF) || kind == (SimPin2 & 0xFF);
}

bool IsValidControlKey(const TString<char>& key)
{
    return key.size() >= 4 && key.size() <= c_uLongestControlKey && AllDigits(key);
}

} // namespace

bool PinCodeAdapter::IsValidPinFor(SecurityCode code, const TString<char>& pin)
{
    return IsSimCode(code) ? IsValidPin(pin) : IsValidControlKey(pin);
}

bool PinCodeAdapter::IsValidPukFor(SecurityCode code, const TString<char>& puk)
{
    return IsSimCode(code) ? IsValidPuk(puk) : IsValidControlKey(puk);
}

bool PinCodeAdapter::IsValidFacilityPassword(FacilityLockCode lock, const TString<char>& password)
{
    switch (lock) {
    case LockPhSim:
    case LockPhFSim:
    case LockPhNet:
    case LockPhNetSub:
    case LockPhSp:
    case LockPhCorp:
        return IsValidControlKey(password);
    default:
        return IsValidPin(password);
    }
}

bool PinCodeAdapter::Run(CommunicationJobPtr job)
{
    return RunJobAndWait(m_device, job, true);
}

PinCodeResult PinCodeAdapter::GetStatus(SecurityCode& code)
{
    Toolkit::smart_ptr<GetPinStatus, Toolkit::smart_ptr_policy> job(new GetPinStatus(*m_device.GetParameters(), code));
    if (!Run(job))
        return PinCodeNotDone;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::GetRetryCount(PinRetryCount& counts)
{
    // Without the command the job would send nothing, yet it would wait
    // for the channel and hold it for its run and the pause after it.
    if (!m_device.GetParameters()->GetATCmdSettings().GetCommand(ATCmdId::GetRetryCount))
        return PinCodeNotDone;
    PinRetryCount read;
    Toolkit::smart_ptr<Devices::GetRetryCount, Toolkit::smart_ptr_policy> job(
        new Devices::GetRetryCount(*m_device.GetParameters(), read));
    if (!Run(job))
        return PinCodeNotDone;
    if (job->GetResult() == PinCodeOk)
        counts = read;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::IsPinRequestEnabled(bool& enabled)
{
    Toolkit::smart_ptr<PinCodeRequestEnabled, Toolkit::smart_ptr_policy> job(
        new PinCodeRequestEnabled(*m_device.GetParameters()));
    if (!Run(job))
        return PinCodeNotDone;
    enabled = job->IsEnabled();
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::EnablePinRequest(const TString<char>& pin, bool enable)
{
    if (!IsValidPin(pin))
        return PinCodeInvalidArgument;
    Toolkit::smart_ptr<EnablePinCodeRequest, Toolkit::smart_ptr_policy> job(
        new EnablePinCodeRequest(*m_device.GetParameters(), pin, enable));
    if (!Run(job))
        return PinCodeNotDone;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::ChangePinCode(const TString<char>& oldCode, const TString<char>& newCode,
                                            SecurityCode code)
{
    if (oldCode.empty() || newCode.empty())
        return PinCodeInvalidArgument;
    if (oldCode == newCode)
        return PinCodeUnchanged;
    if (code != SimPin && code != SimPin2)
        return PinCodeNotDone;
    if (!IsValidPin(oldCode) || !IsValidPin(newCode))
        return PinCodeInvalidArgument;
    Toolkit::smart_ptr<Devices::ChangePinCode, Toolkit::smart_ptr_policy> job(
        new Devices::ChangePinCode(*m_device.GetParameters(), oldCode, newCode, code));
    if (!Run(job))
        return PinCodeNotDone;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::SetPinCode(SecurityCode code, const TString<char>& pin, const TString<char>& puk)
{
    if (pin.empty())
        return PinCodeInvalidArgument;
    const bool pinCode = code >= 0x20000001 && code <= 0x20000008;
    const bool pukCode = code == SimPuk || code == SimPuk2 || code == PhFSimPuk || code == PhNetPuk ||
                         code == PhNetSubPuk || code == PhSpPuk || code == PhCorpPuk;
    if (!pinCode && !pukCode)
        return PinCodeInvalidArgument;
    if (!IsValidPinFor(code, pin))
        return PinCodeInvalidArgument;
    if ((pukCode || !puk.empty()) && !IsValidPukFor(code, puk))
        return PinCodeInvalidArgument;
    Toolkit::smart_ptr<Devices::SetPinCode, Toolkit::smart_ptr_policy> job(
        new Devices::SetPinCode(*m_device.GetParameters(), code, pin, puk));
    if (!Run(job))
        return PinCodeNotDone;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::SetFacilityLock(FacilityLockCode lock, const TString<char>& pin)
{
    if (!IsValidFacilityPassword(lock, pin))
        return PinCodeInvalidArgument;
    Toolkit::smart_ptr<FacilityLockRequest, Toolkit::smart_ptr_policy> job(
        new FacilityLockRequest(*m_device.GetParameters(), pin, lock));
    if (!Run(job))
        return PinCodeNotDone;
    return job->GetResult();
}

PinCodeResult PinCodeAdapter::QueryFacilityLockCapacities(std::map<TString<char>, bool>& locks)
{
    Toolkit::smart_ptr<FacilityLockCapacities, Toolkit::smart_ptr_policy> job(
        new FacilityLockCapacities(*m_device.GetParameters()));
    if (!Run(job))
        return PinCodeNotDone;
    locks = job->GetLocks();
    return job->GetResult();
}

} // namespace Devices
