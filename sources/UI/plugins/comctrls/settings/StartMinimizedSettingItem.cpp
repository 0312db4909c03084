#include "UI/plugins/comctrls/settings/StartMinimizedSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "preferences/AppPreferences.h"

namespace UICommonCtrls {

StartMinimizedSettingItem::StartMinimizedSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_SETTINGS_STARTMINIMIZED"), L"UIKit::CheckedListItemCtrl_",
                         L"UIKit::SettingPanel"),
      m_bChecked(false)
{
}

StartMinimizedSettingItem::~StartMinimizedSettingItem() {}

bool StartMinimizedSettingItem::Initialize()
{
    if (Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App"))
        preferences->Get("ShowMinimized", m_bChecked);
    return true;
}

void StartMinimizedSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    ShowCheckRow(row, m_strLabel, m_bChecked);
}

bool StartMinimizedSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_bChecked = !m_bChecked;
    if (Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App"))
        preferences->Set("ShowMinimized", m_bChecked);
    RefreshSettingItem(*this);
    return true;
}

} // namespace UICommonCtrls
