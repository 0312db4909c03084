/*
 * Shows a PIN prompt for the current delegate and hands it the digits as they are typed.
 * ScreenSlideEnter starts each prompt: it drops an ended delegate, then lays out either the entry
 * field or, for a personalisation code, a notice that OnKeyUp later turns into the entry field.
 * OnTextChange decides when OK is enabled. The screen is reused, so each entry must set again
 * whatever the last prompt left behind, and the handlers fetch the delegate anew instead of
 * keeping a pointer to it.
 */
#include "UI/plugins/comctrls/security/PINCodeScreen.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/PINCodeDelegate.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(PINCodeScreen, FollowingScreen)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_TEXT_UPDATED, PINCodeScreen::OnTextChange)
    EVT_COMMAND(wxID_ANY, UIKit::PanelCtrl::EVT_KEYUP, PINCodeScreen::OnKeyUp)
wxEND_EVENT_TABLE()

namespace {

// One row per PIN code: the key of its name, and whether it calls for the lock notice before
// entry.
struct CodeName
{
    unsigned int code;
    const char* key;
    bool personalisation;
};

// PUK codes are not listed, so FindCode gives null for them and the title takes its invalid-code
// form.
const CodeName c_codeNames[] = {
    {Devices::SimPin, "LB_SIMPIN", false},         {Devices::PhSimPin, "LB_PH_SIMPIN", true},
    {Devices::PhFSimPin, "LB_PH_FSIMPIN", true},   {Devices::SimPin2, "LB_SIMPIN2", false},
    {Devices::PhNetPin, "LB_PH_NETPIN", true},     {Devices::PhNetSubPin, "LB_PH_NET_SUBPIN", true},
    {Devices::PhSpPin, "LB_PH_SPPIN", true},       {Devices::PhCorpPin, "LB_PH_CORPPIN", true},
};

const CodeName* FindCode(unsigned int code)
{
    for (const CodeName& name : c_codeNames)
        if (name.code == code)
            return &name;
    return nullptr;
}

// The code's name; the SIM PIN's for a code outside the table.
TString<wchar_t> CodeNameText(unsigned int code)
{
    const char* key = PINCodeScreen::CodeNameKey(code);
    return Str(key ? key : "LB_SIMPIN");
}

} // namespace

PINCodeScreen::PINCodeScreen(wxWindow* parent, int id, const wxRect& bounds)
    : FollowingScreen(parent, id, bounds), m_pTitleLabel(nullptr), m_pDeviceLabel(nullptr),
      m_pPinEdit(nullptr), m_pInformationLabel(nullptr), m_pPinLabel(nullptr), m_bDeviceLocked(false)
{
}

// Nothing is deleted here: wxWidgets destroys child windows with their parent, and the control
// pointers only borrow them.
PINCodeScreen::~PINCodeScreen() {}

const char* PINCodeScreen::CodeNameKey(unsigned int code)
{
    const CodeName* name = FindCode(code);
    return name ? name->key : nullptr;
}

bool PINCodeScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    // The base class goes first, since the lookups below need the children that the description
    // creates.
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pTitleLabel = FindChild<UIKit::StaticTextCtrl>(this, L"TitleLabel");
    m_pDeviceLabel = FindChild<UIKit::StaticTextCtrl>(this, L"DeviceLabel");
    m_pPinEdit = FindChild<UIKit::EditTextCtrl>(this, L"PIN");
    m_pInformationLabel = FindChild<UIKit::StaticTextCtrl>(this, L"InformationLabel");
    m_pPinLabel = FindChild<UIKit::StaticTextCtrl>(this, L"PINLabel");
    return true;
}

PINCodeDelegate* PINCodeScreen::CodeDelegate() const
{
    return LiveDelegate<PINCodeDelegate>();
}

// A null delegate or a code outside the table counts as not locked, so it gets the ordinary entry
// layout.
bool PINCodeScreen::IsDeviceLocked(PINCodeDelegate* delegate) const
{
    if (!delegate)
        return false;
    const CodeName* name = FindCode(delegate->GetCode());
    return name && name->personalisation;
}

void PINCodeScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    DropEndedDelegate();
    // Disabled while the last code awaited the modem.
    Enable(true);
    PINCodeDelegate* delegate = CodeDelegate();
    if (!delegate) {
        SetText(m_pDeviceLabel, TString<wchar_t>());
        SetText(m_pInformationLabel, TString<wchar_t>());
        Raise();
        return;
    }
    UIKit::Util::ShowWindow(this, c_nCancelId, delegate->IsCancelAllowed(), false);
    // Worked out on each entry; a value left from an earlier prompt would let the hot key act on
    // an ordinary PIN.
    m_bDeviceLocked = IsDeviceLocked(delegate);
    ResetField(m_pPinEdit, c_uMaxCodeDigits);

    const CodeName* known = FindCode(delegate->GetCode());
    const TString<wchar_t> name = CodeNameText(delegate->GetCode());
    // SimPin gives the code title, a space and its name. A code outside the table gives the
    // invalid-code text followed directly by the SIM PIN's name.
    const TString<wchar_t> title = (known ? Str("LB_CODE_TITLE") + L" " : Str("LB_INVALID_CODE")) + name;
    SetText(m_pTitleLabel, title);
    SetText(m_pDeviceLabel, delegate->GetDeviceName());
    if (m_bDeviceLocked)
        ShowLockNotice(delegate);
    else
        UpdateLayout(delegate);
    Raise();
}

