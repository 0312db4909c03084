#include "UI/plugins/uisms/SMSAddScreen.h"

#include "UI/plugins/uisms/AddNewSMSController.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "device/Operator.h"
#include "toolkit/core/Instance.h"

#include <string>

namespace UISMS {

wxBEGIN_EVENT_TABLE(SMSAddScreen, UIKit::ScreenCtrl)
    EVT_BUTTON(UIKit::ScreenCtrl::c_nOkId, SMSAddScreen::OnOK)
    EVT_COMMAND(wxID_ANY, UIKit::PanelCtrl::EVT_KEYPRESSED_ENTER, SMSAddScreen::OnOK)
    EVT_BUTTON(UIKit::ScreenCtrl::c_nAddId, SMSAddScreen::OnAddContact)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_TEXT_UPDATED, SMSAddScreen::OnTextChange)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_INFO, SMSAddScreen::OnDeviceEvent)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_FOUND, SMSAddScreen::OnDeviceEvent)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_UPDATED, SMSAddScreen::OnDeviceEvent)
    EVT_TIMER(wxID_ANY, SMSAddScreen::OnWaitNotice)
wxEND_EVENT_TABLE()

namespace {

const char* const c_szDraftKey = AddNewSMSController::c_szDraftKey;
const wchar_t* const c_szMainPanel = L"MainPanel";
const wchar_t* const c_szProgressPanel = L"ProgressPanel";
const wchar_t* const c_szProgressLabel = L"ProgressLabel";

TString<wchar_t> TrimmedText(const UIKit::EditTextCtrl* field)
{
    TString<wchar_t> text = field->GetControlLabel();
    text.Trim(L"\r\n");
    return text;
}

bool IsSeparator(wchar_t c)
{
    return c == L'\r' || c == L'\n' || c == L';' || c == L',';
}

void StoreDraft(SMSThreadAdapterController* drafts, TString<wchar_t> number, TString<wchar_t> message)
{
    if (!drafts)
        return;
    TString<char> key(c_szDraftKey);
    drafts->SetUICacheSMS(key, number, message);
}

} // namespace

TString<wchar_t> CountText(const TString<wchar_t>& text, unsigned int parts)
{
    if (text.empty())
        return TString<wchar_t>();
    const size_t length = text.size();
    std::wstring out = std::to_wstring(length) + L" ";
    out += Text(length == 1 ? "LB_SMS_EDIT_CHAR" : "LB_SMS_EDIT_CHARS");
    out += L" (" + std::to_wstring(parts) + L" ";
    out += Text(parts == 1 ? "LB_SMS_EDIT_SMS" : "LB_SMS_EDIT_SMSS");
    out += L")";
    return TString<wchar_t>(out);
}

bool SelectedDeviceCanSend()
{
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    Devices::DevicePtr device = devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
    if (!device)
        return false;
    Toolkit::MutexLocker lock(device->GetInformationLock());
    const Devices::NetworkMode mode = device->GetNetworkMode();
    if (mode != Devices::NetworkModeNone && mode != Devices::NetworkModeFull && mode != Devices::NetworkModeLimited)
        return false;
    if (device->GetNetworkType() == Devices::NetworkTypeNoService)
        return false;
    Devices::OperatorPtr current = device->GetOperator();
    return current && !current->GetLongName().empty();
}

SMSAddScreen::SMSAddScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pRecipients(nullptr), m_pMessage(nullptr),
      m_pInformation(nullptr), m_bPickPending(false), m_bDeviceReady(true), m_bFormEnded(false), m_WaitNotice(this)
{
    if (Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>())
        devices->AddListener(this);
}

SMSAddScreen::~SMSAddScreen()
{
    m_WaitNotice.Stop();
    if (Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>())
        devices->RemoveListener(this);
    m_pPicker = PickContactControllerPtr();
}

AddNewSMSController* SMSAddScreen::Composition() const
{
    return dynamic_cast<AddNewSMSController*>(GetDelegate());
}

SMSThreadAdapterController* SMSAddScreen::Drafts() const
{
    AddNewSMSController* composition = Composition();
    return composition ? composition->GetOwner() : nullptr;
}

