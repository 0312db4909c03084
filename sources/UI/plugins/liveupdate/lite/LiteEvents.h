// The two events of the software-only live update plug-in, posted through
// UIKit::EventDispatcher (a copy made by Clone, window id 0):
// UILiveUpdateEvent carries the engine's step and status
// (MainControler::EVT_LIVEUPDATE_STATUS), UINewUpdateEvent whether an
// update is offered (EVT_NEWUPDATE_STATUS, EVT_NEWUPDATE_DETECTED). Built
// on any thread, handled on the GUI thread.
#pragma once

#include "webclient/HttpGet.h"

#include <wx/event.h>

namespace UILiveUpdate {

class UILiveUpdateEvent : public wxCommandEvent
{
public:
    UILiveUpdateEvent(wxEventType type, WebClient::LiveUpdateStep step, WebClient::LiveUpdateStatus status);
    wxEvent* Clone() const override;

    WebClient::LiveUpdateStep m_eStep;
    WebClient::LiveUpdateStatus m_eStatus;
};

class UINewUpdateEvent : public wxCommandEvent
{
public:
    UINewUpdateEvent(wxEventType type, bool available);
    wxEvent* Clone() const override;

    bool m_bUpdateAvailable;
};

} // namespace UILiveUpdate
