// The conversation list controller: construction, the loading of the
// conversations, the data-change handling and the list's data source.
// The message actions are in SMSThreadAdapterActions.cpp, the drafts in
// SMSDraftCache.cpp.
#include "UI/plugins/uisms/SMSThreadAdapterController.h"

#include "UI/plugins/uisms/BASESMSListItemCtrl.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "contacts/PersistentContactAdapters.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <wx/app.h>

#include <atomic>
#include <string>

namespace UISMS {

const TString<wchar_t> SMSThreadAdapterController::c_strDefaultExtension(L".kxf");
const TString<char> SMSThreadAdapterController::c_strDictionaryName("SmsUIChache");
const TString<char> SMSThreadAdapterController::m_strCacheKeyNumber("NUMBER");
const TString<char> SMSThreadAdapterController::m_strCacheKeyMessage("MESSAGE");
const TString<char> SMSThreadAdapterController::c_strSMSHive("SMS");
const TString<char> SMSThreadAdapterController::c_strAdministrativeMSIDSNEntry("AdministrativeMSISDN");

namespace {

const wchar_t* const c_szAdapterFallbackRowTemplate = L"UISMS::SMSListItemCtrl2";
const unsigned int c_uAdapterFirstRowId = 8062;

} // namespace

// What the contact cache's listener and the calls it queues share with the
// controller: the controller while it lives. The GUI thread holds the lock
// for a whole refresh, so the destructor, which cuts the link under it,
// never meets one half done. `queued` is apart from that lock: the
// listener runs under the cache's locks, which a refresh takes.
struct SMSThreadAdapterController::ContactsFollow
{
    std::mutex mutex;
    SMSThreadAdapterController* owner = nullptr;
    // A refresh is queued and has not started: a burst of changes (an
    // import) queues one refresh, not one per contact.
    std::atomic<bool> queued{false};
};

namespace {

// Told on the thread of the contact write, under the cache's locks and
// before its number index has the change: it only queues the refresh on
// the GUI thread, which reads the index once the change is whole (a
// lookup takes the cache's lock). Queued even from the GUI thread, for
// the same reason.
class ContactsListener : public Data::IDataAsyncEvent<Contacts::Contact>
{
public:
    explicit ContactsListener(std::shared_ptr<SMSThreadAdapterController::ContactsFollow> follow)
        : m_pFollow(std::move(follow))
    {
    }
    void OnDataCreated(ItemPtr) override { Queue(); }
    void OnDataRemoved(ItemPtr) override { Queue(); }
    void OnDataUpdated(ItemPtr, ItemPtr) override { Queue(); }

private:
    void Queue()
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        if (!app)
            return;
        std::shared_ptr<SMSThreadAdapterController::ContactsFollow> follow = m_pFollow;
        if (follow->queued.exchange(true))
            return;
        app->CallAfter([follow] {
            // Cleared before the refresh reads: a change during it queues
            // the next.
            follow->queued = false;
            Toolkit::Guarded("the conversations' refresh after a contact change", [&] {
                std::lock_guard<std::mutex> lock(follow->mutex);
                if (follow->owner)
                    follow->owner->OnContactsChanged();
            });
        });
    }

    std::shared_ptr<SMSThreadAdapterController::ContactsFollow> m_pFollow;
};

typedef Toolkit::smart_ptr<Data::IDataAsyncEvent<Contacts::Contact>, Toolkit::smart_ptr_policy> ContactsListenerPtr;

} // namespace

SMSThreadAdapterController::SMSThreadAdapterController(Devices::DevicePtr device,
                                                       Messages::PersistentSmsAdapterPtr adapter,
                                                       const TString<wchar_t>& rowTemplate)
    : SmsController(device, adapter, rowTemplate), m_bRefresh(false), m_bMemoryFullNotified(false),
      m_bDraftWriterStop(false)
{
    m_pContactsFollow = std::make_shared<ContactsFollow>();
    m_pContactsFollow->owner = this;
    m_pContactsListener = ContactsListenerPtr(new ContactsListener(m_pContactsFollow));
    if (device) {
        m_strDeviceKey = CurrentDeviceKey();
        if (Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>()) {
            const std::string uid = std::to_string(device->GetUid());
            Toolkit::PathManager::AppendPath(m_strCachePath, paths->m_strApplicationDataPath,
                                             TString<wchar_t>(std::wstring(uid.begin(), uid.end())) +
                                                 c_strDefaultExtension);
        }
    }
    if (!m_pRowTemplate) {
        if (Toolkit::smart_ptr<UIKit::TemplateManager> templates = Toolkit::Instance<UIKit::TemplateManager>())
            m_pRowTemplate = templates->Get(c_szAdapterFallbackRowTemplate);
    }
    if (Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open(c_strSMSHive)) {
        TString<char> number;
        if (hive->Get(c_strAdministrativeMSIDSNEntry, number))
            m_strAdministrativeMSISDN = Toolkit::UTF8::ToUNICODE(number);
    }
}

