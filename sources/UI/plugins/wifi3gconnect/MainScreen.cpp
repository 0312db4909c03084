/*
 * Keeps the two network panels in step with the connections and passes the screen's buttons on.
 * Entering the screen and each progress event end in ManageChangedNetwork, which asks the current
 * VoravEzivazo controller for both networks and sets each panel active or not. Nothing is
 * remembered between calls, so a missed event is made good by the next one. The panels are found
 * in LoadDescriptor and may be null before it.
 */
#include "UI/plugins/wifi3gconnect/MainScreen.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/NetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(MainScreen, UIKit::ScreenCtrl)
    EVT_BUTTON(MainScreen::c_nStatisticsId, MainScreen::OnStatisticsClicked)
    EVT_BUTTON(MainScreen::c_nNetworkListId, MainScreen::OnListNetworksClicked)
    wx__DECLARE_EVT1(ConnectionProgressEvent::EVENT, wxID_ANY, wxCommandEventHandler(MainScreen::OnConnectionProgressEvent))
wxEND_EVENT_TABLE()

MainScreen::MainScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pMobilePanel(nullptr), m_pWifiPanel(nullptr), m_registration(this)
{
}

// The registration goes first, so that no progress event is dispatched to a screen already being
// taken apart.
MainScreen::~MainScreen()
{
    m_registration.Remove();
    m_pStatisticsController = Toolkit::smart_ptr<UIGsmConnect::DisplayStatisticsController>();
}

bool MainScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    // The panels are looked up only after the base class has loaded the descriptor. Their pointers
    // are tested at each use.
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pMobilePanel = UIKit::Util::FindControl<NetworkPanelView>(this, L"3GView", true);
    m_pWifiPanel = UIKit::Util::FindControl<NetworkPanelView>(this, L"WifiView", true);
    return true;
}

void MainScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    if (m_pMobilePanel)
        m_pMobilePanel->Reset();
    if (m_pWifiPanel)
        m_pWifiPanel->Reset();
    ManageChangedNetwork();
}

// A missing controller or network counts as Disconnected, so its panel becomes inactive. Statuses
// ordered before Disconnected make a panel active, which includes a connection still being made.
void MainScreen::ManageChangedNetwork()
{
    unsigned int mobileStatus = VoravEzivazo::Disconnected;
    unsigned int wifiStatus = VoravEzivazo::Disconnected;
    if (VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController()) {
        if (VoravEzivazo::NetworkPtr mobile = controller->GetMobileNetwork())
            mobileStatus = mobile->GetCurrentConnectionStatus();
        if (VoravEzivazo::NetworkPtr wifi = controller->GetWifiNetwork())
            wifiStatus = wifi->GetCurrentConnectionStatus();
    }
    if (m_pMobilePanel)
        m_pMobilePanel->SetActive(mobileStatus < VoravEzivazo::Disconnected);
    if (m_pWifiPanel)
        m_pWifiPanel->SetActive(wifiStatus < VoravEzivazo::Disconnected);
}

void MainScreen::OnStatisticsClicked(wxCommandEvent&)
{
    // Kept in a member because the statistics screen outlasts this handler; a second click
    // replaces the earlier controller.
    m_pStatisticsController =
        Toolkit::smart_ptr<UIGsmConnect::DisplayStatisticsController>(new UIGsmConnect::DisplayStatisticsController);
    m_pStatisticsController->doMakeScreenAndDisplay(nullptr);
}

void MainScreen::OnListNetworksClicked(wxCommandEvent&)
{
    if (MainControllerPtr controller = CurrentMainController())
        controller->OnNetworkListNeeded();
}

// The event serves only as a signal: both statuses are read afresh, whichever network it is about.
void MainScreen::OnConnectionProgressEvent(wxCommandEvent&)
{
    ManageChangedNetwork();
}

} // namespace Wifi3GConnect
