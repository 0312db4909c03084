// Small pieces the security-code screens share: null-tolerant label and
// field helpers (a description may lack a named control: the screen then
// goes on without it) and how a screen leaves when its delegate has ended.
// GUI thread only.
#pragma once

#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

void SetText(UIKit::StaticTextCtrl* label, const TString<wchar_t>& text);
void ShowControl(wxWindow* control, bool show);
// The field's text; empty for a missing field.
TString<wchar_t> FieldText(UIKit::EditTextCtrl* field);
// Emptied and limited to `max` characters.
void ResetField(UIKit::EditTextCtrl* field, unsigned int max);
// Filters the field to digits into `text`; true when characters were
// removed (the field then raises a new change). A missing field: false.
bool FilterField(UIKit::EditTextCtrl* field, TString<wchar_t>& text);
// The named child of that type, or null.
template <class T>
T* FindChild(wxWindow* screen, const wchar_t* name)
{
    return dynamic_cast<T*>(wxWindow::FindWindowByName(name, screen));
}
// Back to the screen shown before, when `screen` is the one showing.
void LeaveScreen(UIKit::ScreenCtrl& screen);
// Shows the named screen for the delegate. The dashboard leaves a screen
// that already shows as it is; a code screen left showing by an ended
// request (nothing was shown in its place) takes the new request here, on
// the GUI thread, so the next question reaches the user.
void ShowCodeScreen(const TString<wchar_t>& name, UIKit::IDelegate* delegate);

// What the screens that talk to the modem themselves share.
// The result they report when no device is selected.
constexpr Devices::PinCodeResult c_eNoDevice = static_cast<Devices::PinCodeResult>(1);
// Every count unknown.
Devices::PinRetryCount UnknownRetryCounts();
// A refused code: the common error screen, with the screen itself as its
// delegate, so that the error's OK comes back to it (BackToCodeScreen).
void ShowCodeError(UIKit::ScreenCtrl& screen);
// Back to `screen`, which shows afresh.
void BackToCodeScreen(UIKit::ScreenCtrl& screen);

// A code the SIM refused (the command failed) or one that is no code at
// all, as the device's own dialogue counts them. A change the modem did
// not answer (7) is none: it may have been made.
bool IsRefusal(Devices::PinCodeResult result);
// The note of a question that follows a code the modem did not answer in
// time, in the refusal's place.
constexpr const char* c_szCodeUnansweredNote = "LB_CODE_UNANSWERED";
// A code or change not sent: the modem did not answer, nothing changed.
constexpr const char* c_szCodeNotSentText = "LB_CODE_NOT_SENT";
// Whether a screen that talks to the modem itself says that the last code
// was refused: a refusal sends the user to the error screen, and the
// screen that shows again after it says so, with the count it reads then.
class CodeRefusal
{
public:
    void Refused() { m_bPending = true; }
    // On each showing; `requested` is the request's own flag.
    void Enter(bool requested)
    {
        m_bSaid = m_bPending || requested;
        m_bPending = false;
    }
    bool IsSaid() const { return m_bSaid; }

private:
    bool m_bPending = false;
    bool m_bSaid = false;
};

// A code screen's fields hold at most this many digits.
constexpr unsigned int c_uMaxCodeDigits = 8;
// And need at least this many.
constexpr size_t c_uMinCodeDigits = 4;

} // namespace UICommonCtrls
