// UISMS::SMSThreadAdapterController: the SMS screens' controller of one
// device's message store. It groups the device's messages into
// conversations, one per phone number (SMSThread; a slot per conversation,
// kept in place when emptied, so a slot index is a row index for the
// controller's life), is the conversation list's data source and
// delegate, follows the persistent SMS adapter's data changes with posted
// row events, and carries the message actions: read marks (written back
// through the adapter, which keeps them in the extended-data store),
// delivery reports, the arrival attention request and pop-up, the
// memory-full warning, queued sends (a conversation's reply followed to
// its end and told to its screen), queued deletes (one the modem did not
// do in full keeps what the modem kept and is told on the error screen),
// and the draft cache in the device's own preferences file.
//
// Threads: the device's channel thread (data changes, progress, reports,
// arrivals), the controller's worker (queued operations), the list
// screen's worker (Synchronize, and the arrivals announced while its first
// reading ran) and the GUI thread (data source, delegate, actions,
// drafts, the names after a change of the device's contacts). No window
// is touched: rows and statuses reach the GUI as posted events.
// Locks, in this order: the contacts follow's (a refresh after a contact
// change), m_threadsMutex (every read and write of m_threads and of the
// conversations), m_sentMutex (m_sentMessages), the queue's; m_memoryLock
// stands alone (the memory-full flag and error delegate).
// No adapter call is made under m_threadsMutex from the GUI thread.
// Ownership: see MainStateController; the worker is stopped first thing in
// the destructor, before the members its pass reaches go.
#pragma once

#include "UI/plugins/uisms/AddNewSMSController.h"
#include "UI/plugins/uisms/DeleteSMSController.h"
#include "UI/plugins/uisms/EditSMSThreadController.h"
#include "UI/plugins/uisms/MainStateController.h"
#include "UI/plugins/uisms/SMSErrorDelegate.h"
#include "UI/plugins/uisms/SMSThread.h"
#include "contacts/PersistentContactAdapter.h"
#include "preferences/Dictionary.h"
#include "sms/SmsAck.h"
#include "sms/SmsAdapter.h"

#include <wx/event.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace UISMS {

class SMSThreadAdapterController : public SmsController, public Messages::SmsEvent
{
public:
    SMSThreadAdapterController(Devices::DevicePtr device, Messages::PersistentSmsAdapterPtr adapter,
                               const TString<wchar_t>& rowTemplate);
    ~SMSThreadAdapterController() override;

    // --- Conversations (list screen's worker, device threads) ---
    // Imports the store and the device's contacts and groups the messages;
    // false (nothing changed) when the adapter cannot be initialised or
    // the import fails.
    bool Synchronize() override;
    // The slot of the first conversation whose number matches; c_uNoSlot.
    // Caller holds m_threadsMutex.
    unsigned int LookupThread(const TString<wchar_t>& number);
    // A new conversation in the first empty slot (else a new one); its
    // slot. Caller holds m_threadsMutex.
    unsigned int CreateThread(const TString<wchar_t>& number);
    void InitContactOnThread(SMSThreadPtr thread);
    // GUI thread: refreshes every conversation's name and photo.
    void InitAllContactInThread();
    // GUI thread, after a change of the device's contacts: looks up every
    // conversation's contact again and posts the rows whose contact or
    // name it changed.
    void OnContactsChanged();

    void OnDataCreated(Messages::SmsPtr sms) override;
    void OnDataRemoved(Messages::SmsPtr sms) override;
    void OnDataUpdated(Messages::SmsPtr oldSms, Messages::SmsPtr newSms) override;
    // An arrival the cache tells (an announced message, or one first seen
    // after its first reading): attention and pop-up. The messages a
    // rescan or a reading brings in come through OnDataCreated, quietly.
    void OnSmsReceived(Messages::SmsPtr sms) override;
    void OnSmsAckReceived(Messages::SmsAckPtr ack) override;

