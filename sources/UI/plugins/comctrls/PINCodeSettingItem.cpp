#include "PINCodeSettingItem.h"

#include "SecurityTexts.h"
#include "SelectedDevice.h"

namespace UICommonCtrls {

PINCodeSettingItem::PINCodeSettingItem()
    : UIKit::SettingItem(Str("LB_SETTINGS_PINCODE"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel"),
      m_bRequestEnabled(false)
{
}

bool PINCodeSettingItem::IsVisible()
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    return device && device->GetNetworkManager();
}

} // namespace UICommonCtrls
