// Wifi3GConnect::WIFINetworkPanelView: the main screen's Wi-Fi panel. It
// shows the Wi-Fi network the VoravEzivazo controller features (name,
// signal, status, limited marker) with one button that connects it or
// disconnects it; without one it says whether other networks are in
// range. "NetworksList" leads to the list (its click goes up to the
// screen). GUI thread; a child window owned by its parent.
#pragma once

#include "UI/plugins/wifi3gconnect/NetworkPanelView.h"
#include "voravezivazo/Network.h"

namespace UIKit {
class ButtonCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class WIFINetworkPanelView : public NetworkPanelView
{
public:
    WIFINetworkPanelView(wxWindow* parent, int id, const wxRect& bounds);
    ~WIFINetworkPanelView() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void Reset() override;
    void OnNetworkChanged(wxCommandEvent& event) override;
    void OnConnectionProgressEvent(wxCommandEvent& event) override;

    void OnConnect(wxCommandEvent& event);
    // An empty network: the controller's featured one.
    void ManageChangedNetwork(VoravEzivazo::NetworkPtr network);

private:
    UIKit::ButtonCtrl* m_pNetworksList;
    UIKit::ButtonCtrl* m_pConnect;
    NetworkSignal* m_pSignal;
    TString<wchar_t> m_strKey;
    VoravEzivazo::ConnectionStatus m_eStatus;
    bool m_bLimited;

    wxDECLARE_EVENT_TABLE();
};

class WIFINetworkPanelViewGenerator : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, WIFINetworkPanelView>
{
};

} // namespace Wifi3GConnect
