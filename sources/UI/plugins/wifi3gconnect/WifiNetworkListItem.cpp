/*
 * Keeps one list row in step with its network. SetNetwork stores the network, and
 * ManageChangedNetwork turns its state into a cached name, a details text, a sort string and the
 * limited marker; DrawCustom later paints only the cached texts. Progress events for the same
 * network key run ManageChangedNetwork again and re-sort the parent list if the sort string
 * changed. The progress animation is switched on by a click alone, and is switched off by a status
 * or by ConnectionCanceled.
 */
#include "UI/plugins/wifi3gconnect/WifiNetworkListItem.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "UI/toolkit/lists/ListCtrl.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(WifiNetworkListItem, UIKit::ListItemCtrl)
    wx__DECLARE_EVT1(NetworkChangedEvent::EVT_NETWORK_CHANGED, wxID_ANY,
                     wxCommandEventHandler(WifiNetworkListItem::OnNetworkChangedEvent))
    wx__DECLARE_EVT1(ConnectionProgressEvent::EVENT, wxID_ANY, wxCommandEventHandler(WifiNetworkListItem::OnProgressEvent))
wxEND_EVENT_TABLE()

WifiNetworkListItem::WifiNetworkListItem(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds),
      m_pWorkingProgress(nullptr),
      m_pWep(nullptr),
      m_pLimited(nullptr),
      m_pSignal(nullptr),
      m_registration(this)
{
}

WifiNetworkListItem::~WifiNetworkListItem() {}

bool WifiNetworkListItem::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ListItemCtrl::LoadDescriptor(descriptor))
        return false;
    // Name and details are kept as descriptors and painted by DrawText, not created as child
    // controls. They are required, while the controls found below may be null and are tested at
    // each use.
    m_pNameDescriptor = descriptor->GetTemplate(L"Name", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    m_pDetailsDescriptor = descriptor->GetTemplate(L"Details", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    m_pWorkingProgress = UIKit::Util::FindControl<UIKit::AnimatedCtrl>(this, L"WorkingProgress", true);
    m_pWep = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"Wep", true);
    m_pLimited = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"Limited", true);
    m_pSignal = UIKit::Util::FindControl<NetworkSignal>(this, L"Signal", true);
    return m_pNameDescriptor && m_pDetailsDescriptor;
}

void WifiNetworkListItem::SetNetwork(VoravEzivazo::NetworkPtr network)
{
    if (!network)
        return;
    m_pNetwork = network;
    ManageChangedNetwork();
    // The signal bars and the protection marker are set only here; a progress event goes straight
    // to ManageChangedNetwork and leaves them alone.
    if (m_pSignal)
        m_pSignal->SetNetwork(network->GetKey(), network->GetLinkQuality());
    if (m_pWep)
        m_pWep->Show(network->GetProtection() != 0);
}

// The case numbers are raw ConnectionStatus values and must follow that enumeration if it changes.
// For example, 4 gives the connectivity check text and leaves the animation alone, while 6, which
// has no case, gives null and hides it.
const char* WifiNetworkListItem::DetailsKey(unsigned int status, bool& hideProgress)
{
    hideProgress = false;
    switch (status) {
    case 1:
    case 2:
    case 3:
        return "LB_CONNECT_INIT";
    case 4:
    case 5:
        return "LB_CHECK_CONNECTIVITY";
    case 7:
    case 9:
        return "LB_CONNECT_AUTHENT";
    case 8:
        hideProgress = true;
        return "LB_CONNECT_CONNECTED";
    case 11:
    case 12:
        return "LB_CONNECT_DISCONNECTING";
    default:
        hideProgress = true;
        return nullptr;
    }
}

void WifiNetworkListItem::ManageChangedNetwork()
{
    if (!m_pNetwork)
        return;
    // The status is read once, so sort string and details text agree even if the network moves on
    // meanwhile.
    const unsigned int status = m_pNetwork->GetCurrentConnectionStatus();
    // Lowered keeps capitals from deciding the order: HOME and home get the same sort string.
    m_strName = m_pNetwork->GetName();
    // Blanks sort the network in a connection ahead of the names.
    if (status <= VoravEzivazo::Connected || status == VoravEzivazo::Disconnecting)
        SetSortString(L"   ");
    else
        SetSortString(Lowered(m_strName));
    bool hideProgress = false;
    const char* key = DetailsKey(status, hideProgress);
    m_strDetails = key ? Text(key) : TString<wchar_t>();
    // The animation is only ever hidden here. A status that allows it does not switch it on, so a
    // row that was not clicked shows none.
    if (hideProgress && m_pWorkingProgress)
        m_pWorkingProgress->Show(false);
    // The hidden-network text is a fallback: a connection status with a text of its own takes
    // precedence.
    if (m_strDetails.empty() && m_pNetwork->IsHidden())
        m_strDetails = Text("LB_HIDDEN_NETWORK");
    if (m_pLimited)
        m_pLimited->Show(m_pNetwork->IsLimitedConnectivity());
    RefreshUpdate(false);
}

