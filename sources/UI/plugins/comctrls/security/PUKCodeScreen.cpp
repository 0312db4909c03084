/*
 * Checks the typed PUK and the new PIN and sends them on by one of two routes, chosen by the type
 * of the live delegate. A device's request goes through the delegate's doFlush. The user's own
 * request copies the codes under the mutex, runs OnDoWork on the worker and returns to the GUI
 * thread through one of two posted events. The same worker pass does two jobs: with an empty PUK
 * it reads the attempts left, otherwise it tries to unblock the SIM. ScreenSlideEnter sets the
 * screen up afresh, both on a normal entry and when an unanswered PUK must be asked for again.
 */
#include "UI/plugins/comctrls/security/PUKCodeScreen.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/RequestPUKCodeDelegate.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/UTF8.h"

namespace UICommonCtrls {

const wxEventType PUKCodeScreen::EVT_PUKRETRYCOUNT_UPDATED = wxNewEventType();
const wxEventType PUKCodeScreen::EVT_PUKCODECHANGED = wxNewEventType();

// Text changes of all three fields arrive at one handler, since OK depends on the fields together.
wxBEGIN_EVENT_TABLE(PUKCodeScreen, FollowingScreen)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_TEXT_UPDATED, PUKCodeScreen::OnTextChange)
    EVT_COMMAND(wxID_ANY, PUKCodeScreen::EVT_PUKCODECHANGED, PUKCodeScreen::OnPukCodeChanged)
    EVT_COMMAND(wxID_ANY, PUKCodeScreen::EVT_PUKRETRYCOUNT_UPDATED, PUKCodeScreen::OnPukRetryCountUpdated)
wxEND_EVENT_TABLE()

namespace {

struct PukCodeName
{
    unsigned int code;
    const char* key;
};

// A code that is not listed here makes CodeNameKey return null, and ScreenSlideEnter then falls
// back to the SIM PUK's name under a different title.
const PukCodeName c_pukCodeNames[] = {
    {Devices::SimPuk, "LB_SIMPUK"},       {Devices::PhFSimPuk, "LB_PH_FSIMPPUK"},
    {Devices::SimPuk2, "LB_SIMPUK2"},     {Devices::PhNetPuk, "LB_PH_NETPUK"},
    {Devices::PhNetSubPuk, "LB_PH_NET_SUBPUK"}, {Devices::PhSpPuk, "LB_PH_SPPUK"},
    {Devices::PhCorpPuk, "LB_PH_CORPPUK"},
};

} // namespace

PukRetryCountEvent::PukRetryCountEvent(const Devices::PinRetryCount& counts)
    : wxCommandEvent(PUKCodeScreen::EVT_PUKRETRYCOUNT_UPDATED, 0), m_retryCount(counts)
{
}

PukCodeChangedEvent::PukCodeChangedEvent(Devices::PinCodeResult error, bool stillAsked)
    : wxCommandEvent(PUKCodeScreen::EVT_PUKCODECHANGED, 0), m_error(error), m_bStillAsked(stillAsked)
{
}

PUKCodeScreen::PUKCodeScreen(wxWindow* parent, int id, const wxRect& bounds)
    : FollowingScreen(parent, id, bounds), m_pPukEdit(nullptr), m_pPin1Edit(nullptr), m_pPin2Edit(nullptr),
      m_pDeviceLabel(nullptr), m_pInformationLabel(nullptr), m_pTitleLabel(nullptr), m_pPukLabel(nullptr),
      m_mutex(false)
{
    // These texts are for the error screen, where this object acts as the delegate;
    // OnPukCodeChanged sets the message anew before each showing.
    SetTitleText(Str("LB_PIN_REQUEST"));
    SetMessageText(Str("LB_PIN_REQUEST_ERROR"));
    SetReturnAnimation(4);
}

PUKCodeScreen::~PUKCodeScreen()
{
    // OnDoWork reads the codes and posts to this screen.
    Stop();
}

const char* PUKCodeScreen::CodeNameKey(unsigned int code)
{
    for (const PukCodeName& name : c_pukCodeNames)
        if (name.code == code)
            return name.key;
    return nullptr;
}

bool PUKCodeScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pPukEdit = FindChild<UIKit::EditTextCtrl>(this, L"PUK");
    m_pPin1Edit = FindChild<UIKit::EditTextCtrl>(this, L"PIN1");
    m_pPin2Edit = FindChild<UIKit::EditTextCtrl>(this, L"PIN2");
    m_pTitleLabel = FindChild<UIKit::StaticTextCtrl>(this, L"TitleLabel");
    m_pDeviceLabel = FindChild<UIKit::StaticTextCtrl>(this, L"DeviceLabel");
    m_pInformationLabel = FindChild<UIKit::StaticTextCtrl>(this, L"InformationLabel");
    m_pPukLabel = FindChild<UIKit::StaticTextCtrl>(this, L"PUKLabel");
    return true;
}

