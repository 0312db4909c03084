#include "UI/plugins/comctrls/about/AboutModelSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutModelSettingItem::AboutModelSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_MODEL"), TString<wchar_t>(), true) {}

bool AboutModelSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(device->GetModel());
    return true;
}

} // namespace UICommonCtrls
