#include "UI/plugins/comctrls/about/AboutCompanySettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/controls/App.h"

namespace UICommonCtrls {

AboutCompanySettingItem::AboutCompanySettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_COMPANY"), UIKit::App::m_identity.m_strCompanyName, false) {}

} // namespace UICommonCtrls
