/*
 * Runs the reply side of an open SMS conversation, from restoring a draft to clearing the box once
 * the reply has gone. ScreenSlideEnter takes the thread from the delegate, keeps its number as the
 * draft key and fills the box; OnSend stores the draft and hands the text to the conversation
 * controller, and OnReplyEnded later unlocks the box. Sending state, device state and text
 * together decide the button and the information line. LoadDescriptor has to run first, since it
 * finds the controls and makes the encoder that counts parts.
 */
#include "UI/plugins/uisms/SMSEditScreen.h"

#include "UI/plugins/uisms/EditSMSThreadController.h"
#include "UI/plugins/uisms/SMSAddScreen.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UISMS {

wxBEGIN_EVENT_TABLE(SMSEditScreen, UIKit::ScreenCtrl)
    EVT_BUTTON(SMSEditScreen::c_nSendId, SMSEditScreen::OnSend)
    EVT_COMMAND(wxID_ANY, UIKit::PanelCtrl::EVT_KEYPRESSED_ENTER, SMSEditScreen::OnSend)
    EVT_COMMAND(wxID_ANY, wxEVT_COMMAND_TEXT_UPDATED, SMSEditScreen::OnTextChange)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_INFO, SMSEditScreen::OnDeviceEvent)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_FOUND, SMSEditScreen::OnDeviceEvent)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_UPDATED, SMSEditScreen::OnDeviceEvent)
    EVT_TIMER(wxID_ANY, SMSEditScreen::OnWaitNotice)
wxEND_EVENT_TABLE()

namespace {

// Sending, counting, the button and the stored draft all read the box through here, so a box
// holding only line breaks is empty for each of them.
TString<wchar_t> TrimmedFieldText(const UIKit::EditTextCtrl* field)
{
    TString<wchar_t> text = field->GetControlLabel();
    text.Trim(L"\r\n");
    return text;
}

UIKit::ProgressBarCtrl* ProgressBar(wxWindow* screen)
{
    return UIKit::Util::FindControl<UIKit::ProgressBarCtrl>(screen, L"ProgressCtrl", true);
}

} // namespace

SMSEditScreen::SMSEditScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pResponse(nullptr), m_pInformation(nullptr), m_bDeviceReady(true),
      m_bReplySending(false), m_bWaitingModem(false), m_WaitNotice(this)
{
    if (Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>())
        devices->AddListener(this);
}

SMSEditScreen::~SMSEditScreen()
{
    m_WaitNotice.Stop();
    if (Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>())
        devices->RemoveListener(this);
}

EditSMSThreadController* SMSEditScreen::Conversation() const
{
    return dynamic_cast<EditSMSThreadController*>(GetDelegate());
}

// Gives 0 for an empty text and also before LoadDescriptor has made the encoder. As 0 passes the
// part limit, an empty text needs a test of its own.
unsigned int SMSEditScreen::PartsOf(const TString<wchar_t>& text)
{
    return text.empty() || !m_pEncoder ? 0 : m_pEncoder->GetPduCount(text);
}

bool SMSEditScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pResponse = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"Response", true);
    m_pInformation = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Information", true);
    m_pEncoder = Toolkit::smart_ptr<Encoding::PduEncoder, Toolkit::smart_ptr_policy>(
        new Encoding::PduEncoder(Encoding::MessageTypeIndicator::SmsSubmit));
    if (m_pResponse) {
        m_pResponse->SetControlLabel(TString<wchar_t>());
        // The reply may open with a kept draft, which the first key must
        // not replace.
        m_pResponse->SetSelectAllOnFocus(false);
    }
    return loaded;
}

void SMSEditScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    EditSMSThreadController* conversation = Conversation();
    // SetReplySending sets the button from the old device state here, so the posted recount sets
    // it again after CheckDevice, once the current event is done.
    if (!conversation) {
        SetReplySending(false);
        CheckDevice();
        wxCommandEvent recount(wxEVT_COMMAND_TEXT_UPDATED, 0);
        AddPendingEvent(recount);
        return;
    }
    SMSThreadPtr thread = conversation->GetThread();
    if (!thread)
        return;
    Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>();
    // The title names the sender with the rows' second look only; asked
    // quietly, as most packs declare none.
    if (templates && templates->GetTemplates().count(L"UISMS::SMSThreadListItemCtrl2"))
        UIKit::Util::SetWindowLabel(this, L"TitleLabel", Text("LB_SMS_EDIT_SMS_FROM") + thread->m_strDisplayName);
    m_strCacheKey = Toolkit::UTF8::ToUTF8(thread->m_strNumber);
    // The device state must be fresh before SetReplySending below, which sets the button from it.
    CheckDevice();
    TString<wchar_t> number, message;
    SMSThreadAdapterController* drafts = conversation->GetAdapterController();
    if (drafts)
        drafts->GetUICacheSMS(m_strCacheKey, number, message);
    // Back while its reply is on its way: the draft is that reply.
    SetReplySending(drafts && drafts->ReplyPending(m_strCacheKey));
    if (m_pResponse)
        m_pResponse->SetControlLabel(message);
}

void SMSEditScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    // No conversation shown yet: no draft to keep.
    if (!m_pResponse || m_strCacheKey.empty())
        return;
    TString<wchar_t> text = TrimmedFieldText(m_pResponse);
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    // The drafts are reached through the selected device, not the delegate, so keeping the text
    // doesn't depend on the delegate still being the conversation.
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    Devices::DevicePtr device = devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
    if (!device || !main)
        return;
    if (SMSThreadAdapterControllerPtr drafts = main->GetController(device).DynamicCast<SMSThreadAdapterController>()) {
        // The number stays empty, as the key names the conversation. An empty text is stored too.
        TString<wchar_t> number;
        drafts->SetUICacheSMS(m_strCacheKey, number, text);
    }
}

