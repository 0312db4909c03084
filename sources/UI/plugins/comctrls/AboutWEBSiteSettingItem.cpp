#include "AboutWEBSiteSettingItem.h"

#include "SettingItemSupport.h"
#include "UI/toolkit/App.h"

namespace UICommonCtrls {

AboutWEBSiteSettingItem::AboutWEBSiteSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_WEBSITE"), UIKit::App::m_identity.m_strWebSite, false) {}

} // namespace UICommonCtrls
