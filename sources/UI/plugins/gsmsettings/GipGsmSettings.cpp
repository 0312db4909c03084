/*
 * Puts the plug-in's controls and its no-profile transition into the toolkit, takes them out
 * again, and supplies its setting items. Activate loads the description, adds the generators and
 * the transition, and starts the controller last; Deactivate stops the controller before it
 * removes the generators and the transition. Both directions use the one table from Generators()
 * and the one transition name, so what was added is what gets removed. GetSettingItems stands
 * apart: it reads no activation state and only fills the collection it is given.
 */
#include "UI/plugins/gsmsettings/GipGsmSettings.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/FavoriteList.h"
#include "UI/plugins/gsmsettings/LimitItems.h"
#include "UI/plugins/gsmsettings/NoProfile.h"
#include "UI/plugins/gsmsettings/ProfileEditCtrl.h"
#include "UI/plugins/gsmsettings/ProfileListScreen.h"
#include "UI/plugins/gsmsettings/ProfileCtrl.h"
#include "UI/plugins/gsmsettings/SettingItems.h"
#include "UI/plugins/gsmsettings/SwitchSettingItems.h"
#include "UI/toolkit/generators/ListItemCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

const wchar_t* const c_szPluginName = L"gsmsettings";

// Built once, at the first call, because it is a function-local static; later calls return a
// reference to the same rows. The names are keys that the packs refer to, so renaming one cuts a
// pack's control off from its generator.
const UIKit::GeneratorTable& Generators()
{
    // The packs' contract: the plain screens and the statistics row are the
    // toolkit's standard controls under this plug-in's names.
    static const UIKit::GeneratorTable rows = {
        {L"UIGsmSettings::FavoriteListItemCtrl", UIKit::MakeGenerator<FavoriteListItemCtrlGenerator>},
        {L"UIGsmSettings::ProfileCtrl", UIKit::MakeGenerator<ProfileCtrlGenerator>},
        {L"UIGsmSettings::ProfileEditScreen", UIKit::MakeGenerator<ProfileEditCtrlGenerator>},
        {L"UIGsmSettings::StatisticsInformation", UIKit::MakeGenerator<UIKit::ListItemCtrlGenerator>},
        {L"UIGsmSettings::VolumeItem", UIKit::MakeGenerator<VolumeItemCtrlGenerator>},
        {L"UIGsmSettings::DurationItem", UIKit::MakeGenerator<DurationItemCtrlGenerator>},
        {L"UIGsmSettings::BillingItem", UIKit::MakeGenerator<BillingItemCtrlGenerator>},
        {L"UIGsmSettings::FavoriteListSettingPanel", UIKit::MakeGenerator<FavoriteListSettingPanelGenerator>},
        {L"UIGsmSettings::CountryListScreen", UIKit::MakeGenerator<UIKit::ScreenCtrlGenerator>},
        {L"UIGsmSettings::NoProfileScreen", UIKit::MakeGenerator<UIKit::ScreenCtrlGenerator>},
        {L"UIGsmSettings::OperatorListScreen", UIKit::MakeGenerator<UIKit::ScreenCtrlGenerator>},
        {L"UIGsmSettings::ProfileListScreen", UIKit::MakeGenerator<ProfileListScreenGenerator>},
    };
    return rows;
}

GipGsmSettings::GipGsmSettings(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool GipGsmSettings::Activate()
{
    UIKit::Plugin::Activate();
    // The gate for everything below: returning here leaves no generator, transition or started
    // controller behind.
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    // A missing manager only skips the transition; activation still succeeds.
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(TActivateNoProfileState::c_szName, UIKit::ITransitionPtr(new TActivateNoProfileState));
    // The controller is created in LibSettingsModule::Initialize; this only starts it, and only
    // once the generators are in place.
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->Start();
    return true;
}

bool GipGsmSettings::Deactivate()
{
    UIKit::Plugin::Deactivate();
    // A null description means that Activate stopped before it registered anything, so there is
    // nothing to undo.
    if (m_pDescriptor.IsNull())
        return true;
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->Stop();
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(TActivateNoProfileState::c_szName);
    return true;
}

// Makes new items at each call. Where a key is already taken, insert refuses the pair and the new
// item goes with its temporary pointer.
void GipGsmSettings::GetSettingItems(SettingItems& items) const
{
    // insert keeps an item another plug-in entered first.
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::Main"), UIKit::SettingItemPtr(new MainSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::Favorites"),
                                UIKit::SettingItemPtr(new FavoriteListSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::Subscription"),
                                UIKit::SettingItemPtr(new SubscriptionParametersSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::AutoConnect"),
                                UIKit::SettingItemPtr(new AutoConnectionSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::AllowRoaming"),
                                UIKit::SettingItemPtr(new EnableRoamingSettingItem)));
    items.insert(std::make_pair(TString<wchar_t>(L"GSM::WarnWhenRoaming"),
                                UIKit::SettingItemPtr(new WarnWhenRoamingSettingItem)));
}

} // namespace UIGsmSettings
