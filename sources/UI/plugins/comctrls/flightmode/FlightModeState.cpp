#include "UI/plugins/comctrls/flightmode/FlightModeState.h"

#include "UI/plugins/comctrls/flightmode/FlightModeDelegate.h"

namespace UICommonCtrls {

FlightModeState::FlightModeState() : UIKit::IState(L"FlightMode", L"UICommonCtrls::FlightModeState") {}

FlightModeState::~FlightModeState() {}

bool FlightModeState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<UIKit::DeviceNameParameter, Toolkit::smart_ptr_policy> device =
        parameter.DynamicCast<UIKit::DeviceNameParameter>();
    if (!device)
        return false;
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>(
        new FlightModeDelegate(device->m_device, device->m_strName));
    m_pDelegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

} // namespace UICommonCtrls
