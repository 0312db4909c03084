// The operator search on a pool worker.
#include "GetOperatorOperation.h"

#include "OperatorSelectController.h"
#include "SelectedDevice.h"

#include "device/Device.h"

namespace UICommonCtrls {

GetOperatorOperation::GetOperatorOperation(Toolkit::smart_ptr<GetOperatorOperationBridge> bridge)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_uRequestId(0)
{
}

void GetOperatorOperation::DoOperation()
{
    Devices::OperatorPtr current(new Devices::Operator());
    std::vector<Devices::OperatorPtr> operators;
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (device) {
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager()) {
            // Failures leave the outputs as the plug-in left them: at
            // least the automatic row is listed.
            network->GetOperator(current);
            network->GetOperators(operators);
        }
    }
    const unsigned long long id = m_uRequestId;
    GetOperatorOperationBridge::Deliver(m_pBridge, [id, current, operators](OperatorSelectController& target) {
        std::vector<Devices::OperatorPtr> copy(operators);
        target.GetOperationEnded(id, current, copy);
    });
}

} // namespace UICommonCtrls
