// WifiSettings::FavoriteListSettingItem: the settings entry
// "WIFI::Favorites", whose page lists the user's saved Wi-Fi profiles
// (FavoriteListSettingPanel) and starts their add, edit and delete
// dialogues. Shown only while the Wi-Fi profile store exists. It keeps the
// last controller of each kind alive, since the screens it drives hold it
// only as a plain delegate pointer. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "wifi/ConnectionProfile.h"

namespace WifiSettings {

class AddProfileController;
class DeleteProfileController;
class EditProfileController;

class FavoriteListSettingItem : public UIKit::SettingItem
{
public:
    FavoriteListSettingItem();
    ~FavoriteListSettingItem() override;

    bool IsVisible() override;

    void OnProfileAdd();
    void OnProfileEdit(Wifi::ConnectionProfilePtr profile);
    void OnProfileDelete(Wifi::ConnectionProfilePtr profile);

    const Toolkit::smart_ptr<DeleteProfileController>& GetDeleteController() const { return m_pDelete; }

private:
    Toolkit::smart_ptr<AddProfileController> m_pAdd;
    Toolkit::smart_ptr<DeleteProfileController> m_pDelete;
    Toolkit::smart_ptr<EditProfileController> m_pEdit;
};

} // namespace WifiSettings
