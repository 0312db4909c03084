// The automatic-operator-on-restart check row. GUI thread.
#include "NetworkOperatorAutoOnRestartSettingItem.h"

#include "NetworkTexts.h"

#include "UI/toolkit/CheckedListItemCtrl.h"
#include "UI/toolkit/MainSettingsController.h"
#include "device/UserSettings.h"
#include "toolkit/core/Instance.h"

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
    row.SetControlLabel(m_strLabel);
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row))
        check->SetState(m_bChecked ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

bool NetworkOperatorAutoOnRestartSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_bChecked = !m_bChecked;
    if (Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>())
        settings->SetOperatorToAutoOnRestart(m_bChecked);
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> main = Toolkit::Instance<UIKit::MainSettingsController>())
        main->UpdateSettingItem(*this);
    return true;
}

} // namespace UICommonCtrls
