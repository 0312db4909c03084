#include "UI/plugins/comctrls/security/FollowingScreen.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(FollowingScreen, UIKit::ScreenCtrl)
    EVT_COMMAND(wxID_ANY, EVT_DELEGATE_ENDED, FollowingScreen::OnDelegateEnded)
wxEND_EVENT_TABLE()

FollowingScreen::FollowingScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false), m_watch(this)
{
}

void FollowingScreen::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::ScreenCtrl::SetDelegate(delegate);
    m_watch.Follow(delegate);
}

bool FollowingScreen::DropEndedDelegate()
{
    if (!m_watch.Ended())
        return false;
    SetDelegate(nullptr);
    return true;
}

bool FollowingScreen::LeaveIfDelegateEnded()
{
    if (!DropEndedDelegate())
        return false;
    LeaveScreen(*this);
    return true;
}

void FollowingScreen::OnDelegateEnded(wxCommandEvent&)
{
    LeaveIfDelegateEnded();
}

void FollowingScreen::AwaitModemIfAnswered()
{
    PINCodeDelegate* code = LiveDelegate<PINCodeDelegate>();
    if (code && code->IsAwaitingModem()) {
        Enable(false);
        ShowAwaitingModem();
    }
}

void FollowingScreen::OnOK(wxCommandEvent& event)
{
    if (LeaveIfDelegateEnded())
        return;
    UIKit::ScreenCtrl::OnOK(event);
    AwaitModemIfAnswered();
}

void FollowingScreen::OnCancel(wxCommandEvent& event)
{
    if (!LeaveIfDelegateEnded())
        UIKit::ScreenCtrl::OnCancel(event);
}

} // namespace UICommonCtrls
