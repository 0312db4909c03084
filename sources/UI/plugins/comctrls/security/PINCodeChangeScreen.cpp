#include "UI/plugins/comctrls/security/PINCodeChangeScreen.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UICommonCtrls {

const wxEventType PINCodeChangeScreen::EVT_PINRETRYCOUNT_UPDATED = wxNewEventType();
const wxEventType PINCodeChangeScreen::EVT_PINCODECHANGED = wxNewEventType();

wxBEGIN_EVENT_TABLE(PINCodeChangeScreen, UIKit::ScreenCtrl)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_TEXT_UPDATED, PINCodeChangeScreen::OnTextChange)
    EVT_COMMAND(wxID_ANY, PINCodeChangeScreen::EVT_PINRETRYCOUNT_UPDATED, PINCodeChangeScreen::OnPinRetryCountUpdated)
    EVT_COMMAND(wxID_ANY, PINCodeChangeScreen::EVT_PINCODECHANGED, PINCodeChangeScreen::OnPinCodeChanged)
wxEND_EVENT_TABLE()

using detail::SelectedDevice;

PinRetryCountEvent::PinRetryCountEvent(const Devices::PinRetryCount& counts)
    : wxCommandEvent(PINCodeChangeScreen::EVT_PINRETRYCOUNT_UPDATED, 0), m_retryCount(counts)
{
}

PinCodeChangedEvent::PinCodeChangedEvent(Devices::PinCodeResult error, Devices::SecurityCode state)
    : wxCommandEvent(PINCodeChangeScreen::EVT_PINCODECHANGED, 0), m_error(error), m_securityCode(state)
{
}

PINCodeChangeScreen::PINCodeChangeScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false), m_pDeviceLabel(nullptr), m_pInformationLabel(nullptr),
      m_pOldPinEdit(nullptr), m_pNewPinEdit(nullptr), m_pConfirmPinEdit(nullptr), m_pPinLabel(nullptr),
      m_mutex(false)
{
    SetTitleText(Str("LB_PIN_CHANGE_TITLE"));
    SetReturnAnimation(4);
}

PINCodeChangeScreen::~PINCodeChangeScreen()
{
    // OnDoWork reads the codes and posts to this screen.
    Stop();
}

bool PINCodeChangeScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pDeviceLabel = FindChild<UIKit::StaticTextCtrl>(this, L"DeviceLabel");
    m_pOldPinEdit = FindChild<UIKit::EditTextCtrl>(this, L"PIN");
    m_pNewPinEdit = FindChild<UIKit::EditTextCtrl>(this, L"PIN1");
    m_pConfirmPinEdit = FindChild<UIKit::EditTextCtrl>(this, L"PIN2");
    m_pInformationLabel = FindChild<UIKit::StaticTextCtrl>(this, L"InformationLabel");
    m_pPinLabel = FindChild<UIKit::StaticTextCtrl>(this, L"PINLabel");
    ShowDeviceName();
    SetText(m_pPinLabel, Str("LB_ENTER_CODE") + L" " + Str("LB_SIMPIN"));
    return true;
}

void PINCodeChangeScreen::ShowDeviceName()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    SetText(m_pDeviceLabel, device ? DeviceDisplayName(*device) : TString<wchar_t>());
}

void PINCodeChangeScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    // Each time: the change goes to the device selected now.
    ShowDeviceName();
    m_refusal.Enter(false);
    if (!m_pOldPinEdit || !m_pNewPinEdit || !m_pConfirmPinEdit)
        return;
    Enable(true);
    ResetField(m_pOldPinEdit, c_uMaxCodeDigits);
    ResetField(m_pNewPinEdit, c_uMaxCodeDigits);
    ResetField(m_pConfirmPinEdit, c_uMaxCodeDigits);
    m_pOldPinEdit->SetFocus();
    if (!m_pInformationLabel)
        return;
    {
        Toolkit::MutexLocker lock(m_mutex);
        m_strOldPin.clear();
    }
    // With no old PIN the pass reads the attempts left.
    RequestDoWork();
}

void PINCodeChangeScreen::OnTextChange(wxCommandEvent& event)
{
    if (!IsLoaded() || !m_pOldPinEdit || !m_pNewPinEdit || !m_pConfirmPinEdit) {
        event.Skip();
        return;
    }
    TString<wchar_t> oldPin, newPin, confirm;
    if (FilterField(m_pOldPinEdit, oldPin) || FilterField(m_pNewPinEdit, newPin) ||
        FilterField(m_pConfirmPinEdit, confirm))
        return;
    const bool ok = oldPin.size() >= c_uMinCodeDigits && newPin.size() >= c_uMinCodeDigits && confirm == newPin &&
                    newPin != oldPin;
    UIKit::Util::EnableWindow(this, c_nOkId, ok);
    event.Skip();
}

