#include "UI/plugins/comctrls/about/AboutIMEIVersionSettingItem.h"

#include "UI/plugins/comctrls/about/AboutFormat.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutIMEIVersionSettingItem::AboutIMEIVersionSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_IMEI"), TString<wchar_t>(), true) {}

bool AboutIMEIVersionSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(FormatImei(device->GetUid()));
    return true;
}

} // namespace UICommonCtrls
