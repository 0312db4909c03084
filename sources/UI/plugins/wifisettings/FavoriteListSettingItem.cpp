#include "UI/plugins/wifisettings/FavoriteListSettingItem.h"

#include "UI/plugins/wifisettings/ProfileControllers.h"
#include "UI/plugins/wifisettings/WifiSettingsText.h"
#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"

namespace WifiSettings {

FavoriteListSettingItem::FavoriteListSettingItem()
    : UIKit::SettingItem(Text("LB_SETTINGS_WIFI_FAVORITE"), L"UIKit::ListItemCtrl_",
                         L"WifiSettings::FavoriteListSettingPanel")
{
}

FavoriteListSettingItem::~FavoriteListSettingItem() {}

bool FavoriteListSettingItem::IsVisible()
{
    return static_cast<bool>(Toolkit::Instance<Wifi::ConnectionProfilesManager>());
}

void FavoriteListSettingItem::OnProfileAdd()
{
    m_pAdd = Toolkit::smart_ptr<AddProfileController>(new AddProfileController());
    m_pAdd->doMakeScreenAndDisplay(nullptr);
}

void FavoriteListSettingItem::OnProfileEdit(Wifi::ConnectionProfilePtr profile)
{
    m_pEdit = Toolkit::smart_ptr<EditProfileController>(new EditProfileController(profile));
    m_pEdit->doMakeScreenAndDisplay(nullptr);
}

void FavoriteListSettingItem::OnProfileDelete(Wifi::ConnectionProfilePtr profile)
{
    m_pDelete = Toolkit::smart_ptr<DeleteProfileController>(new DeleteProfileController(profile));
    m_pDelete->doMakeScreenAndDisplay(nullptr);
}

} // namespace WifiSettings
