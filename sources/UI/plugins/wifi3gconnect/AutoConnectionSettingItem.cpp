#include "UI/plugins/wifi3gconnect/AutoConnectionSettingItem.h"

#include "UI/plugins/wifi3gconnect/Support.h"

#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "voravezivazo/VoravEzivazoManager.h"

namespace Wifi3GConnect {

namespace {

const VoravEzivazo::VoravEzivazoStrategy::Option c_AutoConnectOption = VoravEzivazo::VoravEzivazoStrategy::Option(0);

Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> Manager()
{
    return Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
}

} // namespace

const wchar_t* const AutoConnectionSettingItem::c_szPublicPluginName = L"WIFI3G Connect";

AutoConnectionSettingItem::AutoConnectionSettingItem()
    : UIKit::SettingItem(Text("LB_AUTOCONNECT"), L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"),
      m_bValue(false)
{
}

bool AutoConnectionSettingItem::Initialize()
{
    if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = Manager())
        manager->GetStrategyOption(c_AutoConnectOption, m_bValue);
    return true;
}

void AutoConnectionSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    row.SetControlLabel(m_strLabel);
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row))
        check->SetState(m_bValue ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

bool AutoConnectionSettingItem::IsVisible()
{
    Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>();
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = Manager();
    return plugins && plugins->IsPluginLoaded(c_szPublicPluginName) && manager &&
           manager->IsStrategyOptionSupported(c_AutoConnectOption);
}

bool AutoConnectionSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = Manager())
        manager->SetStrategyOption(c_AutoConnectOption, !m_bValue);
    // The refresh reads the value back: a refused change shows as it is.
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateSettingItem(*this);
    return true;
}

} // namespace Wifi3GConnect
