// The network plug-in object of the AT device plug-in: reads and changes
// the network mode, the selection and acquisition modes and the operator,
// and lists the operators, each through a job on the device's channels
// (NetworkJobs.h). A synchronous operation waits for its job; the object is
// not destroyed while a job it queued still exists (PluginJobs.h).
//
// The jobs take the model's settings from the device and go to the
// device's channels (Device::AddOperation); what a successful change sets
// is stored on the device through the three ForceDevice hooks.
//
// Threads: callers' threads (never a channel's own thread: a synchronous
// operation waits for that thread).
#pragma once

#include "device/DevicePlugins.h"
#include "device/DeviceTypes.h"
#include "device/configuration/Parameters.h"
#include "deviceplugins/NetworkJobs.h"
#include "deviceplugins/PluginJobs.h"

#include <vector>

namespace Devices {

// The device's job queue.
JobQueue DeviceJobQueue(Device& device);

class NetworkMgr : public NetworkManager, public PluginJobs
{
public:
    explicit NetworkMgr(Device& device);
    // Another model's settings and another queue than the device's (tests);
    // `parameters` must outlive the object.
    NetworkMgr(Device& device, const Parameters& parameters, JobQueue queue);
    virtual ~NetworkMgr() {}

    virtual Error GetOperator(OperatorPtr& op);
    virtual Error GetOperators(std::vector<OperatorPtr>& list);
    virtual Error SetMode(NetworkMode mode);
    virtual Error GetMode(NetworkMode& mode);
    virtual Error GetNetworkSelection(NetworkSelectionMode& selection, NetworkAcquisitionMode& acquisition);
    virtual Error SetNetworkSelection(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition);
    // Returns once the job is queued; stores nothing on the device.
    virtual Error SetNetworkSelectionAsync(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition);
    // `op` null: automatic selection.
    virtual Error DoSetOperator(OperatorPtr op);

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
    virtual void ForceDeviceNetworkMode(NetworkMode mode) { NetworkManager::ForceDeviceNetworkMode(mode); }
    virtual void ForceDeviceNetworkSelectionMode(NetworkSelectionMode mode)
    {
        NetworkManager::ForceDeviceNetworkSelectionMode(mode);
    }
    virtual void ForceDeviceOperator(OperatorPtr op) { NetworkManager::ForceDeviceOperator(op); }

    ParametersPtr m_pOwnParameters; // keeps the device's settings alive
    const Parameters& m_Parameters;
};

// The SIM plug-in object: the card's ICCID and the subscriber's own number.
class SimAdapterImpl : public SimAdapter, public PluginJobs
{
public:
    explicit SimAdapterImpl(Device& device);
    SimAdapterImpl(Device& device, const Parameters& parameters, JobQueue queue);
    virtual ~SimAdapterImpl() {}

    virtual uint32_t GetMSISDN(TString<wchar_t>& msisdn);
    virtual uint32_t GetICCID(TString<wchar_t>& iccid);

private:
    ParametersPtr m_pOwnParameters;
    const Parameters& m_Parameters;
};

} // namespace Devices