SMSThreadAdapterController::~SMSThreadAdapterController()
{
    // The worker's pass reaches this class's overrides and members.
    StopWorker();
    StopDraftWriter();
    StopFollowingContacts();
    m_pAddController = AddNewSMSControllerPtr();
    m_pEditController = EditSMSThreadControllerPtr();
}

TString<char> SMSThreadAdapterController::CurrentDeviceKey()
{
    if (!m_pDevice)
        return TString<char>();
    unsigned long long imsi;
    {
        Toolkit::MutexLocker lock(m_pDevice->GetInformationLock());
        imsi = m_pDevice->GetImsi();
    }
    return TString<char>(std::to_string(imsi));
}

TString<wchar_t> SMSThreadAdapterController::KeyOf(const Messages::SmsPtr& sms)
{
    if (!sms)
        return TString<wchar_t>();
    return sms->m_strSenderNumber.empty() ? sms->m_strRecipientNumber : sms->m_strSenderNumber;
}

bool SMSThreadAdapterController::InSmsScreens()
{
    // No current sequence is no SMS screen.
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    UIKit::SequencePtr current = sequences ? sequences->GetCurrentSequence() : UIKit::SequencePtr();
    return current && current->GetName() == L"SMS";
}

bool SMSThreadAdapterController::Synchronize()
{
    if (!m_pAdapter)
        return false;
    Data::IDataAdapter<Messages::Sms>& adapter = *m_pAdapter;
    if (adapter.CheckInit() != Data::DataOk)
        return false;
    Items messages;
    if (adapter.DoImport(messages) != Data::DataOk)
        return false;

    // The device's contacts are loaded into their cache so that the
    // conversations below find their names.
    if (Toolkit::smart_ptr<Contacts::PersistentContactAdapters> contacts =
            Toolkit::Instance<Contacts::PersistentContactAdapters>()) {
        contacts->InitAndImportAllPim();
        if (Contacts::PersistentContactAdapterPtr book = contacts->GetAdapter(m_pDevice)) {
            FollowContacts(book);
            Data::IDataAdapter<Contacts::Contact>& inner = *book;
            Data::IDataAdapter<Contacts::Contact>::Items scratch;
            if (inner.CheckInit() == Data::DataOk)
                inner.DoImport(scratch);
        }
    }

    Toolkit::MutexLocker lock(m_threadsMutex);
    // Each conversation met has its contact refreshed and is recounted
    // once, not at each of its messages: the outcome is the same.
    std::vector<bool> met(m_threads.size(), false);
    for (const Messages::SmsPtr& sms : messages) {
        if (!sms)
            continue;
        const TString<wchar_t> key = KeyOf(sms);
        unsigned int slot = LookupThread(key);
        if (slot == c_uNoSlot)
            slot = CreateThread(key);
        else if (!met[slot])
            InitContactOnThread(m_threads[slot]);
        if (slot >= met.size())
            met.resize(slot + 1, false);
        met[slot] = true;
        unsigned int index = 0;
        m_threads[slot]->StoreMessage(sms, index);
    }
    for (size_t slot = 0; slot < met.size(); ++slot)
        if (met[slot])
            m_threads[slot]->UpdateStatus();
    m_bRefresh = true;
    m_bSynchronized = !m_threads.empty();
    PostStatus();
    CheckMemorySpace(false);
    return true;
}

unsigned int SMSThreadAdapterController::LookupThread(const TString<wchar_t>& number)
{
    unsigned int first = c_uNoSlot;
    const auto range = m_threadSlots.equal_range(SMSThread::NumberKey(number));
    for (auto it = range.first; it != range.second; ++it) {
        const unsigned int slot = it->second;
        if (slot < first && slot < m_threads.size() && m_threads[slot] && m_threads[slot]->HasEqualPhoneNumber(number))
            first = slot;
    }
    return first;
}

