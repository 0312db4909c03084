#include "UI/plugins/comctrls/CommonCtrls.h"

#include "UI/plugins/comctrls/DataListView.h"
#include "UI/plugins/comctrls/about/AboutAPNSettingItem.h"
#include "UI/plugins/comctrls/about/AboutCompanySettingItem.h"
#include "UI/plugins/comctrls/about/AboutCopyrightSettingItem.h"
#include "UI/plugins/comctrls/about/AboutFWVersionSettingItem.h"
#include "UI/plugins/comctrls/about/AboutICCIDSettingItem.h"
#include "UI/plugins/comctrls/about/AboutIMEIVersionSettingItem.h"
#include "UI/plugins/comctrls/about/AboutIMSIVersionSettingItem.h"
#include "UI/plugins/comctrls/about/AboutMSISDNSettingItem.h"
#include "UI/plugins/comctrls/about/AboutManufacturerSettingItem.h"
#include "UI/plugins/comctrls/about/AboutModelSettingItem.h"
#include "UI/plugins/comctrls/about/AboutNetworkTypeSettingItem.h"
#include "UI/plugins/comctrls/about/AboutSWVersionSettingItem.h"
#include "UI/plugins/comctrls/about/AboutSettingItem.h"
#include "UI/plugins/comctrls/about/AboutWEBSiteSettingItem.h"
#include "UI/plugins/comctrls/flightmode/FlightModeScreen.h"
#include "UI/plugins/comctrls/flightmode/FlightModeSettingItem.h"
#include "UI/plugins/comctrls/flightmode/TActivateFlightModeState.h"
#include "UI/plugins/comctrls/indicators/BatteryCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceCtrl.h"
#include "UI/plugins/comctrls/indicators/DeviceNameCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkCategoryCtrl.h"
#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"
#include "UI/plugins/comctrls/indicators/RoamingCtrl.h"
#include "UI/plugins/comctrls/indicators/SignalCtrl.h"
#include "UI/plugins/comctrls/indicators/ThumbTiny.h"
#include "UI/plugins/comctrls/messages/ErrorScreen.h"
#include "UI/plugins/comctrls/messages/InformationScreen.h"
#include "UI/plugins/comctrls/messages/QuestionScreen.h"
#include "UI/plugins/comctrls/network/NetworkOperatorAutoOnRestartSettingItem.h"
#include "UI/plugins/comctrls/network/NetworkOperatorSettingItem.h"
#include "UI/plugins/comctrls/network/NetworkSettingItem.h"
#include "UI/plugins/comctrls/network/NetworkTypeSelectScreen.h"
#include "UI/plugins/comctrls/network/NetworkTypeSettingItem.h"
#include "UI/plugins/comctrls/network/OperatorSelectScreen.h"
#include "UI/plugins/comctrls/security/PINCodeChangeScreen.h"
#include "UI/plugins/comctrls/security/PINCodeChangeSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeScreen.h"
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeState.h"
#include "UI/plugins/comctrls/security/PUKCodeScreen.h"
#include "UI/plugins/comctrls/security/PUKCodeState.h"
#include "UI/plugins/comctrls/security/RequestPUKCodeState.h"
#include "UI/plugins/comctrls/security/SimInitErrorScreen.h"
#include "UI/plugins/comctrls/security/SimInitErrorState.h"
#include "UI/plugins/comctrls/settings/AutomaticRunSettingItem.h"
#include "UI/plugins/comctrls/settings/LanguagesSettingItem.h"
#include "UI/plugins/comctrls/settings/MainSettingState.h"
#include "UI/plugins/comctrls/settings/ShortcutsSettingItem.h"
#include "UI/plugins/comctrls/settings/StartMinimizedSettingItem.h"

#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/ContainerListItemCtrlGenerator.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/navigation/State.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const c_szPluginName = L"comctrls";

namespace {

const wchar_t* const c_szToolbarButtonTemplate = L"UICommonCtrls::ToolBarButton";

template <class T>
UIKit::ITransition* MakeTransition()
{
    return new T;
}

template <class I>
UIKit::SettingItem* MakeItem()
{
    return new I;
}

} // namespace

