#include "deviceplugins/DeviceInfo.h"

#include "comcore/ATProtocol.h"
#include "toolkit/core/ILogger.h"

namespace Devices {

DeviceInfoRefreshTrigger::DeviceInfoRefreshTrigger(DeviceInfo& job, const TString<char>& token)
    : ProtocolUnsolicitedReplyEventHandler(token), m_pTarget(new RefreshTarget)
{
    m_pTarget->job = &job;
}

void DeviceInfoRefreshTrigger::DoEvent(const ComCore::UnsolicitedReply&)
{
    Toolkit::MutexLocker lock(m_pTarget->mutex);
    if (m_pTarget->job)
        m_pTarget->job->ResetLastOperationDate();
}

void DeviceInfoRefreshTrigger::Detach()
{
    Toolkit::MutexLocker lock(m_pTarget->mutex);
    m_pTarget->job = nullptr;
}

DeviceInfo::DeviceInfo(Device& device) : DeviceInfo(*device.GetParameters(), device)
{
    m_pOwnParameters = device.GetParameters();
}

DeviceInfo::DeviceInfo(const Parameters& parameters, Device& device)
    : DeviceInfoPlugin(device), m_Parameters(parameters),
      m_pATProtocol(new ComCore::ATProtocol(parameters.GetCommunicationSettings().m_pATProtocolConfiguration)),
      m_Cycle(parameters.GetATCmdSettings(), parameters.GetInfoSettings()), m_pTrigger(nullptr), m_uOperatorChanges(0),
      m_pPublishedOperator(new Operator()), m_uCompletedCycles(0)
{
    SetRepeatInterval(parameters.GetInfoSettings().m_uRefresh);
    m_pProtocol = m_pATProtocol;
}

DeviceInfo::~DeviceInfo()
{
    if (IsDeviceAttached())
        m_device.RemoveProtocolEventHandler(m_pRefreshTrigger);
    // The dispatcher may still hold the handler, or be calling it.
    if (m_pTrigger)
        m_pTrigger->Detach();
    m_pRefreshTrigger = ProtocolEventHandlerPtr();
    CancelOperation();
    // Only a running job ends; one that never ran again would be waited for
    // for ever.
    if (IsOperationRunning())
        Wait();
}

bool DeviceInfo::RegisterRefreshTrigger()
{
    m_pTrigger = new DeviceInfoRefreshTrigger(*this, m_Parameters.GetInfoSettings().m_strRefreshToken);
    m_pRefreshTrigger = ProtocolEventHandlerPtr(m_pTrigger);
    if (!IsDeviceAttached())
        return false;
    m_device.AddProtocolEventHandler(m_pRefreshTrigger);
    return true;
}

void DeviceInfo::DoOperation()
{
    const InformationCycle::Outcome outcome = m_Cycle.Run(
        *m_pATProtocol, [this]() { return IsCancelRequested(); }, [this]() { return RegisterRefreshTrigger(); });
    if (outcome == InformationCycle::Completed)
        PublishCycle();
}

void DeviceInfo::PublishCycle()
{
    Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> op;
    if (m_Cycle.OperatorChanges() != m_uOperatorChanges) {
        m_uOperatorChanges = m_Cycle.OperatorChanges();
        const OperatorInfo& info = m_Cycle.CurrentOperator();
        op = Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy>(
            new Operator(info.name, static_cast<OperatorNameType>(info.nameType), static_cast<OperatorMode>(info.mode),
                         static_cast<PLMN>(info.accessTechnology)));
        if (!info.numericCode.empty())
            op->m_strNumericName = info.numericCode;
    }
    const DeviceInformation& values = m_Cycle.Values();
    m_uBatteryLevel = values.batteryCharge;
    m_bChargerConnected = values.chargerConnected;
    m_uSignalStrength = values.signalStrength;
    m_bRoaming = values.roaming;
    m_eNetworkType = static_cast<NetworkType>(values.networkType);
    m_eNetworkMode = static_cast<NetworkMode>(values.networkMode);
    m_eNetworkSelectionMode = static_cast<NetworkSelectionMode>(values.networkSelectionMode);
    m_uOperatorSelectionMenu = values.networkSelectionMenu;
    m_eRegistrationStatus = static_cast<RegistrationStatus>(values.registration);
    // A new object, never a change to the one the device may share.
    if (op)
        m_pOperator = op;
    {
        Toolkit::MutexLocker lock(m_Mutex);
        m_Information = values;
        if (op)
            m_pPublishedOperator = op;
        ++m_uCompletedCycles;
    }
    SendInformationToDevice();
}

DeviceInformation DeviceInfo::GetInformation() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_Information;
}

Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> DeviceInfo::GetOperator() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_pPublishedOperator;
}

unsigned int DeviceInfo::GetCompletedCycles() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_uCompletedCycles;
}

} // namespace Devices
