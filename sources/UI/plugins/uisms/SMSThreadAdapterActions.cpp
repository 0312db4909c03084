// The conversation list controller's message actions: read marks,
// delivery reports, the arrival announcement, the memory check and the
// queued sends.
#include "UI/plugins/uisms/SMSThreadAdapterController.h"

#include "UI/plugins/uisms/PopupOnArrivalDelegate.h"
#include "UI/plugins/uisms/SMSEditScreen.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "sms/SMSCaps.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <wx/app.h>

#include <algorithm>
#include <set>

namespace UISMS {

namespace {

const wchar_t* const c_szArrivalPanel = L"UISMS::PopupOnArrivalPanel";

// Read marks stored per write by the writer.
const unsigned int c_uMarksPerWrite = 20;

// Sets a received unread message read; false when it was not unread.
bool MarkRead(const Messages::SmsPtr& sms)
{
    // Test and change happen under one lock, so of two threads marking the same message only one
    // gets true and goes on to write it.
    Toolkit::MutexLocker lock(*sms);
    if (sms->m_eStatus != 0)
        return false;
    sms->m_eStatus = static_cast<Messages::PduStatus>(1);
    return true;
}

} // namespace

// Expects the messages to be marked in memory already. The recount follows the write even when the
// adapter could not be initialised, because the counts come from the messages in memory and not
// from the store.
void SMSThreadAdapterController::WriteReadMarks(const Data::IDataAdapter<Messages::Sms>::UpdatePairs& pairs,
                                                unsigned int slot)
{
    // The write waits for the device: no conversation lock meanwhile, so
    // the adapter's own reports are never held up by the GUI thread.
    if (m_pAdapter) {
        Data::IDataAdapter<Messages::Sms>& adapter = *m_pAdapter;
        if (adapter.CheckInit() == Data::DataOk)
            adapter.DoUpdate(pairs);
    }
    Toolkit::MutexLocker lock(m_threadsMutex);
    // The list was unlocked during the write, so the slot is checked again before it is used.
    if (slot < m_threads.size() && m_threads[slot]) {
        m_threads[slot]->UpdateStatus();
        PostSlotUpdated(slot);
    }
}

void SMSThreadAdapterController::DoMakeSMSRead(Messages::SmsPtr sms)
{
    if (!sms)
        return;
    unsigned int slot;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        // A message whose conversation is not in the list is left unread, as there would be no row
        // to update.
        slot = LookupThread(KeyOf(sms));
        if (slot == c_uNoSlot || !MarkRead(sms))
            return;
    }
    // Both halves of the pair are the same object, which already carries its new status.
    WriteReadMarks(Data::IDataAdapter<Messages::Sms>::UpdatePairs{std::make_pair(sms, sms)}, slot);
}

// Works the other way round from WriteReadMarks: the counts and rows are updated first and the
// store afterwards, so the screens need not wait for a long series of writes.
void SMSThreadAdapterController::WriteQueuedReadMarks(const std::vector<Messages::SmsPtr>& queued)
{
    Data::IDataAdapter<Messages::Sms>::UpdatePairs pairs;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        // A set, so that a conversation is recounted and reported once: messages in slots 2, 2 and
        // 7 give two updates.
        std::set<unsigned int> slots;
        for (const Messages::SmsPtr& sms : queued) {
            const unsigned int slot = LookupThread(KeyOf(sms));
            if (slot == c_uNoSlot || !MarkRead(sms))
                continue;
            pairs.push_back(std::make_pair(sms, sms));
            slots.insert(slot);
        }
        // The slots need no second check, because the lock has been held since LookupThread
        // returned them.
        for (unsigned int slot : slots) {
            m_threads[slot]->UpdateStatus();
            PostSlotUpdated(slot);
        }
    }
    if (pairs.empty() || !m_pAdapter)
        return;
    Data::IDataAdapter<Messages::Sms>& adapter = *m_pAdapter;
    if (adapter.CheckInit() != Data::DataOk)
        return;
    // A write holds the file the GUI thread reads drafts from: in slices,
    // each after the GUI's turn, it never waits for a whole long list.
    auto from = pairs.begin();
    // Each turn takes up to c_uMarksPerWrite pairs and continues where the last one ended: 45
    // pairs are written as 20, 20 and 5, with a wait before the second and the third.
    while (from != pairs.end()) {
        auto to = from;
        for (unsigned int n = 0; n < c_uMarksPerWrite && to != pairs.end(); ++n)
            ++to;
        if (from != pairs.begin())
            WaitForGuiTurn();
        adapter.DoUpdate(Data::IDataAdapter<Messages::Sms>::UpdatePairs(from, to));
        from = to;
    }
}

