#include "UI/plugins/comctrls/flightmode/FlightModeChangeOperation.h"

#include "UI/plugins/comctrls/flightmode/FlightModeSettingItem.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

namespace UICommonCtrls {

FlightModeChangeOperation::FlightModeChangeOperation(ItemLinkPtr<FlightModeSettingItem> item,
                                                     Devices::NetworkMode target, unsigned long long deviceId)
    : Toolkit::BackgroundOperation(0), m_pItem(item), m_eTarget(target), m_uDeviceId(deviceId)
{
}

FlightModeChangeOperation::~FlightModeChangeOperation() {}

bool FlightModeChangeOperation::ChangeMode()
{
    UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDeviceId);
    if (!device)
        return false;
    Devices::NetworkManagerPtr network = device->GetNetworkManager();
    if (!network)
        return false;
    const Devices::NetworkManager::Error result = network->SetMode(m_eTarget);
    if (result == Devices::NetworkManager::Unanswered)
        return true;
    if (result != Devices::NetworkManager::Success || m_eTarget != Devices::NetworkModeFlight)
        return false;
    Devices::SecurityCode code = Devices::SimReady;
    if (Devices::PinCodeAdapter(*device).GetStatus(code) != Devices::PinCodeOk) {
        KX_LOG_INFO("The SIM cannot be read in flight mode: the modem is detected again.");
        if (UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>())
            controller->DropDevice(m_uDeviceId);
    }
    return false;
}

void FlightModeChangeOperation::DoOperation()
{
    bool unanswered = false;
    Toolkit::Guarded("a flight mode change", [&] { unanswered = ChangeMode(); });
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([id, unanswered](FlightModeSettingItem& item) { item.OperationEnded(id, unanswered); });
}

} // namespace UICommonCtrls
