#include "AboutManufacturerSettingItem.h"

#include "SettingItemSupport.h"

namespace UICommonCtrls {

AboutManufacturerSettingItem::AboutManufacturerSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_MANUFACTURER"), TString<wchar_t>(), true) {}

bool AboutManufacturerSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(device->GetManufacturer());
    return true;
}

} // namespace UICommonCtrls