void SMSThreadAdapterController::DoMakeThreadRead(unsigned int row)
{
    Data::IDataAdapter<Messages::Sms>::UpdatePairs pairs;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        // The stored count spares the walk through a conversation already read. It is only as
        // fresh as the last UpdateStatus.
        if (row >= m_threads.size() || !m_threads[row] || m_threads[row]->m_uUnreadCount == 0)
            return;
        for (const Messages::SmsPtr& sms : m_threads[row]->m_vMessages) {
            if (sms && MarkRead(sms))
                pairs.push_back(std::make_pair(sms, sms));
        }
    }
    // Possible despite a count above zero: a message's status can change under its own lock after
    // the last recount.
    if (pairs.empty())
        return;
    WriteReadMarks(pairs, row);
}

// Finds the row by the identity of the object, not by its number, and leaves the work to the other
// overload. A conversation no longer in the list is ignored.
void SMSThreadAdapterController::DoMakeThreadRead(SMSThreadPtr thread)
{
    if (!thread)
        return;
    unsigned int slot = c_uNoSlot;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        for (size_t i = 0; i < m_threads.size(); ++i) {
            if (m_threads[i].get() == thread.get()) {
                slot = static_cast<unsigned int>(i);
                break;
            }
        }
    }
    if (slot != c_uNoSlot)
        DoMakeThreadRead(slot);
}

void SMSThreadAdapterController::OnSmsAckReceived(Messages::SmsAckPtr ack)
{
    if (!ack)
        return;
    Toolkit::MutexLocker lock(m_threadsMutex);
    // A report for a number without a conversation is dropped.
    const unsigned int slot = LookupThread(ack->m_strNumber);
    if (slot == c_uNoSlot)
        return;
    m_threads[slot]->m_pAckDate = ack->m_pDischargeTime;
    // The open conversation's controller is told whichever listed conversation the report belongs
    // to; no comparison is made here.
    if (m_pEditController)
        m_pEditController->OnSmsAckReceived(ack);
    PostSlotUpdated(slot);
}

// Announces a message only if it is unread and was not queued for sending by this controller.
void SMSThreadAdapterController::PopupOnMessageReceived(Messages::SmsPtr sms)
{
    if (!sms)
        return;
    {
        Toolkit::MutexLocker lock(*sms);
        if (sms->m_eStatus != 0)
            return;
    }
    Toolkit::MutexLocker sent(m_sentMutex);
    for (auto it = m_sentMessages.begin(); it != m_sentMessages.end(); ++it) {
        // The same object as one waiting in m_sentMessages is our own message coming back. Its
        // entry has served its purpose and goes, and no announcement follows.
        if (it->get() == sms.get()) {
            m_sentMessages.erase(it);
            return;
        }
    }
    // Attention is asked for even while an SMS screen is showing; only the popup is left out then.
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->RequestUserAttention();
    if (InSmsScreens())
        return;
    // For a sender found in m_strAdministrativeMSISDN the popup is requested without automatic
    // closing.
    const bool autoClose = !m_strAdministrativeMSISDN.Contains(sms->m_strSenderNumber);
    Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> delegate(new PopupOnArrivalDelegate(sms));
    if (Toolkit::smart_ptr<UIKit::NotifPopupManager> popups = Toolkit::Instance<UIKit::NotifPopupManager>())
        popups->AddWindowWithDescriptor(c_szArrivalPanel, delegate, autoClose, TString<wchar_t>::Empty());
}