// Looked up on each call instead of being kept, because the delegate can end while the screen
// stays. Both callers test for null.
PUKCodeDelegate* PUKCodeScreen::CodeDelegate() const
{
    return LiveDelegate<PUKCodeDelegate>();
}

// RequestPUKCodeDelegate derives from PUKCodeDelegate, so CodeDelegate serves both kinds of
// request and only this narrower look-up tells them apart.
bool PUKCodeScreen::IsUserRequest() const
{
    return LiveDelegate<RequestPUKCodeDelegate>() != nullptr;
}

void PUKCodeScreen::FormatRetryCount(unsigned int attempts)
{
    // The note wins over the refusal: when both are set, only the note is put before the attempts.
    SetText(m_pInformationLabel,
            m_szNote ? NotedText(m_szNote, attempts) : InformationText(attempts, m_refusal.IsSaid()));
    ShowControl(m_pInformationLabel, true);
}

// The modem may take its command's whole time-out to answer the PUK.
void PUKCodeScreen::ShowAwaitingModem()
{
    ShowControl(m_pInformationLabel, true);
    SetText(m_pInformationLabel, Str("LB_PIN_WAIT_MODEM"));
}

void PUKCodeScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    DropEndedDelegate();
    // Undoes the Enable(false) of OnOK. The OK button itself stays off until OnTextChange has seen
    // acceptable codes.
    Enable(true);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    ResetField(m_pPukEdit, c_uMaxCodeDigits);
    ResetField(m_pPin1Edit, c_uMaxCodeDigits);
    ResetField(m_pPin2Edit, c_uMaxCodeDigits);
    PUKCodeDelegate* delegate = CodeDelegate();
    m_refusal.Enter(delegate && delegate->IsPreviousAttemptFailed());
    // A note left by this screen's own attempt goes before the delegate's. The pending flag is
    // cleared right after, so the note is said on one showing and not on the next.
    m_szNote = m_bUnansweredPending ? c_szCodeUnansweredNote : delegate ? delegate->GetNote() : nullptr;
    m_bUnansweredPending = false;
    if (!delegate) {
        SetText(m_pDeviceLabel, TString<wchar_t>());
        SetText(m_pInformationLabel, TString<wchar_t>());
        return;
    }
    // For example, Devices::SimPuk2 gives the LB_CODE_TITLE text and the LB_SIMPUK2 name, while an
    // unlisted code gives the LB_INVALID_CODE text and the LB_SIMPUK name.
    const char* key = CodeNameKey(delegate->GetCode());
    const TString<wchar_t> name = Str(key ? key : "LB_SIMPUK");
    SetText(m_pTitleLabel, (key ? Str("LB_CODE_TITLE") + L" " : Str("LB_INVALID_CODE")) + name);
    SetText(m_pPukLabel, Str("LB_ENTER_CODE") + L" " + name);
    SetText(m_pDeviceLabel, delegate->GetDeviceName());
    FormatRetryCount(delegate->GetAttemptsLeft());
    if (IsUserRequest()) {
        {
            Toolkit::MutexLocker lock(m_mutex);
            // Codes left from an earlier OK would make the pass send them to the SIM again, at the
            // cost of an attempt if they are wrong, so they are emptied before the work is
            // requested.
            m_strPuk.clear();
            m_strNewPin.clear();
        }
        // With no PUK the pass reads the attempts left.
        RequestDoWork();
    }
}

void PUKCodeScreen::OnTextChange(wxCommandEvent&)
{
    if (!IsLoaded())
        return;
    TString<wchar_t> pin1, pin2, puk;
    // A true from FilterField ends this pass at once, with the OK button and the delegate's codes
    // left as they were.
    if (FilterField(m_pPin1Edit, pin1) || FilterField(m_pPin2Edit, pin2) || FilterField(m_pPukEdit, puk))
        return;
    // One PIN's length is enough to test because equality extends it to the other. New PINs 1234
    // and 1243 keep OK off, however long the PUK is.
    const bool ok = puk.size() >= c_uMinCodeDigits && pin1.size() >= c_uMinCodeDigits && pin1 == pin2;
    // The delegate receives complete sets only. While the fields are being edited it may still
    // hold an older set, but OK is off then.
    if (ok)
        if (PUKCodeDelegate* delegate = CodeDelegate()) {
            delegate->SetPINCode(pin1);
            delegate->SetPUKCode(puk);
        }
    UIKit::Util::EnableWindow(this, c_nOkId, ok);
}

void PUKCodeScreen::OnOK(wxCommandEvent&)
{
    // Past this point the delegate is still there, which the doFlush call at the end relies on.
    if (LeaveIfDelegateEnded())
        return;
    if (IsUserRequest() && detail::SelectedDevice() && m_pPukEdit && m_pPin1Edit && m_pPin2Edit) {
        {
            // The worker must not touch the edit controls, so the codes are copied here on the GUI
            // thread, under the lock that OnDoWork takes to read them.
            Toolkit::MutexLocker lock(m_mutex);
            m_strPuk = Toolkit::UTF8::ToUTF8(FieldText(m_pPukEdit));
            m_strNewPin = Toolkit::UTF8::ToUTF8(FieldText(m_pPin1Edit));
        }
        // Disabled before the work is requested, so that a second OK cannot replace the codes or
        // start another attempt while the modem is busy.
        Enable(false);
        ShowAwaitingModem();
        RequestDoWork();
        return;
    }
    m_pDelegate->doFlush();
    AwaitModemIfAnswered();
}

