// The network type change on a pool worker.
#include "UI/plugins/comctrls/network/NetworkTypeChangeOperation.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/NetworkTypeSelectController.h"

#include "device/Device.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

namespace UICommonCtrls {

NetworkTypeChangeOperation::NetworkTypeChangeOperation(Toolkit::smart_ptr<NetworkTypeOperationBridge> bridge,
                                                       Devices::NetworkSelectionMode mode, bool withModem)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_eMode(mode), m_bWithModem(withModem), m_uRequestId(0)
{
}

void NetworkTypeChangeOperation::DoOperation()
{
    Devices::NetworkManager::Error error = Devices::NetworkManager::Success;
    // A plug-in's exception counts as a failure: the screen still gets its
    // answer and the user is told.
    const bool ended = Toolkit::Guarded("the network type change", [&] {
        UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
        if (!device) {
            // The modem went since OK was pressed: nothing was set.
            if (m_bWithModem)
                error = Devices::NetworkManager::Failed;
            return;
        }
        // Without a network plug-in nothing is sent and it counts as done.
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager())
            error = network->SetNetworkSelection(m_eMode, Devices::NetworkAcquisitionModeAutomatic);
    });
    if (!ended)
        error = Devices::NetworkManager::Failed;
    if (error != Devices::NetworkManager::Success)
        KX_LOG_WARNING("The modem did not take network type " << static_cast<unsigned int>(m_eMode) << " (error "
                                                              << static_cast<unsigned int>(error) << ").");
    const unsigned long long id = m_uRequestId;
    NetworkTypeOperationBridge::Deliver(
        m_pBridge, [id, error](NetworkTypeSelectController& target) { target.OperationEnded(id, error); });
}

} // namespace UICommonCtrls
