// The SIM's security state, read and changed through one priority AT job
// per call: which code is asked for, the attempts left, the SIM PIN request,
// entering a PIN or a PUK, changing a PIN, facility locks. Each call blocks
// until its job has run on the device's channel thread; never call it from
// that thread. Codes are digits only (PIN 4 to 8, PUK 8): anything else is
// refused before any AT text exists, and no code is ever logged.
#pragma once

#include "device/CommunicationJob.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>

namespace Devices {

class Device;
class Parameters;

struct KX_EXPORT PinRetryCount
{
    PinRetryCount() : m_uPin(0), m_uPin2(0), m_uPuk(0), m_uPuk2(0) {}
    uint32_t m_uPin;
    uint32_t m_uPin2;
    uint32_t m_uPuk;
    uint32_t m_uPuk2;
};

// The attempts left from the reply lines of the counter command (its
// pattern's groups "pin", "pin2", "puk" and "puk2", each from the first
// line that has it): all on one line (+XPINCNT: 3,3,10,10) or one line per
// code (+CPINR: SIM PIN,3,3, 3GPP TS 27.007). A count is read as a decimal
// number after blanks (no digits give 0). False, `counts` untouched, when
// a group is missing.
KX_EXPORT bool ReadRetryCounts(const ComCore::ATCommand& command, PinRetryCount& counts);

enum PinCodeResult : uint32_t {
    PinCodeOk = 0,
    PinCodeNotSupported = 2,
    PinCodeNotDone = 3,
    PinCodeFailed = 4,
    PinCodeInvalidArgument = 5,
    PinCodeUnchanged = 6,
    // The change went out whole and no final reply came in time: the modem
    // may still carry it out, so it is neither done nor refused.
    PinCodeUnanswered = 7,
    // The change never went out: the port was out of step and the modem did
    // not answer the probe that gets it back. Nothing changed.
    PinCodeNotSent = 8,
};

enum FacilityLockCode : uint32_t {
    LockNone = 0,
    LockCntrl,
    LockPhSim,
    LockPhFSim,
    LockSimCard,
    LockBAOC,
    LockBOIC,
    LockBOICHC,
    LockBAIC,
    LockBICRoam,
    LockNT,
    LockNM,
    LockNS,
    LockNA,
    LockAB,
    LockAG,
    LockAC,
    LockFD,
    LockPhNet,
    LockPhNetSub,
    LockPhSp,
    LockPhCorp,
};

// A one-shot AT job of the PIN family; the result starts at 3 (not done).
class KX_EXPORT PinCodeOperation : public ATCommunicationJob
{
public:
    explicit PinCodeOperation(const Parameters& parameters);
    virtual ~PinCodeOperation() {}

    virtual Detection::Features GetFeatures() const { return Detection::FeatureATCommand; }
    PinCodeResult GetResult() const { return m_eResult; }

protected:
    // Opens the protocol, runs Run(), closes; result 4 when it does not open.
    virtual void DoOperation();
    virtual void Run() = 0;
    // Sends `command` with the code values marked secret; false on failure.
    bool Send(ComCore::ATCommand& command);
    // Sends a command that changes the SIM: 0 when done, 7 when it went out
    // and got no answer in time, else 4.
    PinCodeResult SendChange(ComCore::ATCommand& command);
    // Waits SetPinCodeDelay on the channel thread.
    void Delay();

