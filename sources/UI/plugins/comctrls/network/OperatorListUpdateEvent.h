// UICommonCtrls::OperatorListUpdateEvent: tells the operator screen, on the
// GUI thread, that its controller holds a new operator list. Carries no
// data: the screen asks its controller.
#pragma once

#include <wx/event.h>

namespace UICommonCtrls {

class OperatorListUpdateEvent : public wxCommandEvent
{
public:
    OperatorListUpdateEvent() : wxCommandEvent(EVENT, 0) {}
    wxEvent* Clone() const override { return new OperatorListUpdateEvent(*this); }

    static const wxEventType EVENT;
};

} // namespace UICommonCtrls
