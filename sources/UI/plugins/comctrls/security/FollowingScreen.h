// UICommonCtrls::FollowingScreen: a screen whose delegate is borrowed from
// a state or operation that may end while the screen shows (a device
// withdraws its request, the settings operation gives up). It follows the
// delegate's life: an ended delegate is never called; the screen takes its
// own delegate instead and goes back to the screen shown before, at once
// when told of the end and at the latest when OK or Cancel is pressed.
//
// GUI thread only.
#pragma once

#include "UI/plugins/comctrls/security/DelegateLife.h"

#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UICommonCtrls {

class FollowingScreen : public UIKit::ScreenCtrl
{
public:
    FollowingScreen(wxWindow* parent, int id, const wxRect& bounds);

    void SetDelegate(UIKit::IDelegate* delegate) override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

protected:
    // The current delegate as a T; null when it is none or has ended.
    template <class T>
    T* LiveDelegate() const
    {
        return m_watch.Ended() ? nullptr : dynamic_cast<T*>(m_pDelegate);
    }
    // True when the delegate had ended: the screen's own is taken instead.
    bool DropEndedDelegate();
    // Drops an ended delegate and leaves; true when it did.
    bool LeaveIfDelegateEnded();
    // After OK: a code handed to the device disables the screen, buttons
    // included, which stays, saying that it waits for the modem, until the
    // modem has settled it (the next request or the leaving takes it back).
    void AwaitModemIfAnswered();
    // Says that the screen waits for the modem; nothing here.
    virtual void ShowAwaitingModem() {}

private:
    void OnDelegateEnded(wxCommandEvent& event);

    DelegateWatch m_watch;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UICommonCtrls
