// The GSM settings' entries of the settings tree besides the switches: the
// title entry "GSM::Main" and the favourites entry "GSM::Favorites"
// (listed only while a modem is selected and no data connection runs on
// it), and the subscription group "GSM::Subscription" with its four rows
// (information, duration, volume, billing day), whose controls do their
// own work. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "connection/ConnectionProfile.h"

namespace UIGsmSettings {

// True while a modem is selected and no data connection runs on it.
bool SelectedModemIdle();
// True while a modem is selected and a data connection runs on it.
bool SelectedModemConnected();

class MainSettingItem : public UIKit::SettingItem
{
public:
    MainSettingItem();
    bool IsVisible() override;
};

class AddNewProfileController;
class DeleteProfileController;
class EditProfileController;

// The user's profiles: opens the favourites page, and runs the add, edit
// and delete roads of its page and rows, keeping the controller of each
// kind alive until the next request of that kind (the screens hold them
// by plain pointer).
class FavoriteListSettingItem : public UIKit::SettingItem
{
public:
    FavoriteListSettingItem();
    ~FavoriteListSettingItem() override;
    bool IsVisible() override;

    // The operator picker when the pack has it, else a blank profile's
    // edit screen.
    void OnProfileAdd();
    void OnProfileEdit(Connection::ConnectionProfilePtr profile);
    void OnProfileDelete(Connection::ConnectionProfilePtr profile);

    Toolkit::smart_ptr<DeleteProfileController, Toolkit::smart_ptr_policy> m_pDeleteController;
    Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy> m_pEditController;
    Toolkit::smart_ptr<AddNewProfileController, Toolkit::smart_ptr_policy> m_pAddController;
};

class SubscriptionParameterSettingItem : public UIKit::SettingItem
{
public:
    explicit SubscriptionParameterSettingItem(const TString<wchar_t>& rowClass);
    // True: the row's own controls do the work, no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;
};

class SubscriptionParametersSettingItem : public UIKit::SettingItem
{
public:
    SubscriptionParametersSettingItem();

private:
    void AddSettingItem(const TString<wchar_t>& rowClass);
};

} // namespace UIGsmSettings
