#include "CommonCtrls.h"

#include "AboutAPNSettingItem.h"
#include "AboutCompanySettingItem.h"
#include "AboutCopyrightSettingItem.h"
#include "AboutFWVersionSettingItem.h"
#include "AboutICCIDSettingItem.h"
#include "AboutIMEIVersionSettingItem.h"
#include "AboutIMSIVersionSettingItem.h"
#include "AboutManufacturerSettingItem.h"
#include "AboutModelSettingItem.h"
#include "AboutMSISDNSettingItem.h"
#include "AboutNetworkTypeSettingItem.h"
#include "AboutSettingItem.h"
#include "AboutSWVersionSettingItem.h"
#include "AboutWEBSiteSettingItem.h"
#include "AutomaticRunSettingItem.h"
#include "BatteryCtrl.h"
#include "DataListView.h"
#include "DeviceCtrl.h"
#include "DeviceNameCtrl.h"
#include "ErrorScreen.h"
#include "FlightModeScreen.h"
#include "FlightModeSettingItem.h"
#include "InformationScreen.h"
#include "LanguagesSettingItem.h"
#include "MainSettingState.h"
#include "NetworkCategoryCtrl.h"
#include "NetworkOperatorAutoOnRestartSettingItem.h"
#include "NetworkOperatorSettingItem.h"
#include "NetworkSettingItem.h"
#include "NetworkTypeCtrl.h"
#include "NetworkTypeSelectScreen.h"
#include "NetworkTypeSettingItem.h"
#include "OperatorSelectScreen.h"
#include "PINCodeChangeScreen.h"
#include "PINCodeChangeSettingItem.h"
#include "PINCodeRequestSettingItem.h"
#include "PINCodeScreen.h"
#include "PINCodeSettingItem.h"
#include "PINCodeState.h"
#include "PUKCodeScreen.h"
#include "PUKCodeState.h"
#include "QuestionScreen.h"
#include "RequestPUKCodeState.h"
#include "RoamingCtrl.h"
#include "ShortcutsSettingItem.h"
#include "SignalCtrl.h"
#include "SimInitErrorScreen.h"
#include "SimInitErrorState.h"
#include "StartMinimizedSettingItem.h"
#include "TActivateFlightModeState.h"
#include "ThumbTiny.h"

#include "UI/toolkit/SettingItem.h"
#include "UI/toolkit/State.h"
#include "UI/toolkit/TransitionManager.h"
#include "UI/toolkit/factory/ContainerListItemCtrlGenerator.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlGenerator.h"
#include "UI/toolkit/factory/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const c_szPluginName = L"comctrls";

namespace {

const wchar_t* const c_szToolbarButtonTemplate = L"UICommonCtrls::ToolBarButton";

template <class G>
UIKit::ICtrlFactoryGenerator* Make()
{
    return new G;
}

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

const std::vector<GeneratorRow>& Generators()
{
    static const std::vector<GeneratorRow> rows = {
        {L"UICommonCtrls::BatteryCtrl", Make<BatteryCtrlGenerator>},
        {L"UICommonCtrls::ContainerListItemCtrl", Make<UIKit::ContainerListItemCtrlGenerator>},
        {L"UICommonCtrls::DataListView", Make<DataListViewGenerator>},
        {L"UICommonCtrls::DeviceCtrl", Make<DeviceCtrlGenerator>},
        {L"UICommonCtrls::DeviceNameCtrl", Make<DeviceNameCtrlGenerator>},
        {L"UICommonCtrls::NetworkCategoryCtrl", Make<NetworkCategoryCtrlGenerator>},
        {L"UICommonCtrls::NetworkTypeCtrl", Make<NetworkTypeCtrlGenerator>},
        {L"UICommonCtrls::PinCodeSettings", Make<UIKit::PanelCtrlGenerator>},
        {L"UICommonCtrls::OperatorSettings", Make<UIKit::PanelCtrlGenerator>},
        {L"UICommonCtrls::RoamingCtrl", Make<RoamingCtrlGenerator>},
        {L"UICommonCtrls::SignalCtrl", Make<SignalCtrlGenerator>},
        {L"UICommonCtrls::StatesBoxCtrl", Make<UIKit::StatesBoxCtrlGenerator>},
        {L"UICommonCtrls::ToolBarButton", Make<ThumbTinyGenerator>},
        {L"UICommonCtrls::ErrorScreen", Make<ErrorScreenGenerator>},
        {L"UICommonCtrls::NetworkTypeSelectScreen", Make<NetworkTypeSelectScreenGenerator>},
        {L"UICommonCtrls::OperatorSelectScreen", Make<OperatorSelectScreenGenerator>},
        {L"UICommonCtrls::PINCodeScreen", Make<PINCodeScreenGenerator>},
        {L"UICommonCtrls::PINCodeScreen2", Make<PINCodeScreenGenerator>},
        {L"UICommonCtrls::PINCodeChangeScreen", Make<PINCodeChangeScreenGenerator>},
        {L"UICommonCtrls::PUKCodeScreen", Make<PUKCodeScreenGenerator>},
        {L"UICommonCtrls::QuestionScreen", Make<QuestionScreenGenerator>},
        {L"UICommonCtrls::SimInitError", Make<SimInitErrorScreenGenerator>},
        {L"UICommonCtrls::InformationScreen", Make<InformationScreenGenerator>},
        {L"UICommonCtrls::FlightModeScreen", Make<FlightModeScreenGenerator>},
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
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        for (const GeneratorRow& row : Generators())
            factory->AddGenerator(row.name, UIKit::CtrlFactoryGeneratorPtr(row.make()));
    }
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
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        for (const GeneratorRow& row : Generators())
            factory->RemoveGenerator(row.name);
    }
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
    if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>()) {
        UIKit::BaseCtrlDescriptorPtr button = templates->Get(c_szToolbarButtonTemplate);
        if (!button.IsNull())
            list.push_back(button);
    }
    return list;
}

} // namespace UICommonCtrls
