#include "UI/plugins/comctrls/about/AboutFWVersionSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutFWVersionSettingItem::AboutFWVersionSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_FWVERSION"), TString<wchar_t>(), true) {}

bool AboutFWVersionSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(device->GetFirmwareRevision());
    return true;
}

} // namespace UICommonCtrls