void SMSEditScreen::OnSend(wxCommandEvent&)
{
    // Enter gets here without the button, so the conditions that disable the button are tested
    // again; this also stops a second send while the first is on its way.
    EditSMSThreadController* conversation = Conversation();
    if (!conversation || !m_pResponse || !m_bDeviceReady || m_bReplySending)
        return;
    TString<wchar_t> text = TrimmedFieldText(m_pResponse);
    // A text of more parts than can be numbered would arrive broken.
    if (PartsOf(text) > SMSAddScreen::c_uMaxParts)
        return;
    SMSThreadAdapterController* drafts = conversation->GetAdapterController();
    SMSThreadPtr thread = conversation->GetThread();
    // The reply is the draft until it is sent: a failed send, or the
    // program's end meanwhile, loses nothing.
    if (drafts && thread) {
        TString<char> key = Toolkit::UTF8::ToUTF8(thread->m_strNumber);
        TString<wchar_t> number;
        drafts->SetUICacheSMS(key, number, text);
    }
    // The box is locked only if SendResponse returns true; otherwise the text stays there and can
    // be edited.
    if (!text.empty() && conversation->SendResponse(text))
        SetReplySending(true);
}

void SMSEditScreen::OnReplyEnded(const TString<char>& key, bool sent)
{
    // The screen serves one conversation after another, so a reply may end while a different one
    // is shown; its result must not clear or unlock this box.
    if (key != m_strCacheKey || !Conversation())
        return;
    // Unlocks the box first, as a disabled control can't take the focus given further down.
    SetReplySending(false);
    if (!m_pResponse)
        return;
    if (sent)
        m_pResponse->SetControlLabel(TString<wchar_t>());
    if (IsShownOnScreen())
        m_pResponse->SetFocus();
}

// The one place that switches the sending state, so that flag, timer, box, button and information
// line change together. Each call starts the wait afresh: coming back to a conversation with a
// pending reply shows the plain sending text until the timer has run once more.
void SMSEditScreen::SetReplySending(bool sending)
{
    m_bReplySending = sending;
    m_bWaitingModem = false;
    if (sending)
        m_WaitNotice.StartOnce(c_nModemWaitNoticeMs);
    else
        m_WaitNotice.Stop();
    if (m_pResponse)
        m_pResponse->Enable(!sending);
    UpdateButton();
    ShowCount();
}

void SMSEditScreen::ShowCount()
{
    if (!m_pResponse || !m_pInformation)
        return;
    const TString<wchar_t> text = TrimmedFieldText(m_pResponse);
    if (m_bReplySending)
        m_pInformation->SetControlLabel(Text(m_bWaitingModem ? "LB_SMS_WAITING_MODEM" : "LB_SMS_SENDING"));
    else
        m_pInformation->SetControlLabel(CountText(text, PartsOf(text)));
}

void SMSEditScreen::OnWaitNotice(wxTimerEvent&)
{
    // Covers a timer event that is handled after the reply has ended.
    if (!m_bReplySending)
        return;
    m_bWaitingModem = true;
    ShowCount();
}

void SMSEditScreen::OnTextChange(wxCommandEvent&)
{
    if (!m_pResponse)
        return;
    UpdateButton();
    ShowCount();
}

void SMSEditScreen::UpdateButton()
{
    if (!m_pResponse)
        return;
    const TString<wchar_t> text = TrimmedFieldText(m_pResponse);
    // Exactly c_uMaxParts parts can still be sent, one more can't, the same limit as in OnSend.
    // The empty test is separate because an empty text counts as 0 parts.
    UIKit::Util::EnableWindow(this, c_nSendId,
                              m_bDeviceReady && !m_bReplySending && !text.empty() &&
                                  PartsOf(text) <= SMSAddScreen::c_uMaxParts);
}

void SMSEditScreen::CheckDevice()
{
    m_bDeviceReady = SelectedDeviceCanSend();
}

void SMSEditScreen::OnDeviceEvent(wxCommandEvent&)
{
    CheckDevice();
    UpdateButton();
}

void SMSEditScreen::OnSetFocus(wxFocusEvent& event)
{
    if (m_pResponse)
        m_pResponse->SetFocus();
    event.Skip();
}

// The three progress handlers step the bar's middle value through 1, 2 and 3, with the progress
// panel replacing the reply panel from begin to end.
void SMSEditScreen::OnProgressBegin(wxCommandEvent&)
{
    UIKit::Util::ShowWindow(this, L"ResponsePanel", false, false);
    UIKit::Util::ShowWindow(this, L"ProgressPanel", true, false);
    if (UIKit::ProgressBarCtrl* bar = ProgressBar(this))
        bar->SetValues(0, 1, 3);
}

void SMSEditScreen::OnProgress(wxCommandEvent&)
{
    if (UIKit::ProgressBarCtrl* bar = ProgressBar(this))
        bar->SetValues(0, 2, 3);
}

void SMSEditScreen::OnProgressEnd(wxCommandEvent&)
{
    if (UIKit::ProgressBarCtrl* bar = ProgressBar(this))
        bar->SetValues(0, 3, 3);
    UIKit::Util::ShowWindow(this, L"ProgressPanel", false, false);
    UIKit::Util::ShowWindow(this, L"ResponsePanel", true, false);
}

} // namespace UISMS