unsigned int SMSThreadAdapterController::CreateThread(const TString<wchar_t>& number)
{
    SMSThreadPtr thread(new SMSThread(number));
    InitContactOnThread(thread);
    size_t slot = 0;
    while (slot < m_threads.size() && m_threads[slot])
        ++slot;
    if (slot == m_threads.size())
        m_threads.push_back(thread);
    else
        m_threads[slot] = thread;
    m_threadSlots.emplace(thread->m_strNumberKey, static_cast<unsigned int>(slot));
    return static_cast<unsigned int>(slot);
}

void SMSThreadAdapterController::InitContactOnThread(SMSThreadPtr thread)
{
    if (!thread)
        return;
    Contacts::ContactPtr contact;
    Contacts::PhotoPtr photo;
    Toolkit::smart_ptr<Contacts::PersistentContactAdapters> contacts =
        Toolkit::Instance<Contacts::PersistentContactAdapters>();
    if (contacts && contacts->GetContactInfo(m_pDevice, thread->m_strNumber, contact, photo)) {
        thread->SetContact(contact);
        thread->SetPhoto(photo);
    } else {
        thread->SetContact(Contacts::ContactPtr());
        thread->SetPhoto(Contacts::PhotoPtr());
    }
}

void SMSThreadAdapterController::InitAllContactInThread()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    for (size_t slot = 0; slot < m_threads.size(); ++slot) {
        InitContactOnThread(m_threads[slot]);
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, static_cast<unsigned int>(slot));
    }
}

void SMSThreadAdapterController::OnContactsChanged()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    for (size_t slot = 0; slot < m_threads.size(); ++slot) {
        const SMSThreadPtr& thread = m_threads[slot];
        if (!thread)
            continue;
        const Contacts::Contact* contact = thread->m_pContact.get();
        const TString<wchar_t> name = thread->m_strDisplayName;
        InitContactOnThread(thread);
        if (thread->m_pContact.get() != contact || thread->m_strDisplayName != name)
            PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, static_cast<unsigned int>(slot));
    }
}

// Synchronize and the destructor never meet (a synchronizing screen holds
// the controller), so the cache followed needs no lock of its own.
void SMSThreadAdapterController::FollowContacts(const Contacts::PersistentContactAdapterPtr& book)
{
    if (book.get() == m_pContactBook.get())
        return;
    if (m_pContactBook)
        m_pContactBook->Data::IDataAdapter<Contacts::Contact>::RemoveListener(m_pContactsListener);
    m_pContactBook = book;
    m_pContactBook->Data::IDataAdapter<Contacts::Contact>::AddListener(m_pContactsListener);
}

void SMSThreadAdapterController::StopFollowingContacts()
{
    if (m_pContactBook)
        m_pContactBook->Data::IDataAdapter<Contacts::Contact>::RemoveListener(m_pContactsListener);
    m_pContactBook = Contacts::PersistentContactAdapterPtr();
    // A refresh already queued finds no controller.
    std::lock_guard<std::mutex> lock(m_pContactsFollow->mutex);
    m_pContactsFollow->owner = nullptr;
}

void SMSThreadAdapterController::OnDataCreated(Messages::SmsPtr sms)
{
    if (!sms)
        return;
    Toolkit::MutexLocker lock(m_threadsMutex);
    const TString<wchar_t> key = KeyOf(sms);
    unsigned int slot = LookupThread(key);
    const bool created = slot == c_uNoSlot;
    if (created)
        slot = CreateThread(key);
    unsigned int index = 0;
    if (m_threads[slot]->AddMessage(sms, index)) {
        if (InSmsScreens())
            CheckMemorySpace(false);
        if (m_pEditController)
            m_pEditController->OnDataCreated(sms);
        PostRow(created ? UIKit::DataAdapterEvent::EVT_DATA_ADD : UIKit::DataAdapterEvent::EVT_DATA_UPDATE, slot);
    }
    PostStatus();
}

void SMSThreadAdapterController::OnSmsReceived(Messages::SmsPtr sms)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    PopupOnMessageReceived(sms);
}

void SMSThreadAdapterController::OnDataUpdated(Messages::SmsPtr oldSms, Messages::SmsPtr newSms)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    const unsigned int slot = LookupThread(KeyOf(oldSms));
    if (slot == c_uNoSlot)
        return;
    if (m_pEditController)
        m_pEditController->OnDataUpdated(oldSms, newSms);
    PostSlotUpdated(slot);
}