const UIKit::GeneratorTable& Generators()
{
    static const UIKit::GeneratorTable rows = {
        {L"UICommonCtrls::BatteryCtrl", UIKit::MakeGenerator<BatteryCtrlGenerator>},
        {L"UICommonCtrls::ContainerListItemCtrl", UIKit::MakeGenerator<UIKit::ContainerListItemCtrlGenerator>},
        {L"UICommonCtrls::DataListView", UIKit::MakeGenerator<DataListViewGenerator>},
        {L"UICommonCtrls::DeviceCtrl", UIKit::MakeGenerator<DeviceCtrlGenerator>},
        {L"UICommonCtrls::DeviceNameCtrl", UIKit::MakeGenerator<DeviceNameCtrlGenerator>},
        {L"UICommonCtrls::NetworkCategoryCtrl", UIKit::MakeGenerator<NetworkCategoryCtrlGenerator>},
        {L"UICommonCtrls::NetworkTypeCtrl", UIKit::MakeGenerator<NetworkTypeCtrlGenerator>},
        {L"UICommonCtrls::PinCodeSettings", UIKit::MakeGenerator<UIKit::PanelCtrlGenerator>},
        {L"UICommonCtrls::OperatorSettings", UIKit::MakeGenerator<UIKit::PanelCtrlGenerator>},
        {L"UICommonCtrls::RoamingCtrl", UIKit::MakeGenerator<RoamingCtrlGenerator>},
        {L"UICommonCtrls::SignalCtrl", UIKit::MakeGenerator<SignalCtrlGenerator>},
        {L"UICommonCtrls::StatesBoxCtrl", UIKit::MakeGenerator<UIKit::StatesBoxCtrlGenerator>},
        {L"UICommonCtrls::ToolBarButton", UIKit::MakeGenerator<ThumbTinyGenerator>},
        {L"UICommonCtrls::ErrorScreen", UIKit::MakeGenerator<ErrorScreenGenerator>},
        {L"UICommonCtrls::NetworkTypeSelectScreen", UIKit::MakeGenerator<NetworkTypeSelectScreenGenerator>},
        {L"UICommonCtrls::OperatorSelectScreen", UIKit::MakeGenerator<OperatorSelectScreenGenerator>},
        {L"UICommonCtrls::PINCodeScreen", UIKit::MakeGenerator<PINCodeScreenGenerator>},
        {L"UICommonCtrls::PINCodeScreen2", UIKit::MakeGenerator<PINCodeScreenGenerator>},
        {L"UICommonCtrls::PINCodeChangeScreen", UIKit::MakeGenerator<PINCodeChangeScreenGenerator>},
        {L"UICommonCtrls::PUKCodeScreen", UIKit::MakeGenerator<PUKCodeScreenGenerator>},
        {L"UICommonCtrls::QuestionScreen", UIKit::MakeGenerator<QuestionScreenGenerator>},
        {L"UICommonCtrls::SimInitError", UIKit::MakeGenerator<SimInitErrorScreenGenerator>},
        {L"UICommonCtrls::InformationScreen", UIKit::MakeGenerator<InformationScreenGenerator>},
        {L"UICommonCtrls::FlightModeScreen", UIKit::MakeGenerator<FlightModeScreenGenerator>},
    };
    return rows;
}

const std::vector<TransitionRow>& Transitions()
{
    static const std::vector<TransitionRow> rows = {
        {L"UICommonCtrls::TActivateMainSettingState", MakeTransition<TActivateMainSettingState>},
        {L"UICommonCtrls::TActivatePINCodeState", MakeTransition<TActivatePINCodeState>},
        {L"UICommonCtrls::TActivatePUKCodeState", MakeTransition<TActivatePUKCodeState>},
        {L"UICommonCtrls::TActivateRequestPUKCodeState", MakeTransition<TActivateRequestPUKCodeState>},
        {L"UICommonCtrls::TActivateSimInitErrorState", MakeTransition<TActivateSimInitErrorState>},
        {L"UICommonCtrls::TActivateFlightModeState", MakeTransition<TActivateFlightModeState>},
    };
    return rows;
}

