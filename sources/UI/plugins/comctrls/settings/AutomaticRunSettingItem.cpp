#include "UI/plugins/comctrls/settings/AutomaticRunSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "preferences/AppPreferences.h"

namespace UICommonCtrls {

AutomaticRunSettingItem::AutomaticRunSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_SETTINGS_AUTOMATICRUN"), L"UIKit::CheckedListItemCtrl_",
                         L"UIKit::SettingPanel"),
      m_pStartUp(new Toolkit::SystemStartUp), m_bChecked(false)
{
}

AutomaticRunSettingItem::~AutomaticRunSettingItem() {}

bool AutomaticRunSettingItem::Initialize()
{
    m_bChecked = m_pStartUp->IsAutoStart();
    return true;
}

void AutomaticRunSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    ShowCheckRow(row, m_strLabel, m_bChecked);
}

bool AutomaticRunSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_bChecked = !m_bChecked;
    if (Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App"))
        preferences->Set("LaunchAppWhenSystemStartUp", m_bChecked);
    m_pStartUp->SetAutoStart(m_bChecked);
    // The refresh reads the entry back: an entry that could not be written
    // shows unchecked.
    RefreshSettingItem(*this);
    return true;
}

} // namespace UICommonCtrls
