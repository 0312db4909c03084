// The network type change on a pool worker.
#include "NetworkTypeChangeOperation.h"

#include "NetworkTypeSelectController.h"
#include "SelectedDevice.h"

#include "device/Device.h"

namespace UICommonCtrls {

NetworkTypeChangeOperation::NetworkTypeChangeOperation(Toolkit::smart_ptr<NetworkTypeOperationBridge> bridge,
                                                       Devices::NetworkSelectionMode mode)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_eMode(mode), m_uRequestId(0)
{
}

void NetworkTypeChangeOperation::DoOperation()
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (device) {
        // A refusal is not reported: the row shows the modem's mode once
        // the device information says so.
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager())
            network->SetNetworkSelection(m_eMode, Devices::NetworkAcquisitionModeAutomatic);
    }
    const unsigned long long id = m_uRequestId;
    NetworkTypeOperationBridge::Deliver(m_pBridge,
                                        [id](NetworkTypeSelectController& target) { target.OperationEnded(id); });
}

} // namespace UICommonCtrls
