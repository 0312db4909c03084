// Wifi3GConnect::MainScreen: the connect plug-in's home screen, with the
// mobile panel "3GView", the Wi-Fi panel "WifiView", the statistics button
// (ID_BROWSE) and the Wi-Fi list button (ID_NETWORKLIST). It decides only
// which panel is active (its network is in a connection); the panels do
// the rest. Registered with the VoravEzivazo controller's dispatcher for
// its whole life, so it follows progress while another screen shows.
// GUI thread; owned by the dashboard's screen placeholder.
#pragma once

#include "UI/plugins/wifi3gconnect/DisplayStatisticsController.h"
#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace Wifi3GConnect {

class NetworkPanelView;

class MainScreen : public UIKit::ScreenCtrl
{
public:
    MainScreen(wxWindow* parent, int id, const wxRect& rect);
    ~MainScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Resets both panels, then sets which is active.
    void ScreenSlideEnter() override;

    void ManageChangedNetwork();
    void OnStatisticsClicked(wxCommandEvent& event);
    void OnListNetworksClicked(wxCommandEvent& event);
    void OnConnectionProgressEvent(wxCommandEvent& event);

    NetworkPanelView* GetMobilePanel() const { return m_pMobilePanel; }
    NetworkPanelView* GetWifiPanel() const { return m_pWifiPanel; }

    static constexpr int c_nStatisticsId = 8024;
    static constexpr int c_nNetworkListId = 8057;

private:
    Toolkit::smart_ptr<UIGsmConnect::DisplayStatisticsController> m_pStatisticsController;
    NetworkPanelView* m_pMobilePanel;
    NetworkPanelView* m_pWifiPanel;
    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

class MainScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, MainScreen>
{
};

} // namespace Wifi3GConnect
