#include "voravezivazo/ManagerOperations.h"

#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/Guarded.h"

namespace VoravEzivazo {

void ManagerOperation::DoOperation()
{
    if (!Toolkit::Guarded("background operation", [this] { Run(); }))
        SetRepeatInterval(0);
}

void AutoNetworkConnectionOperation::Run()
{
    if (m_manager.WaitForStop(m_manager.GetDelays().autoConnection))
        return;
    m_manager.AutoConnect();
}

DisconnectionTypeIdentificationOperation::DisconnectionTypeIdentificationOperation(VoravEzivazoManager& manager,
                                                                                   NetworkPtr network)
    : ManagerOperation(manager, manager.GetDelays().dropCheckPeriod), m_network(network), m_checkCount(0)
{
}

void DisconnectionTypeIdentificationOperation::Finish()
{
    SetRepeatInterval(0);
    ++m_checkCount;
}

void DisconnectionTypeIdentificationOperation::Run()
{
    if (m_checkCount == 0) {
        m_manager.RefreshNetworks();
        if (m_manager.WaitForStop(m_manager.GetDelays().dropFirstCheck)) {
            Finish();
            return;
        }
    }
    if (m_manager.IsStopping()) {
        Finish();
        return;
    }
    const bool present = static_cast<bool>(m_manager.GetNetwork(m_network->GetKey()));
    if (present && m_checkCount + 1 < c_uChecks) {
        ++m_checkCount;
        return;
    }
    m_manager.EnableAutoConnectionFromStrategy(*m_network, present ? VoravEzivazoStrategy::EventNetworkStillPresent
                                                                   : VoravEzivazoStrategy::EventNetworkGone);
    Finish();
}

void LostNetworkDisconnectionOperation::Run()
{
    m_manager.DisconnectIfActive(m_network->GetKey());
}

} // namespace VoravEzivazo