bool SMSAddScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pRecipients = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"Recipients", true);
    m_pMessage = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"Message", true);
    m_pInformation = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Information", true);
    // Both fields may open with a kept draft, which the first key must not
    // replace.
    for (UIKit::EditTextCtrl* field : {m_pRecipients, m_pMessage})
        if (field)
            field->SetSelectAllOnFocus(false);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    m_pEncoder = Toolkit::smart_ptr<Encoding::PduEncoder, Toolkit::smart_ptr_policy>(
        new Encoding::PduEncoder(Encoding::MessageTypeIndicator::SmsSubmit));
    return loaded;
}

void SMSAddScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    m_bFormEnded = false;
    m_WaitNotice.Stop();
    UIKit::Util::ShowWindow(this, c_szMainPanel, true, false);
    UIKit::Util::ShowWindow(this, c_szProgressPanel, false, true);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, true);
    TString<wchar_t> recipients;
    FormatRecipients(recipients);
    TString<wchar_t> message;
    AddNewSMSController* composition = Composition();
    if (composition)
        message = composition->GetMessage();
    if (recipients.empty() && message.empty() && composition && composition->GetOwner()) {
        TString<char> key(c_szDraftKey);
        composition->GetOwner()->GetUICacheSMS(key, recipients, message);
    }
    if (m_pRecipients)
        m_pRecipients->SetControlLabel(recipients);
    if (m_pMessage)
        m_pMessage->SetControlLabel(message);
    if (!message.empty() && m_pRecipients)
        m_pRecipients->SetFocus();
    else if (m_pMessage)
        m_pMessage->SetFocus();
    CheckDevice();
    wxCommandEvent recount(wxEVT_COMMAND_TEXT_UPDATED, 0);
    AddPendingEvent(recount);
}

void SMSAddScreen::SetDelegate(UIKit::IDelegate* delegate)
{
    if ((delegate ? delegate : static_cast<UIKit::IDelegate*>(this)) != GetDelegate())
        m_bFormEnded = false;
    UIKit::ScreenCtrl::SetDelegate(delegate);
}

std::vector<TString<wchar_t>> SMSAddScreen::SplitRecipients(const TString<wchar_t>& text)
{
    std::vector<TString<wchar_t>> tokens;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && IsSeparator(text[position]))
            ++position;
        if (position >= text.size())
            break;
        size_t end = position;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        tokens.push_back(TString<wchar_t>(text.substr(position, end - position)));
        position = end;
    }
    return tokens;
}

bool SMSAddScreen::RecipientExists(const TString<wchar_t>& number, const std::vector<TString<wchar_t>>& list)
{
    for (const TString<wchar_t>& entry : list)
        if (entry == number)
            return true;
    return false;
}

void SMSAddScreen::MergeRecipients(std::vector<TString<wchar_t>>& list)
{
    if (m_bPickPending) {
        if (m_pRecipients) {
            for (const TString<wchar_t>& token : SplitRecipients(m_pRecipients->GetControlLabel())) {
                // Blanks between separators name nobody.
                TString<wchar_t> bare(token);
                if (!bare.Trim().empty() && !RecipientExists(token, list))
                    list.push_back(token);
            }
        }
        m_bPickPending = false;
    }
    if (AddNewSMSController* composition = Composition()) {
        for (const AddNewSMSController::Recipient& recipient : composition->GetRecipients())
            if (!RecipientExists(recipient.second, list))
                list.push_back(recipient.second);
        composition->ClearRecipients();
    }
}

void SMSAddScreen::FormatRecipients(TString<wchar_t>& out)
{
    std::vector<TString<wchar_t>> list;
    MergeRecipients(list);
    out.clear();
    for (const TString<wchar_t>& entry : list)
        out += entry + L",";
    out.Trim(L",");
}

unsigned int SMSAddScreen::PartsOf(const TString<wchar_t>& text)
{
    return text.empty() || !m_pEncoder ? 0 : m_pEncoder->GetPduCount(text);
}

void SMSAddScreen::OnTextChange(wxCommandEvent&)
{
    if (!IsLoaded() || !m_pRecipients || !m_pMessage || !m_pInformation)
        return;
    const TString<wchar_t> message = TrimmedText(m_pMessage);
    const TString<wchar_t> recipients = TrimmedText(m_pRecipients);
    UpdateButton();
    m_pInformation->SetControlLabel(CountText(message, PartsOf(message)));
    // The write waits for the disk: not on the keystroke's path.
    if (Composition() && !m_bFormEnded) {
        if (SMSThreadAdapterController* drafts = Drafts())
            drafts->SetUICacheSMSLater(TString<char>(c_szDraftKey), recipients, message);
    }
}

