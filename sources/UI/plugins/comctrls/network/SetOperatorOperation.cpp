// The operator selection on a pool worker.
#include "UI/plugins/comctrls/network/SetOperatorOperation.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/OperatorSelectController.h"

#include "toolkit/core/Guarded.h"

namespace UICommonCtrls {

SetOperatorOperation::SetOperatorOperation(Toolkit::smart_ptr<SetOperatorOperationBridge> bridge,
                                           Devices::OperatorPtr op)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_uRequestId(0), m_pOperator(op)
{
}

void SetOperatorOperation::DoOperation()
{
    Devices::NetworkManager::Error error = Devices::NetworkManager::Success;
    // A plug-in's exception counts as a failure: the screen still gets its
    // answer.
    const bool ended = Toolkit::Guarded("the operator selection", [&] {
        UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
        if (!device)
            return;
        // Without a network plug-in nothing is sent and it counts as done.
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager())
            error = network->SetOperator(m_pOperator);
    });
    if (!ended)
        error = Devices::NetworkManager::Failed;
    const unsigned long long id = m_uRequestId;
    Devices::OperatorPtr op = m_pOperator;
    SetOperatorOperationBridge::Deliver(m_pBridge, [id, op, error](OperatorSelectController& target) {
        target.SetOperationEnded(id, op, error);
    });
}

} // namespace UICommonCtrls
