#include "UI/plugins/gsmsettings/SettingItems.h"

#include "UI/plugins/gsmsettings/AddNewProfileController.h"
#include "UI/plugins/gsmsettings/EditProfileController.h"
#include "UI/plugins/gsmsettings/ProfileDelegates.h"
#include "UI/plugins/gsmsettings/Support.h"
#include "device/Device.h"

namespace UIGsmSettings {

namespace {

// The data-connection bit of a device's features.
const Detection::Features c_uDataConnection = 0x1;

bool Connected(const Devices::Device& device)
{
    return (device.GetFeatures() & c_uDataConnection) && (device.GetUsedFeatures() & c_uDataConnection);
}

} // namespace

bool SelectedModemIdle()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    return device && !Connected(*device);
}

bool SelectedModemConnected()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    return device && Connected(*device);
}

MainSettingItem::MainSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_ICONNECT_TITLE"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
}

bool MainSettingItem::IsVisible()
{
    return SelectedModemIdle();
}

FavoriteListSettingItem::FavoriteListSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_ICONNECT_FAVORITES_LIST"), L"UIKit::ListItemCtrl_",
                         L"UIGsmSettings::FavoriteListSettingPanel")
{
}

FavoriteListSettingItem::~FavoriteListSettingItem()
{
    m_pAddController = Toolkit::smart_ptr<AddNewProfileController, Toolkit::smart_ptr_policy>();
    m_pEditController = Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy>();
    m_pDeleteController = Toolkit::smart_ptr<DeleteProfileController, Toolkit::smart_ptr_policy>();
}

bool FavoriteListSettingItem::IsVisible()
{
    return SelectedModemIdle();
}

void FavoriteListSettingItem::OnProfileAdd()
{
    if (AddNewProfileController::SupportPickingProfile()) {
        m_pAddController =
            Toolkit::smart_ptr<AddNewProfileController, Toolkit::smart_ptr_policy>(new AddNewProfileController);
        m_pAddController->doMakeScreenAndDisplay(nullptr);
        return;
    }
    Connection::ConnectionProfilePtr blank(
        new Connection::ConnectionProfile(AppearanceText("LB_ICONNECT_PROFILE_EDIT_NEWNAME")));
    m_pEditController =
        Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy>(new EditProfileController(blank));
    m_pEditController->m_mode = EditProfileController::EDIT_NEW;
    m_pEditController->doMakeScreenAndDisplay(nullptr);
}

void FavoriteListSettingItem::OnProfileEdit(Connection::ConnectionProfilePtr profile)
{
    m_pEditController =
        Toolkit::smart_ptr<EditProfileController, Toolkit::smart_ptr_policy>(new EditProfileController(profile));
    m_pEditController->doMakeScreenAndDisplay(nullptr);
}

void FavoriteListSettingItem::OnProfileDelete(Connection::ConnectionProfilePtr profile)
{
    m_pDeleteController =
        Toolkit::smart_ptr<DeleteProfileController, Toolkit::smart_ptr_policy>(new DeleteProfileController(profile));
    m_pDeleteController->doMakeScreenAndDisplay(nullptr);
}

SubscriptionParameterSettingItem::SubscriptionParameterSettingItem(const TString<wchar_t>& rowClass)
    : UIKit::SettingItem(TString<wchar_t>(), rowClass, L"UIKit::SettingPanel")
{
}

bool SubscriptionParameterSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    return true;
}

SubscriptionParametersSettingItem::SubscriptionParametersSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_SETTINGS_STATISTICS"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
    for (const wchar_t* row : {L"UIGsmSettings::StatisticsInformation", L"UIGsmSettings::DurationItem",
                               L"UIGsmSettings::VolumeItem", L"UIGsmSettings::BillingItem"})
        AddSettingItem(row);
}

void SubscriptionParametersSettingItem::AddSettingItem(const TString<wchar_t>& rowClass)
{
    AddItem(UIKit::SettingItem::Ptr(new SubscriptionParameterSettingItem(rowClass)));
}

} // namespace UIGsmSettings
