#include "UI/plugins/wifi3gconnect/ConnectionStatusCtrl.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"

namespace Wifi3GConnect {

wxBEGIN_EVENT_TABLE(ConnectionStatusCtrl, UIKit::PanelCtrl)
    wx__DECLARE_EVT1(ConnectionProgressEvent::EVENT, wxID_ANY, wxCommandEventHandler(ConnectionStatusCtrl::OnProgressEvent))
wxEND_EVENT_TABLE()

ConnectionStatusCtrl::ConnectionStatusCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::PanelCtrl(parent, id, bounds, wxNO_BORDER), m_registration(this)
{
}

ConnectionStatusCtrl::~ConnectionStatusCtrl() {}

void ConnectionStatusCtrl::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    if (!progress)
        return;
    const bool modem = (static_cast<unsigned int>(progress->GetNetworkType()) & VoravEzivazo::TechnologyModem) != 0;
    Show(modem && progress->GetStatus() == VoravEzivazo::Connected);
}

} // namespace Wifi3GConnect
