// Wifi3GConnect::WifiNetworkListItem: one row of the Wi-Fi list: the
// network's name and a details line (its connection progress) drawn from
// the "Name" and "Details" templates, a progress animation while a
// connection starts, the protection and limited-connectivity markers and
// the signal bars, laid out from the right edge. The main controller gives
// it its network; progress events of that network update it. Rows sort
// by name, with the network in a connection first.
// GUI thread; owned by the list, registered with the VoravEzivazo
// controller's dispatcher for its whole life.
#pragma once

#include "UI/plugins/wifi3gconnect/NetworkListRow.h"
#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {
class AnimatedCtrl;
class PanelCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class NetworkSignal;

class WifiNetworkListItem : public UIKit::ListItemCtrl, public NetworkListRow
{
public:
    WifiNetworkListItem(wxWindow* parent, int id, const wxRect& bounds);
    ~WifiNetworkListItem() override;

    // False without both templates.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;
    // Shows the progress when a Wi-Fi request may start, then the click.
    void OnLeftUp(wxMouseEvent& event) override;
    // Nothing: the row follows its network through progress events.
    virtual void OnNetworkChanged(wxCommandEvent& event);
    virtual void OnConnectionProgressEvent(wxCommandEvent& event);

    // An empty network is ignored.
    void SetNetwork(VoravEzivazo::NetworkPtr network) override;
    void ManageChangedNetwork();
    void ConnectionCanceled();

    const TString<wchar_t>& GetNameText() const { return m_strName; }
    const TString<wchar_t>& GetDetails() const { return m_strDetails; }
    VoravEzivazo::NetworkPtr GetNetwork() const { return m_pNetwork; }
    // Places the markers for a row of that width (OnSize's layout).
    void LayOut(int width);
    // The details key for a status; null for none. `hideProgress`: the
    // status hides the progress animation.
    static const char* DetailsKey(unsigned int status, bool& hideProgress);

private:
    void OnNetworkChangedEvent(wxCommandEvent& event) { OnNetworkChanged(event); }
    void OnProgressEvent(wxCommandEvent& event) { OnConnectionProgressEvent(event); }
    void DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text,
                  const TString<wchar_t>& value);

    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pNameDescriptor;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pDetailsDescriptor;
    UIKit::AnimatedCtrl* m_pWorkingProgress;
    UIKit::PanelCtrl* m_pWep;
    UIKit::PanelCtrl* m_pLimited;
    NetworkSignal* m_pSignal;
    VoravEzivazo::NetworkPtr m_pNetwork;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strDetails;
    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

class WifiNetworkListItemGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, WifiNetworkListItem>
{
};

} // namespace Wifi3GConnect