// True means that the memories are full, whether or not a warning was shown by this call. The
// warning comes once for each time they fill up, unless force asks for it again.
bool SMSThreadAdapterController::CheckMemorySpace(bool force)
{
    if (!m_pAdapter)
        return false;
    Messages::SmsAdapterPtr inner = m_pAdapter->GetAdapter();
    if (!inner)
        return false;
    Messages::SMSCapsPtr caps = inner->GetCaps();
    Toolkit::MutexLocker lock(m_memoryLock);
    if (!caps) {
        // Nothing known of the memories: nothing to warn about.
        m_bMemoryFullNotified = false;
        return false;
    }
    unsigned long long usedSim = 0, maxSim = 0, usedDevice = 0, maxDevice = 0;
    caps->GetMemoryCount(static_cast<Messages::SmsMemory>(1), usedSim, maxSim);
    caps->GetMemoryCount(static_cast<Messages::SmsMemory>(2), usedDevice, maxDevice);
    // The two memories are judged together: 30 of 30 in one and 10 of 100 in the other make 40 of
    // 130, which is not full.
    const unsigned long long used = usedSim + usedDevice;
    const unsigned long long maximum = maxSim + maxDevice;
    // A maximum of 0 has to be excluded, since 0 used of 0 would otherwise pass for full. Clearing
    // the flag here lets the next filling warn again.
    if (used < maximum || maximum == 0) {
        m_bMemoryFullNotified = false;
        return false;
    }
    if (!m_bMemoryFullNotified || force) {
        m_bMemoryFullNotified = true;
        // Called on the device's thread too, while the error screen may
        // still show the previous warning: that one goes on the GUI thread.
        SMSErrorDelegatePtr shown(new SMSErrorDelegate(Data::DataMemoryFull));
        SMSErrorDelegatePtr previous = m_pErrorDelegate;
        m_pErrorDelegate = shown;
        if (previous)
            LetGo(previous, previous.get(), nullptr);
        shown->doMakeScreenAndDisplay(nullptr);
    }
    return true;
}

bool SMSThreadAdapterController::IsMemoryFullNotified()
{
    Toolkit::MutexLocker lock(m_memoryLock);
    return m_bMemoryFullNotified;
}

// The messages are listed before their export is queued, and the lock covers both steps. Otherwise
// the export could report back before PopupOnMessageReceived and OnOperationDone had an entry to
// find.
void SMSThreadAdapterController::AddMessagesToSend(const std::vector<Messages::SmsPtr>& messages)
{
    Toolkit::MutexLocker lock(m_sentMutex);
    m_sentMessages.insert(m_sentMessages.end(), messages.begin(), messages.end());
    PushOperation(OpExport, messages);
}

void SMSThreadAdapterController::SendReply(Messages::SmsPtr sms, const TString<char>& key,
                                           const TString<wchar_t>& text)
{
    if (!sms)
        return;
    // The reply has to be recorded before its export can end, or EndReplies would miss it.
    // AddMessagesToSend locks m_sentMutex again on the same thread, so this relies on the mutex
    // being recursive.
    Toolkit::MutexLocker lock(m_sentMutex);
    m_replies.push_back(PendingReply{sms, key, text, false, false});
    AddMessagesToSend(std::vector<Messages::SmsPtr>{sms});
}

// True from SendReply until EndReplies takes the entry out, whatever the outcome of the send.
bool SMSThreadAdapterController::ReplyPending(const TString<char>& key)
{
    Toolkit::MutexLocker lock(m_sentMutex);
    for (const PendingReply& reply : m_replies)
        if (reply.key == key)
            return true;
    return false;
}

// Only notes the result. The entry stays until the whole export ends, and one without this note is
// then treated as failed.
void SMSThreadAdapterController::NoteReplySent(const ItemPtr& item)
{
    Toolkit::MutexLocker lock(m_sentMutex);
    for (PendingReply& reply : m_replies)
        if (reply.sms.get() == item.get())
            reply.sent = true;
}

void SMSThreadAdapterController::NoteReplyUnconfirmed(const ItemPtr& item)
{
    Toolkit::MutexLocker lock(m_sentMutex);
    // Matters only for a reply not marked as sent: ReplyEnded looks at it just to choose the error
    // text.
    for (PendingReply& reply : m_replies)
        if (reply.sms.get() == item.get())
            reply.unconfirmed = true;
}

