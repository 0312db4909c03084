#include "deviceplugins/NetworkJobs.h"

#include "comcore/ATProtocol.h"
#include "deviceplugins/NetworkOperations.h"
#include "deviceplugins/NetworkReplies.h"

namespace Devices {

NetworkMgrOperation::NetworkMgrOperation(const Parameters& parameters)
    : ATCommunicationJob(parameters.GetCommunicationSettings(), 0), m_Parameters(parameters),
      m_uResult(NetworkJobNotDone)
{
}

GetMode::GetMode(const Parameters& parameters, NetworkMode& mode) : NetworkMgrOperation(parameters), m_rMode(mode)
{
    m_rMode = NetworkModeNone;
}

void GetMode::DoOperation()
{
    uint32_t mode = NetworkModeNone;
    const uint32_t result = RunGetMode(Protocol(), m_Parameters.GetATCmdSettings(), m_Parameters.GetInfoSettings(), mode);
    m_rMode = static_cast<NetworkMode>(mode);
    m_uResult = result;
}

SetMode::SetMode(const Parameters& parameters, NetworkMode mode) : NetworkMgrOperation(parameters), m_eMode(mode) {}

void SetMode::DoOperation()
{
    m_uResult = RunSetMode(Protocol(), m_Parameters.GetATCmdSettings(), m_Parameters.GetInfoSettings(), m_eMode);
}

GetSelectionMode::GetSelectionMode(const Parameters& parameters, NetworkSelectionMode& selection,
                                   NetworkAcquisitionMode& acquisition)
    : NetworkMgrOperation(parameters), m_rSelection(selection), m_rAcquisition(acquisition)
{
    m_rSelection = NetworkSelectionModeAutomatic;
    m_rAcquisition = NetworkAcquisitionModeAutomatic;
}

void GetSelectionMode::DoOperation()
{
    uint32_t selection = NetworkSelectionModeAutomatic, acquisition = NetworkAcquisitionModeAutomatic;
    const uint32_t result = RunGetSelectionMode(Protocol(), m_Parameters.GetATCmdSettings(),
                                                m_Parameters.GetInfoSettings(), selection, acquisition);
    m_rSelection = static_cast<NetworkSelectionMode>(selection);
    m_rAcquisition = static_cast<NetworkAcquisitionMode>(acquisition);
    m_uResult = result;
}

SetSelectionMode::SetSelectionMode(const Parameters& parameters, NetworkSelectionMode selection,
                                   NetworkAcquisitionMode acquisition)
    : NetworkMgrOperation(parameters), m_eSelection(selection), m_eAcquisition(acquisition)
{
}

void SetSelectionMode::DoOperation()
{
    m_uResult = RunSetSelectionMode(Protocol(), m_Parameters.GetATCmdSettings(), m_Parameters.GetInfoSettings(),
                                    m_eSelection, m_eAcquisition);
}

GetOperator::GetOperator(const Parameters& parameters, OperatorPtr& op) : NetworkMgrOperation(parameters), m_rOperator(op)
{
    m_rOperator = OperatorPtr();
}

void GetOperator::DoOperation()
{
    OperatorInfo info;
    bool made = false;
    const uint32_t result = RunGetOperator(Protocol(), m_Parameters.GetATCmdSettings(), info, made);
    if (made)
        m_rOperator = OperatorPtr(new Operator(info.name, static_cast<OperatorNameType>(info.nameType),
                                               static_cast<OperatorMode>(info.mode),
                                               static_cast<PLMN>(info.accessTechnology)));
    m_uResult = result;
}

GetOperatorsList::GetOperatorsList(const Parameters& parameters, std::vector<OperatorPtr>& list)
    : NetworkMgrOperation(parameters), m_rList(list)
{
}

void GetOperatorsList::DoOperation()
{
    m_rList.clear();
    std::vector<OperatorInfo> found;
    const uint32_t result = RunGetOperatorsList(Protocol(), m_Parameters.GetATCmdSettings(), found);
    for (const OperatorInfo& info : found)
        m_rList.push_back(OperatorPtr(new Operator(info.name, info.shortName, info.numericCode,
                                                   static_cast<OperatorStatus>(info.status),
                                                   static_cast<PLMN>(info.accessTechnology))));
    m_uResult = result;
}

SetOperator::SetOperator(const Parameters& parameters, OperatorPtr op) : NetworkMgrOperation(parameters), m_pOperator(op)
{
}

void SetOperator::DoOperation()
{
    if (!m_pOperator) {
        m_uResult = RunSetOperator(Protocol(), m_Parameters.GetATCmdSettings(), nullptr);
        return;
    }
    OperatorInfo info;
    info.numericCode = m_pOperator->GetNumericName();
    info.accessTechnology = m_pOperator->GetAccessTechnology();
    m_uResult = RunSetOperator(Protocol(), m_Parameters.GetATCmdSettings(), &info);
}

GetICCIDOperation::GetICCIDOperation(const Parameters& parameters, TString<wchar_t>& iccid)
    : SimAdapterOperation(parameters), m_rICCID(iccid)
{
    m_rICCID.clear();
}

void GetICCIDOperation::DoOperation()
{
    m_uResult = RunGetICCID(Protocol(), m_Parameters.GetATCmdSettings(), m_rICCID);
}

GetMSISDNOperation::GetMSISDNOperation(const Parameters& parameters, TString<wchar_t>& msisdn)
    : SimAdapterOperation(parameters), m_rMSISDN(msisdn)
{
    m_rMSISDN.clear();
}

void GetMSISDNOperation::DoOperation()
{
    m_uResult = RunGetMSISDN(Protocol(), m_Parameters.GetATCmdSettings(),
                             m_Parameters.GetDeviceSettings().m_strMSISDNAlpha, m_rMSISDN);
}

} // namespace Devices
