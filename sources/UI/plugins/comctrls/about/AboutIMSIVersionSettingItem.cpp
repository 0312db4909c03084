#include "UI/plugins/comctrls/about/AboutIMSIVersionSettingItem.h"

#include "UI/plugins/comctrls/about/AboutFormat.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

AboutIMSIVersionSettingItem::AboutIMSIVersionSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_IMSI"), TString<wchar_t>(), true) {}

bool AboutIMSIVersionSettingItem::Initialize()
{
    if (UIKit::DCControler::DevicePtr device = SelectedDevice())
        SetValue(FormatImsi(device->GetImsi()));
    return true;
}

} // namespace UICommonCtrls