void SMSThreadAdapterController::EndReplies(const Items& items)
{
    // The finished replies are moved out under the lock and handled after it is released, so the
    // GUI work does not run with m_sentMutex held.
    std::vector<PendingReply> ended;
    {
        Toolkit::MutexLocker lock(m_sentMutex);
        for (auto it = m_replies.begin(); it != m_replies.end();) {
            const bool mine = std::any_of(items.begin(), items.end(),
                                          [&](const Messages::SmsPtr& sms) { return sms.get() == it->sms.get(); });
            if (!mine) {
                ++it;
                continue;
            }
            ended.push_back(*it);
            // Erasing gives the iterator to the next entry, which is why the loop header does not
            // advance it.
            it = m_replies.erase(it);
        }
    }
    // Each call gets its own copy of the reply, because this list is gone by the time the GUI
    // thread runs it.
    for (const PendingReply& reply : ended)
        m_GuiHop.CallAfter([this, reply] {
            Toolkit::Guarded("the end of a reply's send", [&] { ReplyEnded(reply); });
        });
}

void SMSThreadAdapterController::ReplyEnded(const PendingReply& reply)
{
    // A failed reply stays the conversation's draft, also when its screen
    // was left meanwhile.
    TString<char> key(reply.key);
    TString<wchar_t> number;
    // A sent reply stores an empty text and so clears the draft; a failed one puts its text back.
    TString<wchar_t> text = reply.sent ? TString<wchar_t>() : reply.text;
    SetUICacheSMS(key, number, text);
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    UIKit::ScreenCtrl* shown = dashboard ? dashboard->GetCurrentRunningScreen() : nullptr;
    // Only the screen now running is told. It may belong to another conversation, so the key goes
    // along with the result.
    if (SMSEditScreen* screen = dynamic_cast<SMSEditScreen*>(shown))
        screen->OnReplyEnded(reply.key, reply.sent);
    if (reply.sent)
        return;
    ShowInstead(m_threadsMutex, m_pReplyError,
                SMSErrorDelegatePtr(new SMSErrorDelegate(reply.unconfirmed ? Data::DataUnconfirmed : Data::DataNotStored)));
}

void SMSThreadAdapterController::OnOperationDone(Operation op, const Items& items)
{
    // A delete the modem did not do in full keeps what the modem kept in
    // the list (only the removals it reported took messages out): said.
    if (op == OpClear && HoldsAny(items))
        TellDeleteFailed();
    // Everything below belongs to sending; other operations have no entries in m_replies or
    // m_sentMessages to settle.
    if (op != OpExport)
        return;
    EndReplies(items);
    // The composition ends when its own export returns, not at the end of
    // whatever operation came last.
    if (AddNewSMSControllerPtr add = GetAddController())
        add->AddProgressionEnd(items);
    // An export that ended leaves nothing to recognise later: without this
    // the list would only grow.
    Toolkit::MutexLocker lock(m_sentMutex);
    // Removes at most one entry for each item. An item may have none left if
    // PopupOnMessageReceived has already taken it.
    for (const Messages::SmsPtr& sms : items) {
        for (auto it = m_sentMessages.begin(); it != m_sentMessages.end(); ++it) {
            if (it->get() == sms.get()) {
                m_sentMessages.erase(it);
                break;
            }
        }
    }
}

// The messages whose export has not ended and which have not come back as received.
size_t SMSThreadAdapterController::SentWaiting()
{
    Toolkit::MutexLocker lock(m_sentMutex);
    return m_sentMessages.size();
}

void SMSThreadAdapterController::DoAddMessage(const TString<wchar_t>& text)
{
    // Filled in before it is published under the lock, so GetAddController cannot return a
    // half-prepared composition.
    AddNewSMSControllerPtr add(new AddNewSMSController(this));
    add->SetMessage(text);
    AddNewSMSControllerPtr previous;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        previous = m_pAddController;
        m_pAddController = add;
        m_bRefresh = true;
    }
    // Not simply dropped, because a screen may still hold a plain pointer to it; LetGo clears
    // those first.
    if (previous)
        LetGo(previous, previous.get(), nullptr);
    add->doMakeScreenAndDisplay(nullptr);
}

