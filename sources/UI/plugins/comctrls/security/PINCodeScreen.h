// UICommonCtrls::PINCodeScreen: the screen on which the user types a PIN
// the modem asks for (SIM PIN, PIN2, or a personalisation code, for which
// it first shows the device's identifier and a notice until the
// "UnlockDevice" hot key). Digits only, 4 to 8; every acceptable entry goes
// to the PINCodeDelegate as it is typed; OK and Cancel go to the delegate.
// After OK on a device's request the screen stays, disabled and saying that
// it waits for the modem, until the modem has settled the code (the next
// request comes in its place: after a code the modem did not answer in
// time, it says so in place of a refusal).
// Registered as "...PINCodeScreen" and "...PINCodeScreen2", one screen
// each, built once and reused.
//
// GUI thread only. The delegate is borrowed from the state or operation
// that made it; when that ends while the screen shows, the screen takes
// its own delegate and leaves (it never calls an ended delegate). The PIN
// is never logged.
#pragma once

#include "UI/plugins/comctrls/security/FollowingScreen.h"

#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UICommonCtrls {

class PINCodeDelegate;

class PINCodeScreen : public FollowingScreen
{
public:
    PINCodeScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~PINCodeScreen() override;

    // The description, then the five named controls (a missing one stays
    // null and is left out). True.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;

    // True for a personalisation code.
    bool IsDeviceLocked(PINCodeDelegate* delegate) const;
    // Lays the screen out for typing the code.
    void UpdateLayout(PINCodeDelegate* delegate);
    void OnTextChange(wxCommandEvent& event);
    void OnKeyUp(wxCommandEvent& event);

    // The string-table key of a PIN code's name; null outside the table.
    static const char* CodeNameKey(unsigned int code);

protected:
    void ShowAwaitingModem() override;

private:
    // The current delegate as a PIN delegate; null when it is none.
    PINCodeDelegate* CodeDelegate() const;
    void ShowLockNotice(PINCodeDelegate* delegate);

    UIKit::StaticTextCtrl* m_pTitleLabel;
    UIKit::StaticTextCtrl* m_pDeviceLabel;
    UIKit::EditTextCtrl* m_pPinEdit;
    UIKit::StaticTextCtrl* m_pInformationLabel;
    UIKit::StaticTextCtrl* m_pPinLabel;
    bool m_bDeviceLocked;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description.
class PINCodeScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, PINCodeScreen>
{
};

} // namespace UICommonCtrls