// A personalisation code: the device's identifier and a notice, no entry
// field until the hot key.
void PINCodeScreen::ShowLockNotice(PINCodeDelegate* delegate)
{
    ShowControl(m_pPinEdit, false);
    // Replaces the title just set: PhSpPin, for one, is also titled with the network PIN's name.
    // UpdateLayout leaves the title alone, so it remains after the hot key.
    SetText(m_pTitleLabel, Str("LB_CODE_TITLE") + L" " + Str("LB_PH_NETPIN"));
    SetText(m_pPinLabel, Str("LB_IMEI") + L" " + delegate->GetDeviceIdText());
    // OK works here with nothing typed; UpdateLayout judges the button again from the field.
    UIKit::Util::EnableWindow(this, c_nOkId, true);
    SetText(m_pInformationLabel,
            Str(delegate->IsPreviousAttemptFailed() ? "LB_DEVICEUNLOCK_FAILED" : "LB_SIM_NOT_SUPPORTED"));
    ShowControl(m_pInformationLabel, true);
}

void PINCodeScreen::UpdateLayout(PINCodeDelegate* delegate)
{
    if (!delegate)
        return;
    // An empty event, used only to run the entry check on the field as it stands. An empty field
    // turns OK off, which matters after the notice has turned it on.
    wxCommandEvent none(wxEVT_NULL);
    OnTextChange(none);
    UIKit::Util::ShowWindow(this, c_nCancelId, delegate->IsCancelAllowed(), false);
    ShowControl(m_pPinEdit, true);
    SetText(m_pPinLabel, Str("LB_ENTER_CODE") + L" " + CodeNameText(delegate->GetCode()));
    ShowControl(m_pInformationLabel, true);
    // A refused code is said here, or the user types the same one again.
    const char* note = delegate->GetNote();
    // A note takes the place of the refusal text, and both forms receive the attempts left.
    SetText(m_pInformationLabel, note ? NotedText(note, delegate->GetAttemptsLeft())
                                      : InformationText(delegate->GetAttemptsLeft(), delegate->IsPreviousAttemptFailed()));
    if (m_pPinEdit)
        m_pPinEdit->SetFocus();
}

// The modem may take its command's whole time-out to answer the code.
void PINCodeScreen::ShowAwaitingModem()
{
    // The text stays until the next prompt is laid out and writes its own.
    ShowControl(m_pInformationLabel, true);
    SetText(m_pInformationLabel, Str("LB_PIN_WAIT_MODEM"));
}

void PINCodeScreen::OnTextChange(wxCommandEvent& event)
{
    // Text events can arrive before the screen is loaded; they are only passed on.
    if (!IsLoaded()) {
        event.Skip();
        return;
    }
    TString<wchar_t> text;
    // When the filter reports true, this event changes neither the delegate nor the OK button.
    if (FilterField(m_pPinEdit, text))
        return;
    // With a minimum of 4, "1234" reaches the delegate and enables OK. Deleting back to "123"
    // disables OK, while the delegate still holds "1234".
    if (text.size() < c_uMinCodeDigits) {
        // The last acceptable PIN stays with the delegate.
        UIKit::Util::EnableWindow(this, c_nOkId, false);
    } else {
        if (PINCodeDelegate* delegate = CodeDelegate())
            delegate->SetPINCode(text);
        UIKit::Util::EnableWindow(this, c_nOkId, true);
    }
    event.Skip();
}

void PINCodeScreen::OnKeyUp(wxCommandEvent& event)
{
    // The flag stays set after the hot key, so pressing it again on the same prompt lays the entry
    // out once more.
    if (!m_bDeviceLocked)
        return;
    const int key = event.GetInt() + static_cast<int>(event.GetExtraLong());
    Toolkit::smart_ptr<UIKit::HotkeysManager> hotkeys = Toolkit::Instance<UIKit::HotkeysManager>();
    if (!hotkeys || !hotkeys->IsHotkey(key, L"UICommonCtrls", L"UnlockDevice"))
        return;
    if (PINCodeDelegate* delegate = CodeDelegate())
        UpdateLayout(delegate);
}

void PINCodeScreen::OnSetFocus(wxFocusEvent& event)
{
    // Focus goes on to the field only while it is visible; during the lock notice it is hidden.
    if (m_pPinEdit && m_pPinEdit->IsShown())
        m_pPinEdit->SetFocus();
    event.Skip();
}

} // namespace UICommonCtrls
