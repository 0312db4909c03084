#include "deviceplugins/NetworkMgr.h"

#include "device/Device.h"
#include "deviceplugins/NetworkReplies.h"
#include "deviceplugins/OperatorReplies.h"

namespace Devices {

namespace {

NetworkManager::Error Result(uint32_t code)
{
    return static_cast<NetworkManager::Error>(code);
}

} // namespace

const char* const NetworkMgr::c_strFormat = Devices::c_strFormat;
const char* const NetworkMgr::c_strStatus = Devices::c_strStatus;
const char* const NetworkMgr::c_strName = Devices::c_strName;
const char* const NetworkMgr::c_strShortName = Devices::c_strShortName;
const char* const NetworkMgr::c_strCode = Devices::c_strCode;
const char* const NetworkMgr::c_strAct = Devices::c_strAct;
const char* const NetworkMgr::c_strExtended = Devices::c_strExtended;
const char* const NetworkMgr::c_strMode = Devices::c_strMode;

JobQueue DeviceJobQueue(Device& device)
{
    return [&device](CommunicationJobPtr job, bool priority) { return device.AddOperation(job, priority); };
}

NetworkMgr::NetworkMgr(Device& device)
    : NetworkManager(device), PluginJobs(DeviceJobQueue(device)), m_pOwnParameters(device.GetParameters()),
      m_Parameters(*m_pOwnParameters)
{
}

NetworkMgr::NetworkMgr(Device& device, const Parameters& parameters, JobQueue queue)
    : NetworkManager(device), PluginJobs(std::move(queue)), m_Parameters(parameters)
{
}

NetworkManager::Error NetworkMgr::GetOperator(OperatorPtr& op)
{
    return Result(PerformOperation(NetworkMgrOperationPtr(new Devices::GetOperator(m_Parameters, op))));
}

NetworkManager::Error NetworkMgr::GetOperators(std::vector<OperatorPtr>& list)
{
    return Result(PerformOperation(NetworkMgrOperationPtr(new GetOperatorsList(m_Parameters, list))));
}

NetworkManager::Error NetworkMgr::SetMode(NetworkMode mode)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkModeSupport)
        return Refused;
    const uint32_t result = PerformOperation(NetworkMgrOperationPtr(new Devices::SetMode(m_Parameters, mode)));
    if (result == NetworkJobDone)
        ForceDeviceNetworkMode(mode);
    if (result != NetworkJobUnanswered)
        return Result(result);
    // The modem may have switched all the same: the radio's state it tells
    // now (the engine gets back in step first) is the one kept and told.
    NetworkMode now = NetworkModeNone;
    if (PerformOperation(NetworkMgrOperationPtr(new Devices::GetMode(m_Parameters, now))) != NetworkJobDone)
        return Unanswered;
    ForceDeviceNetworkMode(now);
    return now == mode ? Success : Unanswered;
}

NetworkManager::Error NetworkMgr::GetMode(NetworkMode& mode)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkModeSupport) {
        mode = NetworkModeNone;
        return Refused;
    }
    return Result(PerformOperation(NetworkMgrOperationPtr(new Devices::GetMode(m_Parameters, mode))));
}

NetworkManager::Error NetworkMgr::GetNetworkSelection(NetworkSelectionMode& selection, NetworkAcquisitionMode& acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport) {
        selection = NetworkSelectionModeAutomatic;
        acquisition = NetworkAcquisitionModeAutomatic;
        return Refused;
    }
    return Result(PerformOperation(NetworkMgrOperationPtr(new GetSelectionMode(m_Parameters, selection, acquisition))));
}

NetworkManager::Error NetworkMgr::SetNetworkSelection(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport)
        return Refused;
    const uint32_t result =
        PerformOperation(NetworkMgrOperationPtr(new SetSelectionMode(m_Parameters, selection, acquisition)));
    if (result == NetworkJobDone)
        ForceDeviceNetworkSelectionMode(selection);
    return Result(result);
}

NetworkManager::Error NetworkMgr::SetNetworkSelectionAsync(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport)
        return Refused;
    return Result(
        PerformOperationAsync(NetworkMgrOperationPtr(new SetSelectionMode(m_Parameters, selection, acquisition))));
}

NetworkManager::Error NetworkMgr::DoSetOperator(OperatorPtr op)
{
    const uint32_t result = PerformOperation(NetworkMgrOperationPtr(new Devices::SetOperator(m_Parameters, op)));
    if (result == NetworkJobDone)
        ForceDeviceOperator(OperatorAfterSelection(op));
    if (result != NetworkJobUnanswered)
        return Result(result);
    // A registration can outlast its time-out: the modem, once back in
    // step, tells whether it took the choice.
    OperatorPtr now;
    if (PerformOperation(NetworkMgrOperationPtr(new Devices::GetOperator(m_Parameters, now))) != NetworkJobDone || !now)
        return Unanswered;
    if (!SelectionTookEffect(now, op)) {
        ForceDeviceOperator(now);
        return Unanswered;
    }
    ForceDeviceOperator(OperatorAfterSelection(op));
    return Success;
}

SimAdapterImpl::SimAdapterImpl(Device& device)
    : SimAdapter(device), PluginJobs(DeviceJobQueue(device)), m_pOwnParameters(device.GetParameters()),
      m_Parameters(*m_pOwnParameters)
{
}

SimAdapterImpl::SimAdapterImpl(Device& device, const Parameters& parameters, JobQueue queue)
    : SimAdapter(device), PluginJobs(std::move(queue)), m_Parameters(parameters)
{
}

uint32_t SimAdapterImpl::GetMSISDN(TString<wchar_t>& msisdn)
{
    return PerformOperation(NetworkMgrOperationPtr(new GetMSISDNOperation(m_Parameters, msisdn)));
}

uint32_t SimAdapterImpl::GetICCID(TString<wchar_t>& iccid)
{
    return PerformOperation(NetworkMgrOperationPtr(new GetICCIDOperation(m_Parameters, iccid)));
}

} // namespace Devices
