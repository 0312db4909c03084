// The initialisation pipeline of a port: leaving flight mode, the PIN or
// PUK dialogue with the user, the device plug-ins and firmware revision,
// and on request the operator and network type back to automatic. Each
// step reports its progress; a failing mandatory step fails the port.
// Device::Init and Device::Reinitialize run the steps (see Device.h).
#pragma once

#include "detection/Port.h"
#include "device/CommunicationJob.h"
#include "device/DeviceTypes.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Devices {

class Device;
class Parameters;

class KX_EXPORT DeviceInitializer
{
public:
    DeviceInitializer(InitializationStep step, bool mandatory, InitializationStep failure)
        : m_uFeatures(Detection::FeatureATCommand), m_eStep(step), m_bMandatory(mandatory), m_eFailureStep(failure),
          m_bStopped(false)
    {
    }
    virtual ~DeviceInitializer() {}

    virtual bool Initialize(Device& device) = 0;

    Detection::Features m_uFeatures;
    InitializationStep m_eStep;
    bool m_bMandatory;
    InitializationStep m_eFailureStep;
    // The step gave up because the user can no longer be asked (the
    // program or the device stops): no fault of the device.
    bool m_bStopped;
};

typedef Toolkit::smart_ptr<DeviceInitializer, Toolkit::smart_ptr_policy> DeviceInitializerPtr;

// Flight mode: leaves it, asking the user when the SIM cannot be read.
class KX_EXPORT DeviceInitInitializer : public DeviceInitializer
{
public:
    DeviceInitInitializer() : DeviceInitializer(StepDeviceInit, true, StepDeviceInitFailed) {}
    virtual bool Initialize(Device& device);
};

// PIN and PUK dialogue, then the IMSI. The dialogue goes from step to
// step: the SIM's status, the questions to the user, the code entered; it
// ends when the SIM is ready or blocked, the user cancels, or the status
// cannot be read.
class KX_EXPORT PinCodeInitializer : public DeviceInitializer
{
public:
    PinCodeInitializer() : DeviceInitializer(StepPinCode, true, StepPinCodeFailed) {}
    virtual bool Initialize(Device& device);

    // The attempts left that a question for `code` shows: that code's
    // counter, c_uNoRetryCounter for a code without one, 0 when the
    // counters could not be read.
    static const uint32_t c_uNoRetryCounter = 0xFFFFFFFF;
    static uint32_t RetriesFor(SecurityCode code, const PinRetryCount& counts, bool read);

    // What follows the modem's answer to an entered code: the status is
    // read again (the code may be refused: the next question says so; a
    // code the modem did not answer in time may have been taken or
    // refused: the status and the attempts read once it answers tell, and
    // the next question says that it did not answer), or the dialogue
    // gives up on the SIM's state and reads the IMSI.
    enum class AfterEntry
    {
        ReadStatus,
        ReadStatusRejected,
        ReadStatusUnanswered,
        ReadImsi,
    };
    static AfterEntry NextAfterEntry(PinCodeResult entered);

private:
    struct Dialogue;
    enum class Next
    {
        ReadStatus,
        Ask,
        Enter,
        ReadImsi,
        Fail,
    };
    Next ReadStatus(Device& device, Dialogue& d);
    Next Ask(Device& device, Dialogue& d);
    Next Enter(Device& device, Dialogue& d);
    bool ReadImsi(Device& device);
    // Sets the failure step and says the dialogue fails.
    Next Fail(InitializationStep failure);
    // The dialogue fails because the user can no longer be asked.
    Next Stopped();
};

// Device plug-ins and firmware revision; never fails.
class KX_EXPORT DeviceStuffInitializer : public DeviceInitializer
{
public:
    DeviceStuffInitializer() : DeviceInitializer(StepDevicePlugins, false, StepFailed) {}
    virtual bool Initialize(Device& device);
};

class KX_EXPORT OperatorInitializer : public DeviceInitializer
{
public:
    OperatorInitializer() : DeviceInitializer(StepNetwork, false, StepFailed) {}
    virtual bool Initialize(Device& device);
};

class KX_EXPORT NetworkTypeInitializer : public DeviceInitializer
{
public:
    NetworkTypeInitializer() : DeviceInitializer(StepNetwork, false, StepFailed) {}
    virtual bool Initialize(Device& device);
};

class KX_EXPORT CGMRRetrievalOperation : public ATCommunicationJob
{
public:
    explicit CGMRRetrievalOperation(const Parameters& parameters);
    virtual void DoOperation();
    const TString<wchar_t>& GetRevision() const { return m_strRevision; }

private:
    TString<wchar_t> m_strRevision;
    const Parameters& m_Parameters;
};

class KX_EXPORT IMSIRetrievalOperation : public ATCommunicationJob
{
public:
    explicit IMSIRetrievalOperation(const Parameters& parameters);
    virtual void DoOperation();
    unsigned long long GetImsi() const { return m_uImsi; }

private:
    unsigned long long m_uImsi;
    const Parameters& m_Parameters;
};

} // namespace Devices
