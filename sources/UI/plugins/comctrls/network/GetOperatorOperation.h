// UICommonCtrls::GetOperatorOperation: the operator search of the operator
// screen, run once on a thread-pool worker: the selected modem's current
// operator and the networks it sees (+COPS=?, which can take many
// seconds). The result goes back through the bridge to the controller that
// queued it, if it is still there. Owned by the pool while queued.
#pragma once

#include "UI/plugins/comctrls/network/OperationBridge.h"

#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class GetOperatorOperation : public Toolkit::BackgroundOperation
{
public:
    explicit GetOperatorOperation(Toolkit::smart_ptr<GetOperatorOperationBridge> bridge);

    // Worker thread.
    void DoOperation() override;

private:
    Toolkit::smart_ptr<GetOperatorOperationBridge> m_pBridge;
    unsigned long long m_uRequestId;
};

} // namespace UICommonCtrls