    PinCodeResult m_eResult;
    const Parameters& m_Parameters;
};

class KX_EXPORT GetPinStatus : public PinCodeOperation
{
public:
    GetPinStatus(const Parameters& parameters, SecurityCode& code) : PinCodeOperation(parameters), m_Code(code) {}

protected:
    virtual void Run();
    SecurityCode& m_Code;
};

class KX_EXPORT GetRetryCount : public PinCodeOperation
{
public:
    GetRetryCount(const Parameters& parameters, PinRetryCount& counts) : PinCodeOperation(parameters), m_Counts(counts)
    {
    }

protected:
    virtual void Run();
    PinRetryCount& m_Counts;
};

class KX_EXPORT PinCodeRequestEnabled : public PinCodeOperation
{
public:
    explicit PinCodeRequestEnabled(const Parameters& parameters) : PinCodeOperation(parameters), m_bEnabled(false) {}
    bool IsEnabled() const { return m_bEnabled; }

protected:
    virtual void Run();
    bool m_bEnabled;
};

class KX_EXPORT EnablePinCodeRequest : public PinCodeOperation
{
public:
    EnablePinCodeRequest(const Parameters& parameters, const TString<char>& pin, bool enable)
        : PinCodeOperation(parameters), m_strPin(pin), m_bEnable(enable)
    {
    }

protected:
    virtual void Run();
    TString<char> m_strPin;
    bool m_bEnable;
};

class KX_EXPORT ChangePinCode : public PinCodeOperation
{
public:
    ChangePinCode(const Parameters& parameters, const TString<char>& oldCode, const TString<char>& newCode,
                  SecurityCode code)
        : PinCodeOperation(parameters), m_strOld(oldCode), m_strNew(newCode), m_eCode(code)
    {
    }

protected:
    virtual void Run();
    TString<char> m_strOld;
    TString<char> m_strNew;
    SecurityCode m_eCode;
};

class KX_EXPORT SetPinCode : public PinCodeOperation
{
public:
    SetPinCode(const Parameters& parameters, SecurityCode code, const TString<char>& pin, const TString<char>& puk)
        : PinCodeOperation(parameters), m_strPin(pin), m_strPuk(puk), m_eCode(code)
    {
    }

protected:
    virtual void Run();
    TString<char> m_strPin;
    TString<char> m_strPuk;
    SecurityCode m_eCode;
};

class KX_EXPORT FacilityLockRequest : public PinCodeOperation
{
public:
    FacilityLockRequest(const Parameters& parameters, const TString<char>& pin, FacilityLockCode lock)
        : PinCodeOperation(parameters), m_eLock(lock), m_strPin(pin)
    {
    }

protected:
    virtual void Run();
    FacilityLockCode m_eLock;
    TString<char> m_strPin;
};

class KX_EXPORT FacilityLockCapacities : public PinCodeOperation
{
public:
    explicit FacilityLockCapacities(const Parameters& parameters) : PinCodeOperation(parameters) {}
    const std::map<TString<char>, bool>& GetLocks() const { return m_Locks; }

protected:
    virtual void Run();
    std::map<TString<char>, bool> m_Locks;
};

class KX_EXPORT PinCodeAdapter
{
public:
    explicit PinCodeAdapter(Device& device) : m_device(device) {}

    PinCodeResult GetStatus(SecurityCode& code);
    PinCodeResult GetRetryCount(PinRetryCount& counts);
    PinCodeResult IsPinRequestEnabled(bool& enabled);
    // A switch or a change the modem did not answer in time gives 7: the
    // modem may still carry it out. The switch can be read back with
    // IsPinRequestEnabled (the port gets back in step first); a change
    // cannot.
    PinCodeResult EnablePinRequest(const TString<char>& pin, bool enable);
    PinCodeResult EnablePinRequest(const TString<char>& pin) { return EnablePinRequest(pin, true); }
    PinCodeResult DisablePinRequest(const TString<char>& pin) { return EnablePinRequest(pin, false); }
    PinCodeResult ChangePinCode(const TString<char>& oldCode, const TString<char>& newCode, SecurityCode code);
    // `pin` is the PIN, or the new PIN with a PUK code; `puk` may be empty
    // for a PIN code. A code the modem did not answer in time gives 7, as
    // does a facility lock: the modem may have taken it or refused it, and
    // GetStatus and GetRetryCount tell which once it answers.
    PinCodeResult SetPinCode(SecurityCode code, const TString<char>& pin, const TString<char>& puk);
    PinCodeResult SetFacilityLock(FacilityLockCode lock, const TString<char>& pin);
    PinCodeResult QueryFacilityLockCapacities(std::map<TString<char>, bool>& locks);

    // The SIM's rules: digits only, 4 to 8 of them / exactly 8.
    static bool IsValidPin(const TString<char>& pin);
    static bool IsValidPuk(const TString<char>& puk);
    // Per code kind: the SIM's PIN, PIN2, PUK and PUK2 follow the SIM's
    // rules; the phone and personalisation codes (PH-SIM, PH-FSIM, PH-NET,
    // PH-NETSUB, PH-SP, PH-CORP and their PUKs, control keys of up to 16
    // digits) take 4 to 16 digits. With a PUK kind, `IsValidPinFor` checks
    // the new code of the PIN it unblocks.
    static bool IsValidPinFor(SecurityCode code, const TString<char>& pin);
    static bool IsValidPukFor(SecurityCode code, const TString<char>& puk);
    static bool IsValidFacilityPassword(FacilityLockCode lock, const TString<char>& password);

private:
    // Queues the job with priority and waits for its end; false when it
    // was not queued or can no longer run (the device lost its channels).
    bool Run(CommunicationJobPtr job);

    Device& m_device;
};

// Queues `job` on `device` (priority when asked) and waits for its end;
// false when it was not queued, or was dropped because the device lost its
// channels or the job was cancelled.
KX_EXPORT bool RunJobAndWait(Device& device, CommunicationJobPtr job, bool priority);

} // namespace Devices