void SMSThreadAdapterController::DoAddMessage(const std::vector<TString<wchar_t>>& numbers)
{
    AddNewSMSControllerPtr add(new AddNewSMSController(this));
    // No name is known at this point, so the number serves for both arguments.
    for (const TString<wchar_t>& number : numbers)
        add->AddRecipient(number, number);
    AddNewSMSControllerPtr previous;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        previous = m_pAddController;
        m_pAddController = add;
        m_bRefresh = true;
    }
    if (previous)
        LetGo(previous, previous.get(), nullptr);
    add->doMakeScreenAndDisplay(nullptr);
}

void SMSThreadAdapterController::doAddItem()
{
    // An empty list opens a composition without recipients.
    DoAddMessage(std::vector<TString<wchar_t>>());
}

void SMSThreadAdapterController::doEditItemFromRowIndex(unsigned int row)
{
    EditSMSThreadControllerPtr edit;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        if (row >= m_threads.size() || !m_threads[row])
            return;
        // ReleaseEditController locks m_threadsMutex again on this thread, which needs a recursive
        // mutex. Holding the lock across both steps keeps other threads from seeing the gap
        // between the old controller and the new one.
        ReleaseEditController();
        edit = EditSMSThreadControllerPtr(new EditSMSThreadController(m_threads[row], this));
        m_pEditController = edit;
    }
    // Shown after the lock is released; the local pointer keeps the controller alive even if the
    // member is replaced meanwhile.
    edit->doMakeScreenAndDisplay(nullptr);
}

void SMSThreadAdapterController::DisplayThreadWithMessage(Messages::SmsPtr sms)
{
    if (!sms)
        return;
    unsigned int slot;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        slot = LookupThread(KeyOf(sms));
    }
    // A message without a conversation in the list opens nothing.
    if (slot != c_uNoSlot)
        doEditItemFromRowIndex(slot);
}

void SMSThreadAdapterController::AskDelete(const std::vector<Messages::SmsPtr>& messages)
{
    // With nothing to delete no question is shown, for example when every selected row has
    // vanished.
    if (messages.empty())
        return;
    ShowInstead(m_threadsMutex, m_pDeleteController,
                DeleteSMSControllerPtr(new DeleteSMSController(Text("LB_SMS_TITLE"),
                                                               Text("LB_SMS_DELETE_SMS_BY_CONTACT"), messages, this)));
}

// Compares objects and not contents, unlike SMSThread::FindMessage: an equal message held as
// another object does not count as kept.
bool SMSThreadAdapterController::HoldsAny(const Items& items)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    for (const Messages::SmsPtr& sms : items) {
        const unsigned int slot = sms ? LookupThread(KeyOf(sms)) : c_uNoSlot;
        if (slot == c_uNoSlot)
            continue;
        const SMSThreadPtr& thread = m_threads[slot];
        for (const Messages::SmsPtr& held : thread->m_vMessages)
            if (held.get() == sms.get())
                return true;
    }
    return false;
}

void SMSThreadAdapterController::TellDeleteFailed()
{
    KX_LOG_ERROR("The modem did not delete every message asked for: what it kept stays in the list");
    ShowInstead(m_threadsMutex, m_pDeleteErrorDelegate,
                SMSErrorDelegatePtr(new SMSErrorDelegate(Text("LB_ERROR"), Text("LB_SMS_DELETE_ERROR_DESC"))));
}

void SMSThreadAdapterController::applyMultiSelection()
{
    m_bMultiSelection = false;
    std::vector<Messages::SmsPtr> messages;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        // A selected row may have gone from the list since it was chosen, so each one is checked
        // under the lock.
        for (unsigned int row : GetSelectedRows()) {
            if (row >= m_threads.size() || !m_threads[row])
                continue;
            for (const Messages::SmsPtr& sms : m_threads[row]->m_vMessages)
                if (sms)
                    messages.push_back(sms);
        }
    }
    // The vector shares ownership of the messages, so the question can stay open without the lock
    // while the list changes.
    AskDelete(messages);
}