    // --- Data source and delegate (GUI thread) ---
    unsigned int getRowCount() override;
    bool isValidAt(unsigned int row) const override;
    void decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item) override;
    void doSelectedIndex(unsigned int row) override;
    void doFlush() override {}
    void doRollback() override {}
    bool shouldRefresh() override;
    // The delete question for every message of the selected conversations.
    void applyMultiSelection() override;
    void doAddItem() override;
    // Opens the conversation of slot `row`.
    void doEditItemFromRowIndex(unsigned int row) override;
    // The delete question for every message of slot `row`.
    void doDeleteItemFromRowIndex(unsigned int row) override;

    // The compose screen's send follows its own batch; a failed item
    // changes nothing else: the adapter goes on with the others.
    void OnProgress(unsigned int first, unsigned int second, unsigned int third, Data::DataProgressionState& state,
                    const ItemPtr& item) override;
    void OnProgressError(Data::DataAdapterError error, Data::DataProgressionState& state,
                         const ItemPtr& item) override;

    // --- Actions ---
    void DoMakeSMSRead(Messages::SmsPtr sms);
    // The same mark, returning at once: made in memory and counted on the
    // writer's thread, stored there with every other one queued meanwhile
    // (one write for a whole list of rows shown, none on the GUI thread).
    void DoMakeSMSReadLater(Messages::SmsPtr sms);
    void DoMakeThreadRead(unsigned int row);
    void DoMakeThreadRead(SMSThreadPtr thread);
    void PopupOnMessageReceived(Messages::SmsPtr sms);
    // Shows the memory-full warning once per full period (every time when
    // forced); true when the memories are full.
    bool CheckMemorySpace(bool force);
    // The compose screen with `text` as the message and no recipient yet.
    void DoAddMessage(const TString<wchar_t>& text);
    // The compose screen with these recipients and no text.
    void DoAddMessage(const std::vector<TString<wchar_t>>& numbers);
    // Opens the conversation of the message's number, if there is one.
    void DisplayThreadWithMessage(Messages::SmsPtr sms);
    // Drop the composition (resp. the open conversation) when it is still
    // `which` (any, for null): on the GUI thread, once no screen holds it.
    void ReleaseAddController(AddNewSMSController* which = nullptr);
    void ReleaseEditController(EditSMSThreadController* which = nullptr);
    AddNewSMSControllerPtr GetAddController();
    EditSMSThreadControllerPtr GetEditController();
    DeleteSMSControllerPtr GetDeleteController();
    // The error shown for the last delete the modem did not do in full.
    SMSErrorDelegatePtr GetDeleteErrorDelegate();
    // Remembers the messages and queues their export; returns at once.
    void AddMessagesToSend(const std::vector<Messages::SmsPtr>& messages);
    // A conversation's reply: queued as above and followed until its
    // export ends, then told on the GUI thread: its draft (`key`) cleared
    // when it was sent, kept with its text and the error shown otherwise.
    void SendReply(Messages::SmsPtr sms, const TString<char>& key, const TString<wchar_t>& text);
    // A reply of the conversation of draft key `key` is on its way.
    bool ReplyPending(const TString<char>& key);

    // --- Drafts (GUI thread) ---
    void SetUICacheSMS(TString<char>& key, TString<wchar_t>& number, TString<wchar_t>& message);
    // The same store, written on the draft writer's thread: returns at
    // once; a later write of the key replaces one not yet made, and reads
    // see it at once. Keystrokes go this way (a write waits for the disk).
    void SetUICacheSMSLater(const TString<char>& key, const TString<wchar_t>& number,
                            const TString<wchar_t>& message);
    void GetUICacheSMS(TString<char>& key, TString<wchar_t>& number, TString<wchar_t>& message);
    // "<device id>-<SIM identity>"; empty without device.
    TString<wchar_t> GetUICacheFileName();

    // Copies, for the screens and tests (under the conversation lock).
    std::vector<SMSThreadPtr> GetThreads();
    SMSThreadPtr GetThread(unsigned int slot);
    // The unread messages of every conversation.
    unsigned int UnreadCount();
    // The conversation key of a message: its sender, else its recipient.
    static TString<wchar_t> KeyOf(const Messages::SmsPtr& sms);
    bool IsMemoryFullNotified();
    // The current navigation sequence is the SMS screens'.
    static bool InSmsScreens();

    static const TString<wchar_t> c_strDefaultExtension;
    static const TString<char> c_strDictionaryName;
    static const TString<char> m_strCacheKeyNumber;
    static const TString<char> m_strCacheKeyMessage;
    static const TString<char> c_strSMSHive;
    static const TString<char> c_strAdministrativeMSIDSNEntry;
    static constexpr unsigned int c_uNoSlot = 0xFFFFFFFFu;
    // The link of the contact cache's listener to this controller.
    struct ContactsFollow;

    Toolkit::Mutex m_threadsMutex;

protected:
    void OnOperationDone(Operation op, const Items& items) override;

