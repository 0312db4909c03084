// Wifi3GConnect::ConnectionStatusCtrl: a skinned panel shown only while a
// mobile (modem) data connection is up, following the last progress event
// of any network. Its children are its description's; it changes none.
// GUI thread; a child window owned by its parent, registered with the
// VoravEzivazo controller's dispatcher for its whole life.
#pragma once

#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace Wifi3GConnect {

class ConnectionStatusCtrl : public UIKit::PanelCtrl
{
public:
    ConnectionStatusCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ConnectionStatusCtrl() override;

    virtual void OnConnectionProgressEvent(wxCommandEvent& event);

private:
    void OnProgressEvent(wxCommandEvent& event) { OnConnectionProgressEvent(event); }

    ViewRegistration m_registration;

    wxDECLARE_EVENT_TABLE();
};

// Read from a button's description as a panel.
class ConnectionStatusCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ConnectionStatusCtrl>
{
};

} // namespace Wifi3GConnect
