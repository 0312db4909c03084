/*
 * Turns controller events and status numbers into what a network panel shows. The event table
 * hands both events to virtual handlers that do nothing in the base, so a derived panel reacts
 * only by overriding them. ConnectedNetworkPanelView does so and funnels both into
 * ManageChangedNetwork, which asks the controller for its networks and rebuilds the display from
 * them. Children found in LoadDescriptor may be missing, so the setters test each pointer and
 * still update the rest.
 */
#include "UI/plugins/wifi3gconnect/NetworkPanelView.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(NetworkPanelView, UIKit::PanelCtrl)
    wx__DECLARE_EVT1(NetworkChangedEvent::EVT_NETWORK_CHANGED, wxID_ANY,
                     wxCommandEventHandler(NetworkPanelView::OnNetworkChangedEvent))
    wx__DECLARE_EVT1(ConnectionProgressEvent::EVENT, wxID_ANY, wxCommandEventHandler(NetworkPanelView::OnProgressEvent))
wxEND_EVENT_TABLE()

NetworkPanelView::NetworkPanelView(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::PanelCtrl(parent, id, bounds, wxNO_BORDER),
      m_pTitle(nullptr),
      m_pNetworkLabel(nullptr),
      m_pConnectionStatus(nullptr),
      m_pLimited(nullptr),
      m_bActive(false),
      m_registration(this)
{
}

NetworkPanelView::~NetworkPanelView() {}

bool NetworkPanelView::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::PanelCtrl::LoadDescriptor(descriptor))
        return false;
    m_pTitle = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Title", true);
    m_pNetworkLabel = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"NetworkLabel", true);
    m_pConnectionStatus = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"ConnectionStatus", true);
    m_pLimited = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"Limited", true);
    SetNetworkName(TString<wchar_t>());
    // Must follow the child lookups above, since it writes through m_pConnectionStatus and
    // m_pLimited.
    SetConnectionStatus(VoravEzivazo::Disconnected, false);
    return true;
}

void NetworkPanelView::DrawCustom(wxDC& dc)
{
    const UIKit::ImageCtrlPtr& image = m_bActive ? m_pSelected : m_pBackground;
    if (image)
        image->Draw(dc, wxPoint(0, 0));
}

bool NetworkPanelView::IsWaitingForConnectionStatus() const
{
    return false;
}

void NetworkPanelView::Reset() {}

bool NetworkPanelView::SetActive(bool active)
{
    // Done before the early return so that the label follows even when the state is unchanged: a
    // first SetActive(false) finds m_bActive already false and returns false, yet still disables
    // the label.
    if (m_pNetworkLabel)
        m_pNetworkLabel->Enable(active);
    if (active == m_bActive)
        return false;
    m_bActive = active;
    RefreshUpdate(true);
    return true;
}

void NetworkPanelView::OnNetworkChanged(wxCommandEvent&) {}

void NetworkPanelView::OnConnectionProgressEvent(wxCommandEvent&) {}

void NetworkPanelView::SetPanelName(const TString<wchar_t>& text)
{
    if (m_pTitle)
        m_pTitle->SetControlLabel(text);
}

void NetworkPanelView::SetNetworkName(const TString<wchar_t>& name)
{
    // Starting empty, the first empty name keeps the description's text.
    if (name == m_strNetworkName)
        return;
    m_strNetworkName = name;
    if (m_pNetworkLabel)
        m_pNetworkLabel->SetControlLabel(name);
}

// Takes raw status numbers; several share one text, so 4, 5, 7, 9 and 10 all give
// LB_CONNECT_AUTHENT. A number in no case, such as 0, 6 or 12, gives null, which
// SetConnectionStatus turns into an empty text.
const char* NetworkPanelView::StatusTextKey(unsigned int status)
{
    switch (status) {
    case 1:
    case 2:
        return "LB_CONNECT_INIT";
    case 3:
        return "LB_CONNECT_DIALING";
    case 4:
    case 5:
    case 7:
    case 9:
    case 10:
        return "LB_CONNECT_AUTHENT";
    case 8:
        return "LB_CONNECT_CONNECTED";
    case 11:
        return "LB_CONNECT_DISCONNECTING";
    default:
        return nullptr;
    }
}