void SMSAddScreen::UpdateButton()
{
    if (!m_pMessage || !m_pRecipients)
        return;
    const TString<wchar_t> message = TrimmedText(m_pMessage);
    const bool complete = !message.empty() && !TrimmedText(m_pRecipients).empty();
    // A text of more parts than can be numbered would arrive broken.
    UIKit::Util::EnableWindow(this, c_nOkId, m_bDeviceReady && complete && PartsOf(message) <= c_uMaxParts);
}

void SMSAddScreen::CheckDevice()
{
    m_bDeviceReady = SelectedDeviceCanSend();
}

void SMSAddScreen::OnDeviceEvent(wxCommandEvent&)
{
    CheckDevice();
    UpdateButton();
}

void SMSAddScreen::OnOK(wxCommandEvent& event)
{
    AddNewSMSController* composition = Composition();
    if (!composition || !m_pRecipients || !m_pMessage || !m_pInformation) {
        UIKit::ScreenCtrl::OnOK(event);
        return;
    }
    const TString<wchar_t> message = TrimmedText(m_pMessage);
    const TString<wchar_t> recipients = TrimmedText(m_pRecipients);
    if (message.empty() || recipients.empty() || !m_bDeviceReady || PartsOf(message) > c_uMaxParts)
        return;
    m_bPickPending = true;
    std::vector<TString<wchar_t>> list;
    MergeRecipients(list);
    // Separators only: nobody to send to, the form stays as typed.
    if (list.empty())
        return;
    for (const TString<wchar_t>& entry : list)
        composition->AddRecipient(entry, entry);
    composition->SetMessage(message);
    UIKit::Util::ShowWindow(this, c_szMainPanel, false, false);
    UIKit::Util::SetWindowLabel(this, TString<wchar_t>(c_szProgressLabel), Text("LB_SMS_SENDING"));
    UIKit::Util::ShowWindow(this, c_szProgressPanel, true, true);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, false);
    m_WaitNotice.StartOnce(c_nModemWaitNoticeMs);
    // The draft stays until the send succeeded (the composition clears
    // it): a failed send, or the program's end meanwhile, loses nothing.
    m_bFormEnded = true;
    UIKit::ScreenCtrl::OnOK(event);
}

void SMSAddScreen::OnWaitNotice(wxTimerEvent&)
{
    wxWindow* progress = UIKit::Util::FindControl<wxWindow>(this, c_szProgressPanel, true);
    if (progress && progress->IsShown())
        UIKit::Util::SetWindowLabel(this, TString<wchar_t>(c_szProgressLabel), Text("LB_SMS_WAITING_MODEM"));
}

void SMSAddScreen::OnCancel(wxCommandEvent& event)
{
    if (AddNewSMSController* composition = Composition()) {
        m_bFormEnded = true;
        StoreDraft(composition->GetOwner(), TString<wchar_t>(), TString<wchar_t>());
    }
    UIKit::ScreenCtrl::OnCancel(event);
}

void SMSAddScreen::OnAddContact(wxCommandEvent&)
{
    AddNewSMSController* composition = Composition();
    if (!composition)
        return;
    // The picker holds the composition as its owner does: one replaced
    // while the picker shows stays until the picker goes.
    SMSThreadAdapterController* owner = composition->GetOwner();
    AddNewSMSControllerPtr held = owner ? owner->GetAddController() : AddNewSMSControllerPtr();
    if (held.get() != composition)
        return;
    if (m_pMessage)
        composition->SetMessage(m_pMessage->GetControlLabel());
    m_pPicker = PickContactControllerPtr(new PickContactController(held));
    m_bPickPending = true;
    m_pPicker->Synchronize();
    m_pPicker->doMakeScreenAndDisplay(nullptr);
}

void SMSAddScreen::OnSetFocus(wxFocusEvent& event)
{
    if (m_pMessage)
        m_pMessage->SetFocus();
    event.Skip();
}

} // namespace UISMS
