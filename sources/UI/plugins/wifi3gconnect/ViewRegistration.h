// Wifi3GConnect::ViewRegistration: keeps one window registered with the
// VoravEzivazo controller that was current when it registered, and takes
// it off that same controller again (the state may have made a new one
// since). Holding the controller keeps its dispatcher alive until then.
// GUI thread; a member of the window it registers.
#pragma once

#include "UI/plugins/wifi3gconnect/MainState.h"

class wxEvtHandler;

namespace Wifi3GConnect {

class ViewRegistration
{
public:
    // Registers at once when `now`.
    explicit ViewRegistration(wxEvtHandler* view, bool now = true);
    ~ViewRegistration();

    // With the current controller, when there is one and none yet.
    void Add();
    void Remove();

    ViewRegistration(const ViewRegistration&) = delete;
    ViewRegistration& operator=(const ViewRegistration&) = delete;

private:
    wxEvtHandler* m_pView;
    VoravEzivazoControllerPtr m_pController;
};

} // namespace Wifi3GConnect
