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

void FlightModeChangeOperation::ChangeMode()
{
    UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDeviceId);
    if (!device)
        return;
    Devices::NetworkManagerPtr network = device->GetNetworkManager();
    if (!network)
        return;
    if (network->SetMode(m_eTarget) != Devices::NetworkManager::Success || m_eTarget != Devices::NetworkModeFlight)
        return;
    Devices::SecurityCode code = Devices::SimReady;
    if (Devices::PinCodeAdapter(*device).GetStatus(code) != Devices::PinCodeOk) {
        KX_LOG_INFO("The SIM cannot be read in flight mode: the modem is detected again.");
        if (UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>())
            controller->DropDevice(m_uDeviceId);
    }
}

void FlightModeChangeOperation::DoOperation()
{
    Toolkit::Guarded("a flight mode change", [&] { ChangeMode(); });
    const unsigned long long id = m_uDeviceId;
    m_pItem->With([id](FlightModeSettingItem& item) { item.OperationEnded(id); });
}

} // namespace UICommonCtrls