// Takes back the animation that OnLeftUp showed, without waiting for a status change; texts and
// sort string stay.
void WifiNetworkListItem::ConnectionCanceled()
{
    if (m_pWorkingProgress)
        m_pWorkingProgress->Show(false);
}

void WifiNetworkListItem::OnNetworkChanged(wxCommandEvent&) {}

void WifiNetworkListItem::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    VoravEzivazo::NetworkPtr network = progress ? progress->GetNetwork() : VoravEzivazo::NetworkPtr();
    // Networks are matched by key, so another object for the same network counts too. The state
    // shown is then read from the row's own m_pNetwork.
    if (!network || !m_pNetwork || network->GetKey() != m_pNetwork->GetKey())
        return;
    // The old sort string must be copied before ManageChangedNetwork overwrites it. A change from
    // "home" to the blanks sorts the list again; a step between two statuses that both give blanks
    // does not.
    const TString<wchar_t> place = GetSortString();
    ManageChangedNetwork();
    // The list sorts only when it fills: a network that enters or leaves a
    // connection takes its new place while the list is shown.
    UIKit::ListCtrl* list = dynamic_cast<UIKit::ListCtrl*>(GetParent());
    if (list && GetSortString() != place) {
        // The list's own start and direction are passed back in, so the user's order is kept;
        // ArrangeItems then places the rows in it.
        list->Sort(list->GetSortStart(), list->IsSortAscending());
        list->ArrangeItems();
    }
}

void WifiNetworkListItem::OnLeftUp(wxMouseEvent& event)
{
    // The animation is set before the base class handles the click, so it cannot overwrite what
    // that handling does to the row. Where no Wi-Fi connection is allowed it is hidden.
    if (MainControllerPtr controller = CurrentMainController()) {
        if (m_pWorkingProgress)
            m_pWorkingProgress->Show(controller->IsWifiConnectionAllowed());
    }
    UIKit::ButtonCtrl::OnLeftUp(event);
}

void WifiNetworkListItem::LayOut(int width)
{
    // Positions run leftwards from the right edge. With width 300, signal 20 and protection marker
    // 16 wide, the signal starts at 300-20-10=270 and the marker at 270-16-3=251. Animation and
    // limited marker both end 3 before 251, so they share one place. A hidden marker still takes
    // up its width.
    int signalX = width, wepX = width;
    if (m_pSignal) {
        signalX = width - m_pSignal->GetSize().x - 10;
        m_pSignal->Move(signalX, m_pSignal->GetPosition().y);
    }
    if (m_pWep) {
        wepX = signalX - m_pWep->GetSize().x - 3;
        m_pWep->Move(wepX, m_pWep->GetPosition().y);
    }
    if (m_pWorkingProgress)
        m_pWorkingProgress->Move(wepX - m_pWorkingProgress->GetSize().x - 3, m_pWorkingProgress->GetPosition().y);
    if (m_pLimited)
        m_pLimited->Move(wepX - m_pLimited->GetSize().x - 3, m_pLimited->GetPosition().y);
}

void WifiNetworkListItem::OnSize(wxSizeEvent& event)
{
    LayOut(event.GetSize().x);
    UIKit::ButtonCtrl::OnSize(event);
}

void WifiNetworkListItem::DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text,
                                   const TString<wchar_t>& value)
{
    if (!text || !text->m_pFont || !text->m_pFont->m_font)
        return;
    dc.SetTextForeground(IsEnabled() ? text->m_pFont->m_fore : text->m_pFont->m_disabled);
    dc.SetFont(*text->m_pFont->m_font);
    // The text rectangle comes from the template and does not follow LayOut. The -1 means that no
    // character is underlined as an accelerator.
    dc.DrawLabel(wxString(value.c_str()), wxNullBitmap, text->m_bounds, text->m_placement, -1, nullptr);
}

void WifiNetworkListItem::DrawCustom(wxDC& dc)
{
    // The base draws first so that the texts land on top of it.
    UIKit::ListItemCtrl::DrawCustom(dc);
    if (!m_pNetwork)
        return;
    DrawText(dc, m_pNameDescriptor, m_strName);
    DrawText(dc, m_pDetailsDescriptor, m_strDetails);
}

} // namespace Wifi3GConnect
