/*
 * Turns network events into what one panel shows, and button clicks into requests to the main
 * controller. Reset, change events and progress events lead to ManageChangedNetwork, which
 * rewrites name, status, signal and button from the network it gets or, for an empty one, from the
 * controller's featured network. The remembered key, status and limited flag serve only to drop
 * progress events that would change nothing. A click asks the controller for the featured network
 * again instead of using the one last shown.
 */
#include "UI/plugins/wifi3gconnect/WIFINetworkPanelView.h"

#include "UI/plugins/wifi3gconnect/MainController.h"
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/plugins/wifi3gconnect/NetworkSignal.h"
#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/plugins/wifi3gconnect/VoravEzivazoController.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace Wifi3GConnect {

namespace {

// The event table matches clicks by this id, so a Connect button carrying another id would not
// reach OnConnect.
constexpr int c_nWifiConnectId = 8038;

} // namespace

wxBEGIN_EVENT_TABLE(WIFINetworkPanelView, NetworkPanelView)
    EVT_BUTTON(c_nWifiConnectId, WIFINetworkPanelView::OnConnect)
wxEND_EVENT_TABLE()

WIFINetworkPanelView::WIFINetworkPanelView(wxWindow* parent, int id, const wxRect& bounds)
    : NetworkPanelView(parent, id, bounds),
      m_pNetworksList(nullptr),
      m_pConnect(nullptr),
      m_pSignal(nullptr),
      m_eStatus(VoravEzivazo::Error),
      m_bLimited(false)
{
}

WIFINetworkPanelView::~WIFINetworkPanelView() {}

bool WIFINetworkPanelView::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!NetworkPanelView::LoadDescriptor(descriptor))
        return false;
    // These pointers may be null; every use tests them first.
    m_pNetworksList = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"NetworksList", true);
    m_pConnect = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Connect", true);
    m_pSignal = UIKit::Util::FindControl<NetworkSignal>(this, L"Signal", true);
    SetPanelName(Text("LB_WIFI"));
    if (m_pNetworksList)
        m_pNetworksList->Enable(true);
    return true;
}

void WIFINetworkPanelView::Reset()
{
    ManageChangedNetwork(VoravEzivazo::NetworkPtr());
}

void WIFINetworkPanelView::OnNetworkChanged(wxCommandEvent& event)
{
    auto* changed = dynamic_cast<NetworkChangedEvent*>(&event);
    if (!changed)
        return;
    VoravEzivazo::NetworkPtr named = changed->GetNetwork();
    VoravEzivazo::NetworkPtr featured = changed->GetWifiNetwork();
    // An event that names a network other than the featured one is dropped. One that names none
    // passes and refreshes the panel. The comparison is by object, not by key.
    if (named && named.get() != featured.get())
        return;
    ManageChangedNetwork(featured);
}

void WIFINetworkPanelView::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    VoravEzivazo::NetworkPtr network = progress ? progress->GetNetwork() : VoravEzivazo::NetworkPtr();
    if (!network || !(network->GetType() & VoravEzivazo::TechnologyWifi))
        return;
    // Status and limited flag are read from the network now, not from the event. When several
    // events wait in the queue, the first shows the current state and the rest compare equal
    // below.
    const VoravEzivazo::ConnectionStatus status = network->GetCurrentConnectionStatus();
    const bool limited = network->IsLimitedConnectivity();
    if (network->GetKey() == m_strKey && status == m_eStatus && limited == m_bLimited)
        return;
    m_strKey = network->GetKey();
    m_eStatus = status;
    m_bLimited = limited;
    ManageChangedNetwork(network);
}

void WIFINetworkPanelView::OnConnect(wxCommandEvent&)
{
    VoravEzivazoControllerPtr vorav = CurrentVoravEzivazoController();
    VoravEzivazo::NetworkPtr network = vorav ? vorav->GetWifiNetwork() : VoravEzivazo::NetworkPtr();
    if (!network)
        return;
    // The next update sets the button again.
    if (m_pConnect)
        m_pConnect->Enable(false);
    MainControllerPtr controller = CurrentMainController();
    if (!controller)
        return;
    if (network->GetCurrentConnectionStatus() == VoravEzivazo::Connected)
        controller->RequestDisconnection();
    else
        controller->RequestWIFIConnection(network);
}

void WIFINetworkPanelView::ManageChangedNetwork(VoravEzivazo::NetworkPtr network)
{
    unsigned int others = 0;
    if (VoravEzivazoControllerPtr controller = CurrentVoravEzivazoController()) {
        // The caller's network wins; the controller only fills in for an empty one. Without a
        // controller the count stays 0 and the panel reads as having no networks.
        if (!network)
            network = controller->GetWifiNetwork();
        others = controller->GetOtherWifiNetworkCount();
    }
    if (!network) {
        // With no featured network, a count of 3 gives the "available" text and a count of 0 the
        // "no networks" text.
        SetNetworkName(Text(others != 0 ? "LB_WIFI3G_NETWORKSAVAILABLE" : "LB_NO_NETWORKS"));
        SetConnectionStatus(VoravEzivazo::Disconnected, false);
        if (m_pSignal)
            m_pSignal->SetNetwork(TString<wchar_t>(), 0);
        if (m_pConnect)
            m_pConnect->Show(false);
        return;
    }
    if (m_pSignal)
        m_pSignal->SetNetwork(network->GetKey(), network->GetLinkQuality());
    const VoravEzivazo::ConnectionStatus status = network->GetCurrentConnectionStatus();
    TString<wchar_t> name = network->GetName();
    // This test relies on the order of the ConnectionStatus enumerators: values up to
    // Dissasociating get the disconnect label, later ones the connect label. A new enumerator must
    // be placed on the right side of it.
    if (status <= VoravEzivazo::Dissasociating) {
        if (m_pConnect) {
            m_pConnect->Show(true);
            m_pConnect->Enable(status == VoravEzivazo::Connected || status == VoravEzivazo::SmartClientLogin);
            m_pConnect->SetControlLabel(Text("LB_DISCONNECT"));
        }
    }
    else {
        // The suffix goes onto a local copy, so the network's own name stays as it was.
        name += Text("LB_WIFI3G_ANETAVAILABLE");
        if (m_pConnect) {
            m_pConnect->Show(true);
            m_pConnect->Enable(true);
            m_pConnect->SetControlLabel(Text("LB_CONNECT"));
        }
    }
    SetNetworkName(name);
    SetConnectionStatus(status, network->IsLimitedConnectivity());
}

} // namespace Wifi3GConnect