const std::vector<SettingItemRow>& SettingItemCatalogue()
{
    static const std::vector<SettingItemRow> rows = {
        {L"CommonCtrls::Network", MakeItem<NetworkSettingItem>},
        {L"CommonCtrls::OperatorSelection", MakeItem<NetworkOperatorSettingItem>},
        {L"CommonCtrls::NetworkTypeSelection", MakeItem<NetworkTypeSettingItem>},
        {L"CommonCtrls::OperatorAutoSelectionOnRestart", MakeItem<NetworkOperatorAutoOnRestartSettingItem>},
        {L"CommonCtrls::FlightMode", MakeItem<FlightModeSettingItem>},
        {L"CommonCtrls::PINCode", MakeItem<PINCodeSettingItem>},
        {L"CommonCtrls::PINCodeRequest", MakeItem<PINCodeRequestSettingItem>},
        {L"CommonCtrls::PINCodeChange", MakeItem<PINCodeChangeSettingItem>},
        {L"CommonCtrls::LanguageSelection", MakeItem<LanguagesSettingItem>},
        {L"CommonCtrls::StartMinimized", MakeItem<StartMinimizedSettingItem>},
        {L"CommonCtrls::AutomaticRun", MakeItem<AutomaticRunSettingItem>},
        {L"CommonCtrls::Tools", ShortcutsSettingItem::MakeTools},
        {L"CommonCtrls::Links", ShortcutsSettingItem::MakeLinks},
        {L"CommonCtrls::About", MakeItem<AboutSettingItem>},
        {L"CommonCtrls::AboutCompany", MakeItem<AboutCompanySettingItem>},
        {L"CommonCtrls::AboutSWVersion", MakeItem<AboutSWVersionSettingItem>},
        {L"CommonCtrls::AboutCopyright", MakeItem<AboutCopyrightSettingItem>},
        {L"CommonCtrls::AboutWEBSite", MakeItem<AboutWEBSiteSettingItem>},
        {L"CommonCtrls::AboutFWVersion", MakeItem<AboutFWVersionSettingItem>},
        {L"CommonCtrls::AboutIMEI", MakeItem<AboutIMEIVersionSettingItem>},
        {L"CommonCtrls::AboutIMSI", MakeItem<AboutIMSIVersionSettingItem>},
        {L"CommonCtrls::AboutMSIDSN", MakeItem<AboutMSISDNSettingItem>},
        {L"CommonCtrls::AboutManufacturer", MakeItem<AboutManufacturerSettingItem>},
        {L"CommonCtrls::AboutModel", MakeItem<AboutModelSettingItem>},
        {L"CommonCtrls::AboutNetworkType", MakeItem<AboutNetworkTypeSettingItem>},
        {L"CommonCtrls::AboutICCID", MakeItem<AboutICCIDSettingItem>},
        {L"CommonCtrls::AboutAPN", MakeItem<AboutAPNSettingItem>},
    };
    return rows;
}

CommonCtrls::CommonCtrls(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool CommonCtrls::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        for (const TransitionRow& row : Transitions())
            transitions->Add(row.name, UIKit::ITransitionPtr(row.make()));
    }
    return true;
}

bool CommonCtrls::Deactivate()
{
    UIKit::Plugin::Deactivate();
    if (m_pDescriptor.IsNull())
        return true;
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        for (const TransitionRow& row : Transitions())
            transitions->Remove(row.name);
    }
    return true;
}

void CommonCtrls::GetSettingItems(SettingItems& items) const
{
    // insert keeps an item another plug-in entered first; ours is freed.
    for (const SettingItemRow& row : SettingItemCatalogue())
        items.insert(std::make_pair(TString<wchar_t>(row.key), UIKit::SettingItemPtr(row.make())));
}

UIKit::CtrlDescriptorList CommonCtrls::GetToolbarButtonDescriptor() const
{
    UIKit::CtrlDescriptorList list;
    // A pack gives the common plug-in a toolbar button or not, as it likes:
    // asked quietly.
    if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>()) {
        const auto found = templates->GetTemplates().find(c_szToolbarButtonTemplate);
        if (found != templates->GetTemplates().end() && !found->second.IsNull())
            list.push_back(found->second);
    }
    return list;
}

} // namespace UICommonCtrls
