// Wifi3GConnect::NetworkPanelView: the skinned panel that presents one
// network on the connect screens (title, network name, status text and a
// limited-connectivity marker), drawn with its selected image while it is
// active. Base of the mobile, Wi-Fi and connected-network panels, which
// override the two event handlers; the table reaches them virtually.
// Wifi3GConnect::ConnectedNetworkPanelView shows whichever network is
// connected now, with its signal.
//
// GUI thread; child windows owned by their parents, registered with the
// VoravEzivazo controller's dispatcher for their whole life. Child
// pointers are not owned.
#pragma once

#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/TString.h"
#include "voravezivazo/VoravEzivazoTypes.h"

namespace UIKit {
class StaticTextCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class NetworkSignal;

class NetworkPanelView : public UIKit::PanelCtrl
{
public:
    NetworkPanelView(wxWindow* parent, int id, const wxRect& bounds);
    ~NetworkPanelView() override;

    // The panel's loading, then its children; name and status cleared.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;

    virtual bool IsWaitingForConnectionStatus() const;
    virtual void Reset();
    // Enables the name label as given; true when the active state changed
    // (the panel is repainted then).
    virtual bool SetActive(bool active);
    virtual void OnNetworkChanged(wxCommandEvent& event);
    virtual void OnConnectionProgressEvent(wxCommandEvent& event);

    void SetPanelName(const TString<wchar_t>& text);
    // Nothing when the name is the one given last.
    void SetNetworkName(const TString<wchar_t>& name);
    void SetConnectionStatus(VoravEzivazo::ConnectionStatus status, bool limited);

    bool IsActive() const { return m_bActive; }
    // The string-table key of a status text; null for none.
    static const char* StatusTextKey(unsigned int status);

protected:
    UIKit::StaticTextCtrl* m_pTitle;
    UIKit::StaticTextCtrl* m_pNetworkLabel;
    UIKit::StaticTextCtrl* m_pConnectionStatus;
    UIKit::PanelCtrl* m_pLimited;
    TString<wchar_t> m_strNetworkName;
    bool m_bActive;

private:
    void OnNetworkChangedEvent(wxCommandEvent& event) { OnNetworkChanged(event); }
    void OnProgressEvent(wxCommandEvent& event) { OnConnectionProgressEvent(event); }

    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

class ConnectedNetworkPanelView : public NetworkPanelView
{
public:
    ConnectedNetworkPanelView(wxWindow* parent, int id, const wxRect& bounds);
    ~ConnectedNetworkPanelView() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Always drawn active.
    bool SetActive(bool active) override;
    void OnNetworkChanged(wxCommandEvent& event) override;
    void OnConnectionProgressEvent(wxCommandEvent& event) override;
    // The mobile network when connected or disconnecting, else the
    // featured Wi-Fi network when in a connection, else nothing.
    void ManageChangedNetwork();

private:
    NetworkSignal* m_p3GSignal;
    NetworkSignal* m_pWifiSignal;
    TString<wchar_t> m_strKey;
    VoravEzivazo::ConnectionStatus m_eStatus;
};

class ConnectedNetworkPanelViewGenerator
    : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, ConnectedNetworkPanelView>
{
};

} // namespace Wifi3GConnect
