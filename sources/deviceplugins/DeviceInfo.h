// The device-information job: repeats on the device's AT channel every
// refresh period of the model and runs one information cycle
// (InformationCycle.h) each time; a completed cycle's values are handed to
// the device. A model with a refresh token gets a handler for that
// unsolicited code, which makes the job due at once.
//
// The job is the device's information plug-in: the values of a completed
// cycle go into the plug-in base's members and the device copies them
// (Device::UpdateDeviceInformation), telling its listeners what changed.
//
// Threads: DoOperation on the channel's thread; the trigger on the device's
// dispatcher thread; the values may be read from any thread.
#pragma once

#include "device/CommunicationJob.h"
#include "device/Device.h"
#include "device/DevicePlugins.h"
#include "device/Operator.h"
#include "device/ProtocolEventsManager.h"
#include "device/configuration/Parameters.h"
#include "deviceplugins/InformationCycle.h"
#include "toolkit/core/Mutex.h"

#include <memory>

namespace Devices {

class DeviceInfo;

// The job a trigger restarts, forgotten when the job goes: the dispatcher
// may be inside DoEvent while the job is being destroyed.
struct RefreshTarget
{
    Toolkit::Mutex mutex;
    DeviceInfo* job = nullptr;
};

class DeviceInfoRefreshTrigger : public ProtocolUnsolicitedReplyEventHandler
{
public:
    DeviceInfoRefreshTrigger(DeviceInfo& job, const TString<char>& token);
    // The reply's content does not matter: the job becomes due.
    virtual void DoEvent(const ComCore::UnsolicitedReply& reply);
    // After this, DoEvent does nothing; waits for one in progress.
    void Detach();

private:
    std::shared_ptr<RefreshTarget> m_pTarget;
};

class DeviceInfo : public DeviceInfoPlugin
{
public:
    // The model's settings are the device's. Sends nothing.
    explicit DeviceInfo(Device& device);
    // Settings of another model than the device's (tests); `parameters`
    // must outlive the job.
    DeviceInfo(const Parameters& parameters, Device& device);
    // Unregisters the trigger; a job still running is cancelled and waited
    // for.
    virtual ~DeviceInfo();

    virtual void DoOperation();
    virtual Detection::Features GetFeatures() const { return Detection::FeatureATCommand; }

    // What the last completed cycle handed over, and how many did.
    DeviceInformation GetInformation() const;
    Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> GetOperator() const;
    unsigned int GetCompletedCycles() const;

private:
    // The cycle's values into the plug-in members, then to the device.
    void PublishCycle();
    bool RegisterRefreshTrigger();

    ParametersPtr m_pOwnParameters; // keeps the device's settings alive
    const Parameters& m_Parameters;
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
    InformationCycle m_Cycle;
    ProtocolEventHandlerPtr m_pRefreshTrigger;
    DeviceInfoRefreshTrigger* m_pTrigger; // the same object, for Detach
    unsigned int m_uOperatorChanges;

    mutable Toolkit::Mutex m_Mutex; // guards the handed-over values
    DeviceInformation m_Information;
    Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> m_pPublishedOperator;
    unsigned int m_uCompletedCycles;
};

typedef Toolkit::smart_ptr<DeviceInfo, Toolkit::smart_ptr_policy> DeviceInfoPtr;

} // namespace Devices
