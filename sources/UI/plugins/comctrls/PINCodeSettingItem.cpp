#include "PINCodeSettingItem.h"

#include "SecurityTexts.h"

#include "UI/toolkit/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

PINCodeSettingItem::PINCodeSettingItem()
    : UIKit::SettingItem(Str("LB_SETTINGS_PINCODE"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel"),
      m_bRequestEnabled(false)
{
}

bool PINCodeSettingItem::IsVisible()
{
    Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
    UIKit::DCControler::DevicePtr device = controller ? controller->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
    return device && device->GetNetworkManager();
}

} // namespace UICommonCtrls
