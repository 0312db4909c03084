// UICommonCtrls::NetworkTypeChangeOperation: sends the chosen network
// selection mode (automatic acquisition) to the selected modem, run once on
// a thread-pool worker; the end, with the plug-in's answer (a refusal, a
// model without the command, a failure), goes back through the bridge to
// the controller that queued it, if it is still there. Owned by the pool while
// queued.
#pragma once

#include "UI/plugins/comctrls/network/OperationBridge.h"

#include "device/DeviceTypes.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class NetworkTypeChangeOperation : public Toolkit::BackgroundOperation
{
public:
    // `withModem`: the screen was opened for a selected modem; gone by the
    // time the change runs, the change failed.
    NetworkTypeChangeOperation(Toolkit::smart_ptr<NetworkTypeOperationBridge> bridge,
                               Devices::NetworkSelectionMode mode, bool withModem);

    // Worker thread.
    void DoOperation() override;

private:
    Toolkit::smart_ptr<NetworkTypeOperationBridge> m_pBridge;
    Devices::NetworkSelectionMode m_eMode;
    bool m_bWithModem;
    unsigned long long m_uRequestId;
};

} // namespace UICommonCtrls
