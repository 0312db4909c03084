// Wifi3GConnect::WifiNetworkListScreen: the Wi-Fi networks the network
// choice knows, one row each, or a label saying there is none. The main
// controller is its delegate and data source (rows, their networks, what a
// chosen row does); the screen switches between list and label, refills
// the list when a network comes or goes and tells the rows when an attempt
// was cancelled. Registered with both controllers for its whole life.
// GUI thread; owned by the dashboard's screen placeholder.
#pragma once

#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class ListCtrl;
class StaticTextCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class WifiNetworkListScreen : public UIKit::ScreenCtrl
{
public:
    WifiNetworkListScreen(wxWindow* parent, int id, const wxRect& rect);
    ~WifiNetworkListScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;

    void OnNetworkChangedEvent(wxCommandEvent& event);
    void OnCancelConnectionEvent(wxCommandEvent& event);

    UIKit::ListCtrl* GetList() const { return m_pList; }

private:
    void ShowEmpty();

    UIKit::ListCtrl* m_pList;
    UIKit::StaticTextCtrl* m_pNoNetworkLabel;
    ViewRegistration m_registration;
    MainControllerPtr m_pMainController;

    wxDECLARE_EVENT_TABLE();
};

class WifiNetworkListScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, WifiNetworkListScreen>
{
};

} // namespace Wifi3GConnect
