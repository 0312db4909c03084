/*
 * Switches one screen between a list of networks and a label for the empty case. The main
 * controller's row count decides which is shown; a change event only prompts the check and is not
 * searched for its network. Both change and cancel events arrive on this window, and a cancel is
 * passed on to every row. The constructor registers the screen with the main controller and the
 * destructor undoes it.
 */
#include "UI/plugins/wifi3gconnect/WifiNetworkListScreen.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/WifiNetworkListItem.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(WifiNetworkListScreen, UIKit::ScreenCtrl)
    wx__DECLARE_EVT1(NetworkChangedEvent::EVT_NETWORK_CHANGED, wxID_ANY,
                     wxCommandEventHandler(WifiNetworkListScreen::OnNetworkChangedEvent))
    wx__DECLARE_EVT1(CancelConnectionEvent::EVENT, wxID_ANY,
                     wxCommandEventHandler(WifiNetworkListScreen::OnCancelConnectionEvent))
wxEND_EVENT_TABLE()

WifiNetworkListScreen::WifiNetworkListScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_pList(nullptr),
      m_pNoNetworkLabel(nullptr),
      m_registration(this),
      m_pMainController(CurrentMainController())
{
    if (m_pMainController)
        m_pMainController->AddListener(this);
}

WifiNetworkListScreen::~WifiNetworkListScreen()
{
    // Event delivery ends before anything else is torn down. The listener is then removed from the
    // controller held since construction, the same object it was added to, whatever
    // CurrentMainController returns by now.
    m_registration.Remove();
    if (m_pMainController)
        m_pMainController->RemoveListener(this);
}

bool WifiNetworkListScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pList = UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
    m_pNoNetworkLabel = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"NoNetworkLabel", true);
    return true;
}

void WifiNetworkListScreen::ShowEmpty()
{
    if (m_pList) {
        m_pList->RemoveAllItems();
        m_pList->Show(false);
    }
    if (m_pNoNetworkLabel)
        m_pNoNetworkLabel->Show(true);
}

void WifiNetworkListScreen::ScreenSlideEnter()
{
    // Only the empty case is handled on entry; with rows present, list and label stay as they are.
    MainControllerPtr controller = CurrentMainController();
    if (controller && controller->getRowCount() == 0)
        ShowEmpty();
}

void WifiNetworkListScreen::OnNetworkChangedEvent(wxCommandEvent& event)
{
    auto* changed = dynamic_cast<NetworkChangedEvent*>(&event);
    // An update does not add or remove a network, so the list is not refilled for it; the rows
    // follow their own network through progress events.
    if (!changed || changed->GetChangeKind() == NetworkChangedEvent::NetworkUpdated)
        return;
    MainControllerPtr controller = CurrentMainController();
    if (!controller)
        return;
    if (controller->getRowCount() == 0) {
        ShowEmpty();
        return;
    }
    if (m_pNoNetworkLabel)
        m_pNoNetworkLabel->Show(false);
    // Populate runs for the whole list, so the rows again match the controller's data after any
    // arrival or loss.
    if (m_pList) {
        m_pList->Show(true);
        m_pList->Populate();
    }
}

void WifiNetworkListScreen::OnCancelConnectionEvent(wxCommandEvent&)
{
    if (!m_pList)
        return;
    // The event is not asked which network it concerns, so every row is told; for a row without a
    // running animation this changes nothing. Items of another class are skipped by the cast.
    for (UIKit::ListItemCtrl* item : m_pList->GetItems())
        if (auto* row = dynamic_cast<WifiNetworkListItem*>(item))
            row->ConnectionCanceled();
}

} // namespace Wifi3GConnect
