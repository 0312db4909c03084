/*
 * Feeds one conversation to its screen and turns message changes into row events. The list asks
 * for counts and rows through the data source methods, which take the conversation lock; the On...
 * notifications arrive with that lock held, so they read the thread directly and post an add,
 * remove or update event for the slot concerned. Replies and deletions don't touch the slots here:
 * both go to the adapter controller, and the list changes when the resulting notification comes
 * back.
 */
#include "UI/plugins/uisms/EditSMSThreadController.h"

#include "UI/plugins/uisms/BASESMSThreadListItemCtrl.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UISMS {

namespace {

const wchar_t* const c_szThreadRowTemplate = L"UISMS::SMSThreadListItemCtrl";
const wchar_t* const c_szFallbackRowTemplate = L"UISMS::SMSThreadListItemCtrl2";
const wchar_t* const c_szConversationScreen = L"UISMS::SMSThreadEditScreen";
const wchar_t* const c_szListScreen = L"UISMS::SMSListScreen";
const UIKit::Animation c_EditScreenAnimation = 1;
const UIKit::Animation c_EditReturnAnimation = 2;
const unsigned int c_uFirstRowId = 8062;
const unsigned int c_uNone = 0xFFFFFFFFu;
const Encoding::MessageClass::Class c_EditNoClass = static_cast<Encoding::MessageClass::Class>(4);

// Gives the number of the other party: the sender's if there is one, else the recipient's. The
// message's own lock covers both reads, so the test and the returned copy belong to the same
// state.
TString<wchar_t> ConversationNumber(const Messages::SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return sms->m_strSenderNumber.empty() ? sms->m_strRecipientNumber : sms->m_strSenderNumber;
}

} // namespace

EditSMSThreadController::EditSMSThreadController(SMSThreadPtr thread, SMSThreadAdapterController* adapterController)
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(c_szThreadRowTemplate), m_pThread(thread),
      m_pAdapterController(adapterController)
{
    // The base constructor has already been given the preferred row template; the second one is
    // fetched only if that left no template.
    if (!m_pRowTemplate) {
        if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>())
            m_pRowTemplate = templates->Get(c_szFallbackRowTemplate);
    }
}

EditSMSThreadController::~EditSMSThreadController()
{
    m_pDeleteController = DeleteSMSControllerPtr();
    m_pThread = SMSThreadPtr();
}

void EditSMSThreadController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::ListCtrlDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_EditReturnAnimation);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szConversationScreen, c_EditScreenAnimation, this,
                                               static_cast<UIKit::IDataSource*>(this));
}

void EditSMSThreadController::doRollback()
{
    // The return screen has to be named before the base rollback. ReleaseEditController comes last
    // because the owner may drop its reference to this object there; no member may be used after
    // that call.
    SetReturnScreenName(c_szListScreen);
    UIKit::ListCtrlDelegate::doRollback();
    if (m_pAdapterController)
        m_pAdapterController->ReleaseEditController(this);
}

bool EditSMSThreadController::shouldSortAtIndex(unsigned int& index, bool& ascending)
{
    index = 0;
    ascending = false;
    return true;
}

Toolkit::Mutex& EditSMSThreadController::ConversationLock() const
{
    // The notifications run with the owner's mutex already held and therefore never call this.
    return m_pAdapterController ? m_pAdapterController->m_threadsMutex : m_ownLock;
}

unsigned int EditSMSThreadController::getRowCount()
{
    if (!m_pThread)
        return 0;
    Toolkit::MutexLocker lock(ConversationLock());
    // This is the conversation's own message counter, not the size of the slot vector, which can
    // also contain empty slots.
    return m_pThread->m_uMessageCount;
}

bool EditSMSThreadController::isValidAt(unsigned int row) const
{
    if (!m_pThread)
        return false;
    Toolkit::MutexLocker lock(ConversationLock());
    // With slots A, empty, B, rows 0 and 2 are valid, while 1 and 3 are not.
    return row < m_pThread->m_vMessages.size() && m_pThread->m_vMessages[row];
}

// The row is passed by reference and may be moved forward to the next occupied slot. With slots A,
// empty, B, a request for row 1 shows B, sets row to 2 and gives the bubble the id 8062 + 2 =
// 8064. If only empty slots follow, row becomes c_uNone; a row past the end is left as it was.
void EditSMSThreadController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item)
{
    if (!m_pThread)
        return;
    Messages::SmsPtr sms;
    {
        Toolkit::MutexLocker lock(ConversationLock());
        const SMSThread::Slots& slots = m_pThread->m_vMessages;
        if (row >= slots.size())
            return;
        while (row < slots.size() && !slots[row])
            ++row;
        if (row >= slots.size()) {
            KX_LOG_ERROR("Requested to decorate an item, but no items exists at all");
            row = c_uNone;
            return;
        }
        // This copy of the pointer keeps the message usable after the lock is released, for the
        // read mark at the end.
        sms = slots[row];
        // Only an outgoing message carries the delivery line: a
        // conversation without one shows none.
        Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime;
        if (m_pThread->m_itNewestSent != m_pThread->m_vMessages.end() &&
            row == m_pThread->GetLastSendMessageIndex())
            deliveryTime = m_pThread->m_pAckDate;
        BASESMSThreadListItemCtrl* bubble = dynamic_cast<BASESMSThreadListItemCtrl*>(&item);
        // Leaving here also skips the read mark, so a message that no bubble displayed is not
        // marked.
        if (!bubble)
            return;
        bubble->SetSms(m_pThread->m_strDisplayName, sms, deliveryTime);
        bubble->SetId(static_cast<int>(c_uFirstRowId + row));
    }
    // The mark waits for the device: written with no lock held, once for
    // all the rows the list shows now, not once per row.
    if (m_pAdapterController && SMSThreadAdapterController::InSmsScreens())
        m_pAdapterController->DoMakeSMSReadLater(sms);
}

