// The network type change on a pool worker.
#include "UI/plugins/comctrls/network/NetworkTypeChangeOperation.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/NetworkTypeSelectController.h"

#include "device/Device.h"
#include "toolkit/core/Guarded.h"

namespace UICommonCtrls {

NetworkTypeChangeOperation::NetworkTypeChangeOperation(Toolkit::smart_ptr<NetworkTypeOperationBridge> bridge,
                                                       Devices::NetworkSelectionMode mode)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_eMode(mode), m_uRequestId(0)
{
}

void NetworkTypeChangeOperation::DoOperation()
{
    // A refusal is not reported: the row shows the modem's mode once the
    // device information says so. A plug-in's exception neither: the screen
    // still gets its answer.
    Toolkit::Guarded("the network type change", [&] {
        UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
        if (!device)
            return;
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager())
            network->SetNetworkSelection(m_eMode, Devices::NetworkAcquisitionModeAutomatic);
    });
    const unsigned long long id = m_uRequestId;
    NetworkTypeOperationBridge::Deliver(m_pBridge,
                                        [id](NetworkTypeSelectController& target) { target.OperationEnded(id); });
}

} // namespace UICommonCtrls
