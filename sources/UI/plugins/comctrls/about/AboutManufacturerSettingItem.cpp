#include "UI/plugins/comctrls/about/AboutManufacturerSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutManufacturerSettingItem::AboutManufacturerSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_MANUFACTURER"), TString<wchar_t>(), true) {}

bool AboutManufacturerSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(device->GetManufacturer());
    return true;
}

} // namespace UICommonCtrls
