#include "UI/plugins/comctrls/about/AboutWEBSiteSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/controls/App.h"

namespace UICommonCtrls {

AboutWEBSiteSettingItem::AboutWEBSiteSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_WEBSITE"), UIKit::App::m_identity.m_strWebSite, false) {}

} // namespace UICommonCtrls
