#include "AboutSettingItem.h"

#include "SettingItemSupport.h"

namespace UICommonCtrls {

AboutSettingItem::AboutSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_ABOUT"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
}

} // namespace UICommonCtrls
