// UICommonCtrls::SetOperatorOperation: registers the selected modem with
// one operator (an empty one: automatic selection), run once on a
// thread-pool worker; the modem's answer goes back through the bridge to
// the controller that queued it, if it is still there. Owned by the pool
// while queued.
#pragma once

#include "UI/plugins/comctrls/network/OperationBridge.h"

#include "device/Device.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class SetOperatorOperation : public Toolkit::BackgroundOperation
{
public:
    SetOperatorOperation(Toolkit::smart_ptr<SetOperatorOperationBridge> bridge, Devices::OperatorPtr op);

    // Worker thread.
    void DoOperation() override;

private:
    Toolkit::smart_ptr<SetOperatorOperationBridge> m_pBridge;
    unsigned long long m_uRequestId;
    Devices::OperatorPtr m_pOperator;
};

} // namespace UICommonCtrls
