// The automatic-operator-on-restart check row. GUI thread.
#include "UI/plugins/comctrls/network/NetworkOperatorAutoOnRestartSettingItem.h"

#include "UI/plugins/comctrls/network/NetworkTexts.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "device/UserSettings.h"

namespace UICommonCtrls {

NetworkOperatorAutoOnRestartSettingItem::NetworkOperatorAutoOnRestartSettingItem()
    : UIKit::SettingItem(detail::Text("LB_SETTINGS_COPS0_ON_RESTART"), L"UIKit::CheckedListItemCtrl_",
                         L"UIKit::SettingPanel"),
      m_bChecked(false)
{
}

bool NetworkOperatorAutoOnRestartSettingItem::Initialize()
{
    Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>();
    m_bChecked = settings && settings->IsSetOperatorToAutoOnRestart();
    return true;
}

void NetworkOperatorAutoOnRestartSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    ShowCheckRow(row, m_strLabel, m_bChecked);
}

bool NetworkOperatorAutoOnRestartSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_bChecked = !m_bChecked;
    if (Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>())
        settings->SetOperatorToAutoOnRestart(m_bChecked);
    RefreshSettingItem(*this);
    return true;
}

} // namespace UICommonCtrls
