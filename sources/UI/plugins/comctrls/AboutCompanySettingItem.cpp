#include "AboutCompanySettingItem.h"

#include "SettingItemSupport.h"
#include "UI/toolkit/App.h"

namespace UICommonCtrls {

AboutCompanySettingItem::AboutCompanySettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_COMPANY"), UIKit::App::m_identity.m_strCompanyName, false) {}

} // namespace UICommonCtrls
