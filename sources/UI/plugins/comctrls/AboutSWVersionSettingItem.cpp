#include "AboutSWVersionSettingItem.h"

#include "SettingItemSupport.h"
#include "UI/toolkit/App.h"

namespace UICommonCtrls {

AboutSWVersionSettingItem::AboutSWVersionSettingItem() : LabeledAboutSettingItem(AppearanceText("LB_SETTINGS_VERSION"), UIKit::App::m_identity.m_strVersion, false) {}

} // namespace UICommonCtrls