void NetworkPanelView::SetConnectionStatus(VoravEzivazo::ConnectionStatus status, bool limited)
{
    if (m_pConnectionStatus) {
        const char* key = StatusTextKey(status);
        const TString<wchar_t> text = key ? Text(key) : TString<wchar_t>();
        // Compared with the text in the control, so a step from status 4 to 5, which share a key,
        // does not set the label again.
        if (text != m_pConnectionStatus->GetControlLabel())
            m_pConnectionStatus->SetControlLabel(text);
    }
    if (m_pLimited)
        m_pLimited->Show(limited);
}

// The remembered pair starts as an empty key with status Error, so the first progress event for a
// network that has a key gets past the repeat test.
ConnectedNetworkPanelView::ConnectedNetworkPanelView(wxWindow* parent, int id, const wxRect& bounds)
    : NetworkPanelView(parent, id, bounds),
      m_p3GSignal(nullptr),
      m_pWifiSignal(nullptr),
      m_eStatus(VoravEzivazo::Error)
{
}

ConnectedNetworkPanelView::~ConnectedNetworkPanelView() {}

bool ConnectedNetworkPanelView::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!NetworkPanelView::LoadDescriptor(descriptor))
        return false;
    m_p3GSignal = UIKit::Util::FindControl<NetworkSignal>(this, L"3GSignal", true);
    m_pWifiSignal = UIKit::Util::FindControl<NetworkSignal>(this, L"WIFISignal", true);
    for (NetworkSignal* signal : {m_p3GSignal, m_pWifiSignal})
        if (signal)
            signal->Show(false);
    return true;
}

bool ConnectedNetworkPanelView::SetActive(bool)
{
    // The argument is dropped: the first call turns the panel active and returns true, later ones
    // return false but still enable the name label.
    return NetworkPanelView::SetActive(true);
}

void ConnectedNetworkPanelView::OnNetworkChanged(wxCommandEvent&)
{
    ManageChangedNetwork();
}

void ConnectedNetworkPanelView::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    VoravEzivazo::NetworkPtr network = progress ? progress->GetNetwork() : VoravEzivazo::NetworkPtr();
    if (!network)
        return;
    // Read from the network object, not from the event's own status field; a repeat of the same
    // key and status then stops at the next test.
    const VoravEzivazo::ConnectionStatus status = network->GetCurrentConnectionStatus();
    if (network->GetKey() == m_strKey && status == m_eStatus)
        return;
    m_strKey = network->GetKey();
    m_eStatus = status;
    ManageChangedNetwork();
}

namespace {

// The network must not be null, though the signal may be.
void ShowOn(NetworkSignal* signal, const VoravEzivazo::NetworkPtr& network)
{
    if (!signal)
        return;
    if (!signal->IsShown())
        signal->Show(true);
    signal->SetNetwork(network->GetKey(), network->GetLinkQuality());
}

unsigned int StatusOf(const VoravEzivazo::NetworkPtr& network)
{
    // A missing network counts as Disconnected, so ManageChangedNetwork needs no null test before
    // comparing.
    return network ? network->GetCurrentConnectionStatus() : VoravEzivazo::Disconnected;
}

} // namespace

void ConnectedNetworkPanelView::ManageChangedNetwork()
{
    VoravEzivazo::NetworkPtr mobile, wifi;
    if (VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController()) {
        mobile = controller->GetMobileNetwork();
        wifi = controller->GetWifiNetwork();
    }
    const unsigned int mobileStatus = StatusOf(mobile);
    const unsigned int wifiStatus = StatusOf(wifi);
    // Tested first, so the mobile network wins when both are connected.
    if (mobileStatus == VoravEzivazo::Connected || mobileStatus == VoravEzivazo::Disconnecting) {
        ShowOn(m_p3GSignal, mobile);
        SetNetworkName(mobile->GetName());
    }
    else if (wifiStatus >= VoravEzivazo::Connected && wifiStatus <= VoravEzivazo::Disconnecting) {
        // The range test relies on the enum's order and on Disconnected lying outside the range,
        // since wifi is dereferenced here.
        ShowOn(m_pWifiSignal, wifi);
        SetNetworkName(wifi->GetName());
    }
    else {
        for (NetworkSignal* signal : {m_p3GSignal, m_pWifiSignal}) {
            if (!signal)
                continue;
            if (signal->IsShown())
                signal->Show(false);
            // Clearing the key returns the strip to frame 0 and lets a later SetNetwork for the
            // same network through its equality test.
            signal->SetNetwork(TString<wchar_t>(), 0);
        }
        SetNetworkName(TString<wchar_t>());
    }
}

} // namespace Wifi3GConnect
