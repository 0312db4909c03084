#include "UI/plugins/gsmsettings/SwitchSettingItems.h"

#include "UI/plugins/gsmsettings/Support.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "connection/UserSettings.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

namespace {

Connection::UserSettingsPtr SwitchSettings()
{
    return Toolkit::Instance<Connection::UserSettings>();
}

} // namespace

SwitchSettingItem::SwitchSettingItem(const char* labelKey)
    : UIKit::SettingItem(AppearanceText(labelKey), L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"), m_bEnabled(false)
{
}

bool SwitchSettingItem::Initialize()
{
    m_bEnabled = Read();
    return true;
}

void SwitchSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    row.SetControlLabel(m_strLabel);
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row))
        check->SetState(m_bEnabled ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

bool SwitchSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    Write(!m_bEnabled);
    // The refresh reads the flag back: a store that refused shows as it is.
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateSettingItem(*this);
    return true;
}

const wchar_t* const AutoConnectionSettingItem::c_szGatePluginName = L"VUV Ireduzi";
const char* const AutoConnectionSettingItem::c_szAllowedKey = "AutoConnect_Allowed";

AutoConnectionSettingItem::AutoConnectionSettingItem() : SwitchSettingItem("LB_AUTOCONNECT") {}

bool AutoConnectionSettingItem::IsVisible()
{
    Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>();
    if (!plugins || !plugins->IsPluginLoaded(c_szGatePluginName))
        return false;
    Preferences::AppPreferencesPtr preferences =
        Preferences::AppPreferences::Open(Connection::UserSettings::c_strConfigurationHive);
    bool allowed = false;
    return preferences && preferences->Get(c_szAllowedKey, allowed) && allowed;
}

bool AutoConnectionSettingItem::Read() const
{
    Connection::UserSettingsPtr settings = SwitchSettings();
    return settings && settings->IsAutoConnectEnabled();
}

void AutoConnectionSettingItem::Write(bool value) const
{
    if (Connection::UserSettingsPtr settings = SwitchSettings())
        settings->EnableAutoConnect(value);
}

EnableRoamingSettingItem::EnableRoamingSettingItem() : SwitchSettingItem("LB_AUTOCONNECTINROAMING") {}

bool EnableRoamingSettingItem::Read() const
{
    Connection::UserSettingsPtr settings = SwitchSettings();
    return settings && settings->IsConnectionInRoamingEnabled();
}

void EnableRoamingSettingItem::Write(bool value) const
{
    if (Connection::UserSettingsPtr settings = SwitchSettings())
        settings->EnableConnectionsInRoaming(value);
}

WarnWhenRoamingSettingItem::WarnWhenRoamingSettingItem() : SwitchSettingItem("LB_SETTINGS_WARNWHENROAMING") {}

bool WarnWhenRoamingSettingItem::Read() const
{
    Connection::UserSettingsPtr settings = SwitchSettings();
    return settings && settings->IsWarnWhenRoamingEnabled();
}

void WarnWhenRoamingSettingItem::Write(bool value) const
{
    if (Connection::UserSettingsPtr settings = SwitchSettings())
        settings->EnableWarnWhenRoaming(value);
}

} // namespace UIGsmSettings
