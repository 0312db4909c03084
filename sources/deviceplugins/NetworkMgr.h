// The network plug-in object of the AT device plug-in: reads and changes
// the network mode, the selection and acquisition modes and the operator,
// and lists the operators, each through a job on the device's channels
// (NetworkJobs.h). A synchronous operation waits for its job; the object is
// not destroyed while a job it queued still exists (PluginJobs.h).
//
// Until the device core has its network manager interface and a device
// that queues jobs and stores what they changed, the object takes the
// model's settings and the device's job queue, and reports the changes to
// store through the three ForceDevice hooks (empty here).
//
// Threads: callers' threads (never a channel's own thread: a synchronous
// operation waits for that thread).
#pragma once

#include "device/DeviceTypes.h"
#include "device/configuration/Parameters.h"
#include "deviceplugins/NetworkJobs.h"
#include "deviceplugins/PluginJobs.h"

#include <vector>

namespace Devices {

class NetworkMgr : public PluginJobs
{
public:
    NetworkMgr(const Parameters& parameters, JobQueue queue);
    virtual ~NetworkMgr() {}

    virtual uint32_t GetOperator(OperatorPtr& op);
    virtual uint32_t GetOperators(std::vector<OperatorPtr>& list);
    virtual uint32_t SetMode(NetworkMode mode);
    virtual uint32_t GetMode(NetworkMode& mode);
    virtual uint32_t GetNetworkSelection(NetworkSelectionMode& selection, NetworkAcquisitionMode& acquisition);
    virtual uint32_t SetNetworkSelection(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition);
    // Returns once the job is queued; stores nothing on the device.
    virtual uint32_t SetNetworkSelectionAsync(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition);
    // `op` null: automatic selection.
    virtual uint32_t DoSetOperator(OperatorPtr op);

    // Names of the groups of operator replies and of the placeholders of
    // operator commands.
    static const char* const c_strFormat;
    static const char* const c_strStatus;
    static const char* const c_strName;
    static const char* const c_strShortName;
    static const char* const c_strCode;
    static const char* const c_strAct;
    static const char* const c_strExtended;
    static const char* const c_strMode;

protected:
    // What the device stores after an operation succeeded.
    virtual void ForceDeviceNetworkMode(NetworkMode mode) {}
    virtual void ForceDeviceNetworkSelectionMode(NetworkSelectionMode mode) {}
    virtual void ForceDeviceOperator(OperatorPtr op) {}

    const Parameters& m_Parameters;
};

// The SIM plug-in object: the card's ICCID and the subscriber's own number.
class SimAdapterImpl : public PluginJobs
{
public:
    SimAdapterImpl(const Parameters& parameters, JobQueue queue);
    virtual ~SimAdapterImpl() {}

    virtual uint32_t GetMSISDN(TString<wchar_t>& msisdn);
    virtual uint32_t GetICCID(TString<wchar_t>& iccid);

private:
    const Parameters& m_Parameters;
};

} // namespace Devices
