// The operator search on a pool worker.
#include "UI/plugins/comctrls/network/GetOperatorOperation.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/OperatorSelectController.h"

#include "device/Device.h"
#include "toolkit/core/Guarded.h"

namespace UICommonCtrls {

GetOperatorOperation::GetOperatorOperation(Toolkit::smart_ptr<GetOperatorOperationBridge> bridge)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_uRequestId(0)
{
}

void GetOperatorOperation::DoOperation()
{
    Devices::OperatorPtr current(new Devices::Operator());
    std::vector<Devices::OperatorPtr> operators;
    // Failures, a plug-in's exception included, leave the outputs as the
    // plug-in left them: the screen still gets its answer and at least the
    // automatic row is listed.
    Toolkit::Guarded("the operator search", [&] {
        UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
        if (!device)
            return;
        if (Devices::NetworkManagerPtr network = device->GetNetworkManager()) {
            network->GetOperator(current);
            network->GetOperators(operators);
        }
    });
    const unsigned long long id = m_uRequestId;
    GetOperatorOperationBridge::Deliver(m_pBridge, [id, current, operators](OperatorSelectController& target) {
        std::vector<Devices::OperatorPtr> copy(operators);
        target.GetOperationEnded(id, current, copy);
    });
}

} // namespace UICommonCtrls
