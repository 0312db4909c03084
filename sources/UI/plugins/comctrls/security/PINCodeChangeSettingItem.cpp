#include "UI/plugins/comctrls/security/PINCodeChangeSettingItem.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const PINCodeChangeSettingItem::c_szScreen = L"UICommonCtrls::PINCodeChangeScreen";

PINCodeChangeSettingItem::PINCodeChangeSettingItem()
    : UIKit::SettingItem(Str("LB_PIN_CHANGE_TITLE"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
}

bool PINCodeChangeSettingItem::IsVisible()
{
    if (PINCodeSettingItem* group = dynamic_cast<PINCodeSettingItem*>(m_pParent.get()))
        if (!group->IsRequestEnabled())
            return false;
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device)
        return false;
    const Devices::NetworkMode mode = device->GetNetworkMode();
    return mode != Devices::NetworkModeFlight && mode != Devices::NetworkModeDetach;
}

bool PINCodeChangeSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(c_szScreen, 3, nullptr, nullptr);
    return true;
}

} // namespace UICommonCtrls
