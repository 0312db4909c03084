#include "deviceplugins/NetworkMgr.h"

#include "deviceplugins/NetworkReplies.h"
#include "deviceplugins/OperatorReplies.h"

namespace Devices {

const char* const NetworkMgr::c_strFormat = Devices::c_strFormat;
const char* const NetworkMgr::c_strStatus = Devices::c_strStatus;
const char* const NetworkMgr::c_strName = Devices::c_strName;
const char* const NetworkMgr::c_strShortName = Devices::c_strShortName;
const char* const NetworkMgr::c_strCode = Devices::c_strCode;
const char* const NetworkMgr::c_strAct = Devices::c_strAct;
const char* const NetworkMgr::c_strExtended = Devices::c_strExtended;
const char* const NetworkMgr::c_strMode = Devices::c_strMode;

NetworkMgr::NetworkMgr(const Parameters& parameters, JobQueue queue)
    : PluginJobs(std::move(queue)), m_Parameters(parameters)
{
}

uint32_t NetworkMgr::GetOperator(OperatorPtr& op)
{
    return PerformOperation(NetworkMgrOperationPtr(new Devices::GetOperator(m_Parameters, op)));
}

uint32_t NetworkMgr::GetOperators(std::vector<OperatorPtr>& list)
{
    return PerformOperation(NetworkMgrOperationPtr(new GetOperatorsList(m_Parameters, list)));
}

uint32_t NetworkMgr::SetMode(NetworkMode mode)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkModeSupport)
        return NetworkJobNotDone;
    const uint32_t result = PerformOperation(NetworkMgrOperationPtr(new Devices::SetMode(m_Parameters, mode)));
    if (result == NetworkJobDone)
        ForceDeviceNetworkMode(mode);
    return result;
}

uint32_t NetworkMgr::GetMode(NetworkMode& mode)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkModeSupport) {
        mode = NetworkModeNone;
        return NetworkJobNotDone;
    }
    return PerformOperation(NetworkMgrOperationPtr(new Devices::GetMode(m_Parameters, mode)));
}

uint32_t NetworkMgr::GetNetworkSelection(NetworkSelectionMode& selection, NetworkAcquisitionMode& acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport) {
        selection = NetworkSelectionModeAutomatic;
        acquisition = NetworkAcquisitionModeAutomatic;
        return NetworkJobNotDone;
    }
    return PerformOperation(NetworkMgrOperationPtr(new GetSelectionMode(m_Parameters, selection, acquisition)));
}

uint32_t NetworkMgr::SetNetworkSelection(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport)
        return NetworkJobNotDone;
    const uint32_t result =
        PerformOperation(NetworkMgrOperationPtr(new SetSelectionMode(m_Parameters, selection, acquisition)));
    if (result == NetworkJobDone)
        ForceDeviceNetworkSelectionMode(selection);
    return result;
}

uint32_t NetworkMgr::SetNetworkSelectionAsync(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition)
{
    if (!m_Parameters.GetInfoSettings().m_bHasNetworkSelectionSupport)
        return NetworkJobNotDone;
    return PerformOperationAsync(NetworkMgrOperationPtr(new SetSelectionMode(m_Parameters, selection, acquisition)));
}

uint32_t NetworkMgr::DoSetOperator(OperatorPtr op)
{
    const uint32_t result = PerformOperation(NetworkMgrOperationPtr(new SetOperator(m_Parameters, op)));
    if (result == NetworkJobDone)
        ForceDeviceOperator(OperatorAfterSelection(op));
    return result;
}

SimAdapterImpl::SimAdapterImpl(const Parameters& parameters, JobQueue queue)
    : PluginJobs(std::move(queue)), m_Parameters(parameters)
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