private:
    // The update events of a slot: EVT_DATA_UPDATE, then EVT_STATUS_CHANGED.
    void PostSlotUpdated(unsigned int slot);
    void PostRow(wxEventType type, unsigned int slot);
    void PostStatus();
    // Marks the pairs read through the adapter (no lock held), then
    // recounts slot `slot` and posts its update events.
    void WriteReadMarks(const Data::IDataAdapter<Messages::Sms>::UpdatePairs& pairs, unsigned int slot);
    // The queued marks: made and counted under the conversation lock, then
    // stored in one write with no lock held. On the writer's thread, once
    // the GUI thread has handled what it had queued when they came (the
    // opening of the screen that showed them reads the same file).
    void WriteQueuedReadMarks(const std::vector<Messages::SmsPtr>& queued);
    // Returns once the GUI thread reached a call queued now, or the writer
    // is told to stop, or after a bound.
    void WaitForGuiTurn();
    // The SIM identity in decimal, read now: a controller made before the
    // SIM was read still files drafts under the right card.
    TString<char> CurrentDeviceKey();
    // The draft's dictionary under the current SIM card; null, logged, when
    // the store cannot be opened or refuses it.
    Preferences::DictionaryPtr OpenDraft(const TString<char>& key, bool create, const char* function);
    Preferences::DictionaryPtr OpenDraft(const TString<char>& sim, const TString<char>& key, bool create,
                                         const char* function);
    void WriteDraft(const TString<char>& sim, const TString<char>& key, const TString<wchar_t>& number,
                    const TString<wchar_t>& message);
    void DraftWriterLoop();
    void StopDraftWriter();
    // The delete question for `messages`, whole conversations.
    void AskDelete(const std::vector<Messages::SmsPtr>& messages);
    // After a delete: whether a conversation still holds one of `items`
    // (the modem kept it), and the error that tells the user so.
    bool HoldsAny(const Items& items);
    void TellDeleteFailed();
    // The held controller goes on the GUI thread, after the screens let go.
    template <class P>
    void LetGo(P held, UIKit::IDelegate* delegate, UIKit::IDataSource* dataSource);
    // Puts `shown` in `slot` (under `guard`) and shows it; the one it
    // replaces goes through LetGo, since a screen may still show it (a slide
    // to the screen already showing is ignored).
    template <class P>
    void ShowInstead(Toolkit::Mutex& guard, P& slot, P shown);

    // Follows the device's contact cache, so that a contact written or
    // removed names (or unnames) its conversations at once, not at the
    // list's next showing. Made at construction; listening from the first
    // Synchronize that finds the cache; off the cache and cut from this
    // object in the destructor.
    void FollowContacts(const Contacts::PersistentContactAdapterPtr& book);
    void StopFollowingContacts();
    std::shared_ptr<ContactsFollow> m_pContactsFollow;
    Toolkit::smart_ptr<Data::IDataAsyncEvent<Contacts::Contact>, Toolkit::smart_ptr_policy> m_pContactsListener;
    Contacts::PersistentContactAdapterPtr m_pContactBook;

    TString<wchar_t> m_strCachePath;
    TString<char> m_strDeviceKey;
    Toolkit::Mutex m_memoryLock;
    SMSErrorDelegatePtr m_pErrorDelegate;
    std::vector<SMSThreadPtr> m_threads;
    // The occupied slots by their conversation's number key: a lookup
    // compares only the conversations of that key. Numbers of different
    // countries may share a key, so one key may hold several slots.
    std::unordered_multimap<TString<wchar_t>, unsigned int> m_threadSlots;
    bool m_bRefresh;
    bool m_bMemoryFullNotified;
    Toolkit::Mutex m_sentMutex;
    std::vector<Messages::SmsPtr> m_sentMessages;
    // The replies on their way, guarded by m_sentMutex: an export's end
    // takes its own out and tells each (an error that reached nobody, or
    // an export that never ran, leaves a reply unsent all the same).
    struct PendingReply
    {
        Messages::SmsPtr sms;
        TString<char> key;
        TString<wchar_t> text;
        bool sent;
        // Its send went to the modem and got no answer: it may have gone.
        bool unconfirmed;
    };
    std::vector<PendingReply> m_replies;
    // GUI thread: the error screen's delegate of the last failed reply.
    SMSErrorDelegatePtr m_pReplyError;
    void NoteReplySent(const ItemPtr& item);
    void NoteReplyUnconfirmed(const ItemPtr& item);
    void EndReplies(const Items& items);
    void ReplyEnded(const PendingReply& reply);
    TString<wchar_t> m_strAdministrativeMSISDN;
    // Guarded by m_threadsMutex.
    AddNewSMSControllerPtr m_pAddController;
    DeleteSMSControllerPtr m_pDeleteController;
    SMSErrorDelegatePtr m_pDeleteErrorDelegate;
    EditSMSThreadControllerPtr m_pEditController;
    // Carries the releases to the GUI thread; what has not run goes with it.
    wxEvtHandler m_GuiHop;

    // Drafts and read marks waiting for the writer, drafts by key.
    // m_draftWriteMutex is held for each draft write, so a direct write
    // never meets an older one made later, and for each read, so it never
    // meets a write half done (taken first); m_draftMutex guards what
    // waits and the writer's state.
    struct PendingDraft
    {
        TString<char> sim;
        TString<wchar_t> number;
        TString<wchar_t> message;
    };
    std::mutex m_draftWriteMutex;
    std::mutex m_draftMutex;
    std::condition_variable m_draftWake;
    std::map<std::string, PendingDraft> m_pendingDrafts;
    std::vector<Messages::SmsPtr> m_pendingReads;
    // What the writer waits for while the GUI thread finishes its turn;
    // shared with the call queued there, which may run after this object
    // is gone.
    struct GuiTurn
    {
        void Reach()
        {
            std::lock_guard<std::mutex> lock(mutex);
            reached = true;
            wake.notify_all();
        }
        std::mutex mutex;
        std::condition_variable wake;
        bool reached = false;
    };
    std::shared_ptr<GuiTurn> m_pGuiTurn;
    bool m_bDraftWriterStop;
    std::thread m_draftWriter;

public:
    // How many messages wait for their export to end (tests).
    size_t SentWaiting();
};

typedef Toolkit::smart_ptr<SMSThreadAdapterController, Toolkit::smart_ptr_policy> SMSThreadAdapterControllerPtr;

} // namespace UISMS