void PINCodeChangeScreen::BackToCaller()
{
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->DismissToScreen(m_strCallerScreen, 4);
}

void PINCodeChangeScreen::OnOK(wxCommandEvent&)
{
    SetWaitCursor();
    if (SelectedDevice() && m_pOldPinEdit && m_pNewPinEdit && m_pConfirmPinEdit) {
        {
            Toolkit::MutexLocker lock(m_mutex);
            m_strOldPin = Toolkit::UTF8::ToUTF8(FieldText(m_pOldPinEdit));
            m_strNewPin = Toolkit::UTF8::ToUTF8(FieldText(m_pNewPinEdit));
        }
        // Disabled, buttons included, while the modem takes up to its
        // command's time-out to answer; the cursor stays busy until then.
        Enable(false);
        ShowControl(m_pInformationLabel, true);
        SetText(m_pInformationLabel, Str("LB_PIN_WAIT_MODEM"));
        RequestDoWork();
        return;
    }
    BackToCaller();
    RestorePreviousCursor();
}

void PINCodeChangeScreen::OnCancel(wxCommandEvent&)
{
    SetWaitCursor();
    BackToCaller();
    RestorePreviousCursor();
}

void PINCodeChangeScreen::OnDoWork()
{
    TString<char> oldPin, newPin;
    {
        Toolkit::MutexLocker lock(m_mutex);
        oldPin = m_strOldPin;
        newPin = m_strNewPin;
    }
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (!device) {
        if (!oldPin.empty() && !newPin.empty())
            AddPendingEvent(PinCodeChangedEvent(c_eNoDevice, Devices::SimReady));
        return;
    }
    Devices::PinCodeAdapter adapter(*device);
    if (!oldPin.empty()) {
        AddPendingEvent(PinCodeChangedEvent(adapter.ChangePinCode(oldPin, newPin, Devices::SimPin), Devices::SimReady));
        return;
    }
    Devices::PinRetryCount counts = UnknownRetryCounts();
    Devices::SecurityCode state = Devices::SimReady;
    adapter.GetRetryCount(counts);
    adapter.GetStatus(state);
    if (state != Devices::SimReady)
        counts = UnknownRetryCounts();
    AddPendingEvent(PinRetryCountEvent(counts));
    if (state == Devices::SimPuk)
        AddPendingEvent(PinCodeChangedEvent(Devices::PinCodeNotDone, Devices::SimPuk));
}

void PINCodeChangeScreen::OnPinRetryCountUpdated(wxCommandEvent& event)
{
    const PinRetryCountEvent* counts = dynamic_cast<const PinRetryCountEvent*>(&event);
    if (!counts || !m_pInformationLabel)
        return;
    ShowControl(m_pInformationLabel, true);
    SetText(m_pInformationLabel, InformationText(counts->m_retryCount.m_uPin, m_refusal.IsSaid()));
}

void PINCodeChangeScreen::OnPinCodeChanged(wxCommandEvent& event)
{
    const PinCodeChangedEvent* result = dynamic_cast<const PinCodeChangedEvent*>(&event);
    if (!result)
        return;
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (device && result->m_error == Devices::PinCodeOk) {
        RestorePreviousCursor();
        BackToCaller();
        return;
    }
    if (device && result->m_securityCode == Devices::SimPuk) {
        UIKit::IStateParameterPtr parameter(new UIKit::SecurityCodeRequiredParameter(
            device->GetUid(), DeviceDisplayName(*device), Devices::SimPuk, c_uNoAttemptsCount, true));
        if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->DoEvent(L"*", L"*", c_nRequestPukEvent, parameter);
        RestorePreviousCursor();
        return;
    }
    if (IsRefusal(result->m_error))
        m_refusal.Refused();
    // Nothing tells whether a change the modem did not answer was made:
    // the user is told to try the new PIN first, and no refusal is said.
    const char* text = "LB_PIN_CHANGE_ERROR";
    if (result->m_error == Devices::PinCodeUnanswered)
        text = "LB_PIN_CHANGE_UNANSWERED";
    else if (result->m_error == Devices::PinCodeNotSent)
        text = c_szCodeNotSentText;
    static_cast<UIKit::IDelegate*>(this)->SetMessageText(Str(text));
    ShowCodeError(*this);
    RestorePreviousCursor();
}

void PINCodeChangeScreen::doFlush()
{
    BackToCodeScreen(*this);
}

} // namespace UICommonCtrls