void SMSThreadAdapterController::doDeleteItemFromRowIndex(unsigned int row)
{
    // Deleting a conversation means asking to delete each message it holds now; one that arrives
    // later is not in this vector.
    std::vector<Messages::SmsPtr> messages;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        if (row >= m_threads.size() || !m_threads[row])
            return;
        for (const Messages::SmsPtr& sms : m_threads[row]->m_vMessages)
            if (sms)
                messages.push_back(sms);
    }
    AskDelete(messages);
}

void SMSThreadAdapterController::ReleaseAddController(AddNewSMSController* which)
{
    AddNewSMSControllerPtr held;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        // Null releases whatever is held. A given pointer releases only itself, so a late call
        // from a controller already replaced does not take away its successor.
        if (!m_pAddController || (which && m_pAddController.get() != which))
            return;
        held = m_pAddController;
        m_pAddController = AddNewSMSControllerPtr();
    }
    LetGo(held, held.get(), nullptr);
}

void SMSThreadAdapterController::ReleaseEditController(EditSMSThreadController* which)
{
    EditSMSThreadControllerPtr held;
    {
        Toolkit::MutexLocker lock(m_threadsMutex);
        if (!m_pEditController || (which && m_pEditController.get() != which))
            return;
        held = m_pEditController;
        m_pEditController = EditSMSThreadControllerPtr();
    }
    // This object serves screens as delegate and as data source, so both pointers are passed. The
    // casts give the address of each base, which is what the screens hold and ForgetOnScreens
    // compares.
    LetGo(held, static_cast<UIKit::IDelegate*>(held.get()), static_cast<UIKit::IDataSource*>(held.get()));
}

namespace {

// Screens keep plain pointers: every screen still holding the delegate or
// data source is given its own back before the object goes.
void ForgetOnScreens(UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    wxWindow* placeholder = dashboard ? dashboard->GetControlPlaceholder() : nullptr;
    // Without a dashboard or its placeholder there are no screens to go through.
    if (!placeholder)
        return;
    for (wxWindow* child : placeholder->GetChildren()) {
        UIKit::ScreenCtrl* screen = dynamic_cast<UIKit::ScreenCtrl*>(child);
        if (!screen)
            continue;
        // The null test keeps a caller without a delegate, or below without a data source, from
        // matching the screens that have none.
        if (delegate && screen->GetDelegate() == delegate)
            screen->SetDelegate(nullptr);
        if (dataSource && screen->GetDataSource() == dataSource)
            screen->SetDataSource(nullptr);
    }
}

} // namespace

template <class P>
void SMSThreadAdapterController::LetGo(P held, UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource)
{
    // Without an application object no event loop would run the queued call, so the reference is
    // given up at once.
    if (!wxAppConsole::GetInstance()) {
        held = P();
        return;
    }
    // Queued behind the dismissal the object may have asked for, so the
    // screen has left it when it goes.
    m_GuiHop.CallAfter([held, delegate, dataSource]() mutable {
        Toolkit::Guarded("the release of an SMS screen's controller", [&] {
            ForgetOnScreens(delegate, dataSource);
            held = P();
        });
    });
}

// The guard has to be the mutex under which the slot is read elsewhere, as m_threadsMutex is for
// m_pDeleteController. Only the exchange happens under it; the old object is released and the new
// one displayed afterwards.
template <class P>
void SMSThreadAdapterController::ShowInstead(Toolkit::Mutex& guard, P& slot, P shown)
{
    P previous;
    {
        Toolkit::MutexLocker lock(guard);
        previous = slot;
        slot = shown;
    }
    if (previous)
        LetGo(previous, previous.get(), nullptr);
    shown->doMakeScreenAndDisplay(nullptr);
}

// Returns a counted reference taken under the lock, so the caller's object stays alive even if the
// member is replaced right after. The other getters below work the same way.
AddNewSMSControllerPtr SMSThreadAdapterController::GetAddController()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return m_pAddController;
}

EditSMSThreadControllerPtr SMSThreadAdapterController::GetEditController()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return m_pEditController;
}

DeleteSMSControllerPtr SMSThreadAdapterController::GetDeleteController()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return m_pDeleteController;
}

SMSErrorDelegatePtr SMSThreadAdapterController::GetDeleteErrorDelegate()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return m_pDeleteErrorDelegate;
}

} // namespace UISMS