void PUKCodeScreen::OnDoWork()
{
    TString<char> puk, newPin;
    {
        // The lock covers the copying only. Held across the modem call, it would make the GUI
        // thread wait at its own lock for as long as the modem takes.
        Toolkit::MutexLocker lock(m_mutex);
        puk = m_strPuk;
        newPin = m_strNewPin;
    }
    Devices::PinRetryCount counts = UnknownRetryCounts();
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device) {
        // The reading pass has nothing to read: the count stays unknown. An
        // error here would show again at every return from the error screen.
        if (puk.empty())
            AddPendingEvent(PukRetryCountEvent(counts));
        else
            AddPendingEvent(PukCodeChangedEvent(c_eNoDevice));
        return;
    }
    Devices::PinCodeAdapter adapter(*device);
    if (puk.empty()) {
        // The call's result is not looked at: counts began as unknown, and whatever it holds
        // afterwards is posted.
        adapter.GetRetryCount(counts);
        AddPendingEvent(PukRetryCountEvent(counts));
        return;
    }
    // Mind the order of the arguments: the new PIN comes before the PUK.
    Devices::PinCodeResult result = adapter.SetPinCode(Devices::SimPuk, newPin, puk);
    bool stillAsked = false;
    if (result == Devices::PinCodeUnanswered) {
        // Taken or refused: the SIM's state once the modem answers tells.
        Devices::SecurityCode state = Devices::SimPuk;
        // The state counts only if this read succeeds; its starting value alone proves nothing.
        // SimReady turns the result into success and SimBlocked into failure. With SimPuk the
        // result stays unanswered and stillAsked becomes true. After a failed read or with any
        // other state it stays unanswered with stillAsked false, which leads to the error screen.
        if (adapter.GetStatus(state) == Devices::PinCodeOk) {
            if (state == Devices::SimReady)
                result = Devices::PinCodeOk;
            else if (state == Devices::SimBlocked)
                result = Devices::PinCodeFailed;
            else
                stillAsked = state == Devices::SimPuk;
        }
    }
    // AddPendingEvent queues a copy made by Clone, so a temporary will do. Clone must therefore
    // carry every field the handler reads.
    AddPendingEvent(PukCodeChangedEvent(result, stillAsked));
}

void PUKCodeScreen::OnPukRetryCountUpdated(wxCommandEvent& event)
{
    // Takes the place of the count the delegate brought, which was shown while the worker was
    // reading.
    if (const PukRetryCountEvent* counts = dynamic_cast<const PukRetryCountEvent*>(&event))
        FormatRetryCount(counts->m_retryCount.m_uPuk);
}

void PUKCodeScreen::OnPukCodeChanged(wxCommandEvent& event)
{
    const PukCodeChangedEvent* result = dynamic_cast<const PukCodeChangedEvent*>(&event);
    if (!result)
        return;
    // The SIM is already unblocked here, so doFlush merely closes: the user's own delegate passes
    // nothing to the controller.
    if (result->m_error == Devices::PinCodeOk) {
        if (!LeaveIfDelegateEnded())
            m_pDelegate->doFlush();
        return;
    }
    if (result->m_bStillAsked) {
        // Asked again, with the attempts read anew, and no refusal told.
        m_bUnansweredPending = true;
        ScreenSlideEnter();
        return;
    }
    // Remembered before the error screen appears, so that the attempts text can mention the
    // refusal once the user is back.
    if (IsRefusal(result->m_error))
        m_refusal.Refused();
    // The general text stays for the remaining errors, such as c_eNoDevice; only an unanswered and
    // an unsent code have their own.
    const char* text = "LB_PIN_REQUEST_ERROR";
    if (result->m_error == Devices::PinCodeUnanswered)
        text = "LB_PUK_UNANSWERED";
    else if (result->m_error == Devices::PinCodeNotSent)
        text = c_szCodeNotSentText;
    static_cast<UIKit::IDelegate*>(this)->SetMessageText(Str(text));
    ShowCodeError(*this);
}

void PUKCodeScreen::doFlush()
{
    BackToCodeScreen(*this);
}

void PUKCodeScreen::OnSetFocus(wxFocusEvent& event)
{
    // Focus given to the screen moves on to the PUK field, the first one to fill in. Skip lets the
    // normal focus handling run as well.
    if (m_pPukEdit && m_pPukEdit->IsShown())
        m_pPukEdit->SetFocus();
    event.Skip();
}

} // namespace UICommonCtrls
