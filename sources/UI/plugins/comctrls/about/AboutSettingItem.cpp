#include "UI/plugins/comctrls/about/AboutSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutSettingItem::AboutSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_ABOUT"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
}

} // namespace UICommonCtrls