void SMSThreadAdapterController::OnDataRemoved(Messages::SmsPtr sms)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    {
        Toolkit::MutexLocker memory(m_memoryLock);
        m_bMemoryFullNotified = false;
    }
    if (!sms)
        return;
    const unsigned int slot = LookupThread(KeyOf(sms));
    if (slot == c_uNoSlot)
        return;
    SMSThreadPtr thread = m_threads[slot];
    if (m_pEditController)
        m_pEditController->OnDataRemoved(sms);
    thread->RemoveMessage(sms);
    if (thread->m_uMessageCount != 0) {
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, slot);
    } else {
        // Only the open conversation's screen closes with it.
        if (m_pEditController && m_pEditController->GetThread().get() == thread.get())
            m_pEditController->doRollback();
        PostRow(UIKit::DataAdapterEvent::EVT_DATA_REMOVE, slot);
        m_threads[slot] = SMSThreadPtr();
        const auto range = m_threadSlots.equal_range(thread->m_strNumberKey);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == slot) {
                m_threadSlots.erase(it);
                break;
            }
    }
    PostStatus();
}

unsigned int SMSThreadAdapterController::getRowCount()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    unsigned int count = 0;
    for (const SMSThreadPtr& thread : m_threads)
        count += thread ? 1 : 0;
    return count;
}

bool SMSThreadAdapterController::isValidAt(unsigned int row) const
{
    Toolkit::MutexLocker lock(const_cast<Toolkit::Mutex&>(m_threadsMutex));
    return row < m_threads.size() && m_threads[row];
}

void SMSThreadAdapterController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& item)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    while (row < m_threads.size() && !m_threads[row])
        ++row;
    if (row >= m_threads.size()) {
        row = c_uNoSlot;
        return;
    }
    BASESMSListItemCtrl* conversation = dynamic_cast<BASESMSListItemCtrl*>(&item);
    if (!conversation)
        return;
    conversation->SetInformation(m_threads[row]);
    conversation->SetId(static_cast<int>(c_uAdapterFirstRowId + row));
    conversation->SetIndicator(UIKit::ListItemCtrl::NextIndicator);
}

void SMSThreadAdapterController::doSelectedIndex(unsigned int row)
{
    UIKit::IDataSource::doSelectedIndex(row);
    if (!shouldDoMultiSelection())
        doEditItemFromRowIndex(row);
}

bool SMSThreadAdapterController::shouldRefresh()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    const bool refresh = m_bRefresh;
    m_bRefresh = false;
    return refresh;
}

std::vector<SMSThreadPtr> SMSThreadAdapterController::GetThreads()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return m_threads;
}

unsigned int SMSThreadAdapterController::UnreadCount()
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    unsigned int unread = 0;
    for (const SMSThreadPtr& thread : m_threads)
        if (thread)
            unread += thread->m_uUnreadCount;
    return unread;
}

SMSThreadPtr SMSThreadAdapterController::GetThread(unsigned int slot)
{
    Toolkit::MutexLocker lock(m_threadsMutex);
    return slot < m_threads.size() ? m_threads[slot] : SMSThreadPtr();
}

void SMSThreadAdapterController::OnProgress(unsigned int first, unsigned int second, unsigned int third,
                                            Data::DataProgressionState& state, const ItemPtr& item)
{
    if (state == Data::ProgressSucceeded) {
        NoteReplySent(item);
        if (AddNewSMSControllerPtr add = GetAddController())
            add->AddProgression(0, item);
    }
    SmsController::OnProgress(first, second, third, state, item);
}

void SMSThreadAdapterController::OnProgressError(Data::DataAdapterError error, Data::DataProgressionState&,
                                                 const ItemPtr& item)
{
    if (QueueEmpty())
        return;
    if (error == Data::DataUnconfirmed)
        NoteReplyUnconfirmed(item);
    if (AddNewSMSControllerPtr add = GetAddController())
        add->AddProgression(static_cast<unsigned int>(error), item);
}

void SMSThreadAdapterController::PostRow(wxEventType type, unsigned int slot)
{
    UIKit::DataAdapterDataEvent event(type, slot);
    DispatchEvent(event);
}

void SMSThreadAdapterController::PostStatus()
{
    UIKit::DataAdapterStatusEvent event(UIKit::DataAdapterEvent::EVT_STATUS_CHANGED);
    DispatchEvent(event);
}

void SMSThreadAdapterController::PostSlotUpdated(unsigned int slot)
{
    PostRow(UIKit::DataAdapterEvent::EVT_DATA_UPDATE, slot);
    PostStatus();
}

} // namespace UISMS
