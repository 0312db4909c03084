#include "UI/plugins/comctrls/about/AboutSWVersionSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/controls/App.h"

namespace UICommonCtrls {

AboutSWVersionSettingItem::AboutSWVersionSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_VERSION"), UIKit::App::m_identity.m_strVersion, false) {}

} // namespace UICommonCtrls
