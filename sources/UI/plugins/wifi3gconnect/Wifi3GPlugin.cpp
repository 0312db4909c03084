/*
 * Registers the plug-in's control generators and its screen transition with the toolkit, starts
 * the shared MainState, and withdraws all of it on deactivation. Activate and Deactivate work from
 * the same generator table and the same transition name, so what one adds the other removes. The
 * transition manager, the state and the template manager are looked up at each use, and a step
 * whose object is missing is skipped without failing the call. The setting item and the thumbnail
 * are handed out on request and do not depend on the state.
 */
#include "UI/plugins/wifi3gconnect/Wifi3GPlugin.h"

#include "UI/plugins/wifi3gconnect/AutoConnectionSettingItem.h"
#include "UI/plugins/wifi3gconnect/ConnectionStatusCtrl.h"
#include "UI/plugins/wifi3gconnect/MainScreen.h"
#include "UI/plugins/wifi3gconnect/MainState.h"
#include "UI/plugins/wifi3gconnect/MobileNetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/MonitorScreen.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/StatisticsScreen.h"
#include "UI/plugins/wifi3gconnect/TActivateMainState.h"
#include "UI/plugins/wifi3gconnect/Thumb.h"
#include "UI/plugins/wifi3gconnect/WIFINetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListItem.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListScreen.h"
#include "UI/plugins/wifi3gconnect/WifiProfileEditScreen.h"

#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Instance.h"

namespace Wifi3GConnect {

// The header's extern declarations give these constant pointers external linkage; without them
// each would be local to this source and other users would not link.
const wchar_t* const c_szPluginName = L"wifi3gconnect";
const wchar_t* const c_szTransitionName = L"UIIConnect::TActivateMainState";
const wchar_t* const c_szThumbTemplate = L"Wifi3GConnect::Thumb";
const wchar_t* const c_szAutoConnectKey = L"WIFI3G::AutoConnect";

// The table is a local static, built on the first call and returned by reference, so adding and
// removing see identical rows.
const UIKit::GeneratorTable& Generators()
{
    // The names are the packs' contract: four differ from their class.
    static const UIKit::GeneratorTable rows = {
        {L"UIGsmConnect::ConnectionStatusCtrl", UIKit::MakeGenerator<ConnectionStatusCtrlGenerator>},
        {L"Wifi3GConnect::3GNetworkPanelView", UIKit::MakeGenerator<MobileNetworkPanelViewGenerator>},
        {L"Wifi3GConnect::WIFINetworkPanelView", UIKit::MakeGenerator<WIFINetworkPanelViewGenerator>},
        {L"Wifi3GConnect::ConnectedNetworkPanelView", UIKit::MakeGenerator<ConnectedNetworkPanelViewGenerator>},
        {L"Wifi3GConnect::NetworkSignal", UIKit::MakeGenerator<NetworkSignalGenerator>},
        {L"Wifi3GConnect::Thumb", UIKit::MakeGenerator<ThumbGenerator>},
        {L"UIIConnect::ToolBarButton", UIKit::MakeGenerator<ThumbTinyGenerator>},
        {L"Wifi3GConnect::WifiNetworkListItem", UIKit::MakeGenerator<WifiNetworkListItemGenerator>},
        {L"Wifi3GConnect::MainScreen", UIKit::MakeGenerator<MainScreenGenerator>},
        {L"Wifi3GConnect::WifiNetworkListScreen", UIKit::MakeGenerator<WifiNetworkListScreenGenerator>},
        {L"Wifi3GConnect::WifiProfileEditScreen", UIKit::MakeGenerator<WifiProfileEditScreenGenerator>},
        {L"UIGsmConnect::Statistics", UIKit::MakeGenerator<UIGsmConnect::StatisticsScreenGenerator>},
        {L"Wifi3GConnect::MonitorScreen", UIKit::MakeGenerator<MonitorScreenGenerator>},
    };
    return rows;
}

Wifi3GPlugin::Wifi3GPlugin(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool Wifi3GPlugin::Activate()
{
    UIKit::Plugin::Activate();
    // The descriptor comes first because it is the one step that can fail the activation; the base
    // call's result is not looked at.
    if (!LoadDescriptor())
        return false;
    // Generators go in before the transition, and the state starts last, so nothing it sets off
    // can ask for a control class that is not yet registered.
    UIKit::AddGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(c_szTransitionName, UIKit::ITransitionPtr(new TActivateMainState));
    if (MainStatePtr state = Toolkit::Instance<MainState>())
        state->Start();
    return true;
}

bool Wifi3GPlugin::Deactivate()
{
    UIKit::Plugin::Deactivate();
    // A null descriptor is taken to mean that activation stopped before registering anything, so
    // there is nothing to undo and the call still succeeds.
    if (m_pDescriptor.IsNull())
        return true;
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(c_szTransitionName);
    // The state stops last, once the generators and the transition are already withdrawn.
    if (MainStatePtr state = Toolkit::Instance<MainState>())
        state->Stop();
    return true;
}

void Wifi3GPlugin::GetSettingItems(SettingItems& items) const
{
    // insert keeps an item another plug-in entered first.
    items.insert(std::make_pair(TString<wchar_t>(c_szAutoConnectKey),
                                UIKit::SettingItemPtr(new AutoConnectionSettingItem)));
}

UIKit::CtrlDescriptorList Wifi3GPlugin::GetThumbDescriptor() const
{
    // The list holds one descriptor or none: it stays empty when the template manager or the
    // template is missing, so a caller must not count on a first element.
    UIKit::CtrlDescriptorList list;
    if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>()) {
        UIKit::BaseCtrlDescriptorPtr thumb = templates->Get(c_szThumbTemplate);
        if (!thumb.IsNull())
            list.push_back(thumb);
    }
    return list;
}

} // namespace Wifi3GConnect
