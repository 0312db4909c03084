/*
 * Supplies the settings list with its PIN row and answers, each time it is asked, whether the row
 * has anything to act on.
 */
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

namespace UICommonCtrls {

PINCodeSettingItem::PINCodeSettingItem()
    : UIKit::SettingItem(Str("LB_SETTINGS_PINCODE"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel"),
      m_bRequestEnabled(false)
{
}

bool PINCodeSettingItem::IsVisible()
{
    // Kept in a local so that both tests below judge the same device.
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    return device && device->GetNetworkManager();
}

} // namespace UICommonCtrls