void EditSMSThreadController::doDeleteItemFromRowIndex(unsigned int row)
{
    std::vector<Messages::SmsPtr> list;
    {
        // The lock covers only the check and the copy of the message pointer; the question is
        // built and shown after it is released.
        Toolkit::MutexLocker lock(ConversationLock());
        if (!m_pThread || row >= m_pThread->m_vMessages.size() || !m_pThread->m_vMessages[row])
            return;
        list.push_back(m_pThread->m_vMessages[row]);
    }
    // Assigning the member lets go of any earlier question and keeps the new one alive while its
    // screen is up.
    m_pDeleteController = DeleteSMSControllerPtr(
        new DeleteSMSController(Text("LB_SMS_TITLE"), Text("LB_SMS_DELETE_ONE_MESSAGE"), list, m_pAdapterController));
    m_pDeleteController->doMakeScreenAndDisplay(nullptr);
}

bool EditSMSThreadController::SendResponse(const TString<wchar_t>& text)
{
    if (!m_pThread || !m_pAdapterController)
        return false;
    Messages::SmsPtr sms =
        Messages::Sms::Create(m_pThread->m_strNumber, text, static_cast<Messages::SmsMemory>(0), true, c_EditNoClass);
    {
        // The delivery time belongs to the previous outgoing message. Clearing it first keeps the
        // new reply's bubble from showing that old time until an acknowledgement arrives. The lock
        // ends before SendReply is called.
        Toolkit::MutexLocker lock(ConversationLock());
        m_pThread->m_pAckDate = Toolkit::smart_ptr<Toolkit::DateTime>();
    }
    m_pAdapterController->SendReply(sms, Toolkit::UTF8::ToUTF8(m_pThread->m_strNumber), text);
    return true;
}

bool EditSMSThreadController::Belongs(const Messages::SmsPtr& sms) const
{
    // Compares by phone number, so messages of other conversations are filtered out here; a null
    // message or a missing thread counts as not belonging.
    return sms && m_pThread && m_pThread->HasEqualPhoneNumber(ConversationNumber(sms));
}

void EditSMSThreadController::PostRow(wxEventType type, unsigned int index)
{
    UIKit::DataAdapterDataEvent event(type, index);
    DispatchEvent(event);
}

void EditSMSThreadController::OnDataCreated(Messages::SmsPtr sms)
{
    if (!Belongs(sms))
        return;
    // The message must already sit in its slot when the creation is reported, since the event
    // carries the slot index; without an index no event is posted.
    const unsigned int index = m_pThread->GetMessageIndex(sms);
    if (index != SMSThread::c_uNoIndex)
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_ADD, index);
}

void EditSMSThreadController::OnDataRemoved(Messages::SmsPtr sms)
{
    if (!Belongs(sms))
        return;
    // The index is looked up now, so the removal has to be reported while the conversation can
    // still find the message.
    const unsigned int index = m_pThread->GetMessageIndex(sms);
    if (index != SMSThread::c_uNoIndex)
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_REMOVE, index);
}

void EditSMSThreadController::OnDataUpdated(Messages::SmsPtr before, Messages::SmsPtr after)
{
    if (!after || !Belongs(before))
        return;
    // The old version decides whether the change concerns this conversation, the new one gives the
    // row: the slot must hold the new version by now.
    const unsigned int index = m_pThread->GetMessageIndex(after);
    if (index != SMSThread::c_uNoIndex)
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, index);
}

void EditSMSThreadController::OnSmsAckReceived(Messages::SmsAckPtr ack)
{
    if (!ack || !m_pThread || !m_pThread->HasEqualPhoneNumber(ack->m_strNumber))
        return;
    // The time is stored on the conversation, not on a message, and decorateItemAtRowIndex shows
    // it only on the newest sent row. It is kept even if there is no sent message; only the row
    // event needs one.
    m_pThread->m_pAckDate = ack->m_pDischargeTime;
    if (m_pThread->m_itNewestSent != m_pThread->m_vMessages.end())
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, m_pThread->GetLastSendMessageIndex());
}

} // namespace UISMS
