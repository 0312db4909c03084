#include "UI/plugins/wifisettings/WifiSettingsPlugin.h"

#include "UI/plugins/wifisettings/FavoriteListSettingItem.h"
#include "UI/plugins/wifisettings/FavoriteListSettingPanel.h"
#include "UI/plugins/wifisettings/WIFISupportSettingItem.h"
#include "UI/plugins/wifisettings/WifiProfileEditScreen.h"
#include "UI/plugins/wifisettings/WifiProfileListItem.h"
#include "toolkit/core/Instance.h"

namespace WifiSettings {

const wchar_t* const c_szPluginName = L"wifisettings";

namespace {

} // namespace

const UIKit::GeneratorTable& Generators()
{
    static const UIKit::GeneratorTable rows = {
        {L"WifiSettings::WifiProfileListItem", UIKit::MakeGenerator<WifiProfileListItemGenerator>},
        {L"WifiSettings::WifiProfileEditScreen", UIKit::MakeGenerator<WifiProfileEditScreenGenerator>},
        {L"WifiSettings::FavoriteListSettingPanel", UIKit::MakeGenerator<FavoriteListSettingPanelGenerator>},
    };
    return rows;
}

WifiSettingsPlugin::WifiSettingsPlugin(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

WifiSettingsPlugin::~WifiSettingsPlugin() {}

bool WifiSettingsPlugin::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    return true;
}

bool WifiSettingsPlugin::Deactivate()
{
    UIKit::Plugin::Deactivate();
    if (m_pDescriptor.IsNull())
        return true;
    UIKit::RemoveGenerators(Generators());
    return true;
}

void WifiSettingsPlugin::GetSettingItems(SettingItems& items) const
{
    // insert keeps an item another plug-in entered first.
    items.insert(std::make_pair(TString<wchar_t>(L"WIFI::Favorites"),
                                UIKit::SettingItemPtr(new FavoriteListSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"WIFI::WIFISupport"),
                                UIKit::SettingItemPtr(new WIFISupportSettingItem)));
}

} // namespace WifiSettings
