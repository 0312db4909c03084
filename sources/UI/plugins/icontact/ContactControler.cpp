#include "UI/plugins/icontact/ContactControler.h"

#include "UI/plugins/icontact/ContactDeleteDelegate.h"
#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactErrorDelegate.h"
#include "UI/plugins/icontact/ContactEvents.h"
#include "UI/plugins/icontact/ContactWorker.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "contacts/PersistentContactAdapters.h"
#include "device/DeviceManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <cstdio>

namespace UIIContact {

Toolkit::smart_ptr<ContactControler, Toolkit::smart_ptr_policy>* ContactControler::s_pInstance = nullptr;

const wxEventType ContactControler::EVT_CONTACT_PROGRESS_END = wxNewEventType();
const wxEventType ContactControler::EVT_CONTACT_PROGRESS_ERROR = wxNewEventType();
const wxEventType ContactControler::EVT_CONTACT_NO_ADAPTER = wxNewEventType();

ContactControler::ContactControler() {}

ContactControler::~ContactControler()
{
    // The workers call back into this object: each is joined first.
    std::vector<WorkerPtr> workers;
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        workers.swap(m_vecWorkers);
    }
    for (const WorkerPtr& worker : workers)
        worker->Wait();
    workers.clear();
}

Data::DataAdapterError ContactControler::InitError(Data::DataAdapterError init)
{
    if (init == Data::DataNotAvailable || init == Data::DataNotInitialized)
        return init;
    return Data::DataFailed;
}

void ContactControler::Start()
{
    ContactControlerPtr self = Toolkit::Instance<ContactControler>();
    if (self.get() == this)
        if (auto manager = Toolkit::Instance<Devices::DeviceManager>())
            manager->AddListener(self.DynamicCast<Devices::DeviceEvent>());
    Toolkit::MutexLocker lock(m_mtxContacts);
    WorkerPtr worker(new ContactWorker(*this, ContactWorker::OperationImportPim,
                                       Contacts::PersistentContactAdapterPtr(), ContactList(), ContactPairs()));
    worker->Run();
    m_vecWorkers.push_back(worker);
}

void ContactControler::Stop()
{
    ContactControlerPtr self = Toolkit::Instance<ContactControler>();
    if (self.get() == this)
        if (auto manager = Toolkit::Instance<Devices::DeviceManager>())
            manager->RemoveListener(self.DynamicCast<Devices::DeviceEvent>());
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        for (auto& entry : m_mapContacts)
            entry.second.clear();
    }
    Toolkit::MutexLocker lock(m_mtxListeners);
    m_vecListeners.clear();
}

ContactList& ContactControler::ListOf(unsigned long long device)
{
    return m_mapContacts[device];
}

void ContactControler::DispatchEnd(wxEventType type, int result)
{
    ContactEvent event(type, result);
    DispatchEvent(event);
}

void ContactControler::ContactError(Data::DataAdapterError error, Contacts::ContactPtr unsaved)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned int>(error));
    KX_LOG_INFO("Contacts operation failed: " << code << (unsaved ? " (a contact not saved)" : ""));
    MarkFailed(unsaved, error);
    ContactErrorEvent event(EVT_CONTACT_PROGRESS_ERROR, error, unsaved);
    DispatchEvent(event);
}

void ContactControler::KeepForRetry(Contacts::ContactPtr edited, ContactEditDelegatePtr form)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    m_vecRetries.push_back(Retry{edited, form, false, Data::DataOk});
}

void ContactControler::MarkFailed(const Contacts::ContactPtr& edited, Data::DataAdapterError error)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    for (Retry& retry : m_vecRetries)
        if (edited && retry.edited.get() == edited.get()) {
            retry.failed = true;
            retry.error = error;
        }
}

ContactEditDelegatePtr ContactControler::RemoveRetry(const Contacts::ContactPtr& edited)
{
    ContactEditDelegatePtr form;
    Toolkit::MutexLocker lock(m_mtxContacts);
    for (auto it = m_vecRetries.begin(); edited && it != m_vecRetries.end(); ++it)
        if (it->edited.get() == edited.get()) {
            form = it->form;
            m_vecRetries.erase(it);
            break;
        }
    return form;
}

bool ContactControler::KnowsSave(const Contacts::ContactPtr& edited)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    if (!edited)
        return false;
    if (m_pLastTaken.get() == edited.get())
        return true;
    for (const Retry& retry : m_vecRetries)
        if (retry.edited.get() == edited.get())
            return true;
    return false;
}

bool ContactControler::TakeFailedSave(ContactEditDelegatePtr& form, Data::DataAdapterError& error)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    for (auto it = m_vecRetries.begin(); it != m_vecRetries.end(); ++it)
        if (it->failed) {
            form = it->form;
            error = it->error;
            m_pLastTaken = it->edited;
            m_vecRetries.erase(it);
            return true;
        }
    return false;
}

void ContactControler::KeepError(ContactErrorDelegatePtr error)
{
    // Dropped once answered and no longer the error screen's; one whose
    // slide is still queued, or was ignored, is kept.
    auto screens = Toolkit::Instance<UIKit::ScreenManager>();
    UIKit::ScreenCtrl* screen = screens ? screens->Get(L"UICommonCtrls::ErrorScreen") : nullptr;
    const UIKit::IDelegate* shown = screen ? screen->GetDelegate() : nullptr;
    m_vecErrors.erase(std::remove_if(m_vecErrors.begin(), m_vecErrors.end(),
                                     [shown](const ContactErrorDelegatePtr& e) {
                                         return e.get() != shown && e->IsAnswered();
                                     }),
                      m_vecErrors.end());
    m_vecErrors.push_back(error);
}

void ContactControler::ShowEditDelegate(ContactEditDelegatePtr form)
{
    m_pEditDelegate = form;
    if (m_pEditDelegate)
        m_pEditDelegate->doMakeScreenAndDisplay(nullptr);
}

// The phonebook is read without the contacts lock (a SIM read takes
// seconds, and the GUI thread and the device thread both take that lock);
// the list and the flag are published together once read.
void ContactControler::SynchroContacts(unsigned long long device)
{
    if (auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>())
        registry->InitAndImportAllPim();
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        ListOf(device).clear();
    }
    Contacts::PersistentContactAdapterPtr adapter = GetAdapter(device);
    if (!adapter) {
        DispatchEnd(EVT_CONTACT_NO_ADAPTER, 0);
        return;
    }
    const Data::DataAdapterError init = adapter->CheckInit();
    if (init != Data::DataOk) {
        ContactError(InitError(init));
        return;
    }
    ContactList read;
    const Data::DataAdapterError result = adapter->DoImport(read);
    if (result != Data::DataOk) {
        ContactError(result);
        return;
    }
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        ListOf(device).swap(read);
        m_mapLoaded[device] = true;
    }
    DispatchEnd(EVT_CONTACT_PROGRESS_END, 1);
}

void ContactControler::GetContacts(unsigned long long device, ContactList& out)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    out = ListOf(device);
}

bool ContactControler::IsContactsOK(unsigned long long device)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    auto it = m_mapLoaded.find(device);
    return it != m_mapLoaded.end() && it->second;
}

void ContactControler::SetContactsOK(unsigned long long device, bool loaded)
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    m_mapLoaded[device] = loaded;
}

bool ContactControler::CanAddContact()
{
    auto devices = Toolkit::Instance<UIKit::DCControler>();
    Devices::DevicePtr device = devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
    if (!device)
        return true;
    Contacts::ContactsCapsPtr caps = GetCaps(device->GetUid());
    if (!caps)
        return true;
    const unsigned int lowest = caps->GetFieldLength(Contacts::CapsFirstIndex);
    const unsigned int highest = caps->GetFieldLength(Contacts::CapsLastIndex);
    if (highest == 0)
        return true;
    Toolkit::MutexLocker lock(m_mtxContacts);
    return ListOf(device->GetUid()).size() != static_cast<size_t>(highest) - lowest + 1;
}

void ContactControler::Queue(unsigned long long device, int code, const ContactList& contacts,
                             const ContactPairs& pairs)
{
    Contacts::PersistentContactAdapterPtr adapter;
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        ClearWorker();
        adapter = GetAdapter(device);
        if (adapter) {
            WorkerPtr worker(new ContactWorker(*this, code, adapter, contacts, pairs));
            worker->Run();
            m_vecWorkers.push_back(worker);
            return;
        }
    }
    // Dropped without a word, the edit was lost and its row stayed busy.
    ContactError(Data::DataNotAvailable, ContactWorker::SavedContact(code, contacts, pairs));
}

void ContactControler::AddContact(unsigned long long device, Contacts::ContactPtr contact)
{
    Queue(device, ContactWorker::OperationAdd, ContactList(1, contact), ContactPairs());
}

void ContactControler::UpdateContact(unsigned long long device, Contacts::ContactPtr oldContact,
                                     Contacts::ContactPtr newContact)
{
    Queue(device, ContactWorker::OperationUpdate, ContactList(),
          ContactPairs(1, std::make_pair(oldContact, newContact)));
}

void ContactControler::DeleteContacts(unsigned long long device, const ContactList& contacts)
{
    Queue(device, ContactWorker::OperationDelete, contacts, ContactPairs());
}

void ContactControler::DeleteContact(unsigned long long device, Contacts::ContactPtr contact)
{
    DeleteContacts(device, ContactList(1, contact));
}

unsigned long long ContactControler::DeviceOf(const Contacts::PersistentContactAdapterPtr& adapter)
{
    return adapter ? adapter->GetDeviceId() : 0;
}

void ContactControler::AddContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactList contacts)
{
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        if (!contacts.empty()) {
            ListOf(DeviceOf(adapter)).push_back(contacts.front());
            if (adapter)
                adapter->OnDataCreated(contacts.front());
        }
    }
    if (!contacts.empty())
        RemoveRetry(contacts.front());
    DispatchEnd(EVT_CONTACT_PROGRESS_END, 1);
}

void ContactControler::DeleteContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactList contacts)
{
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        ContactList& list = ListOf(DeviceOf(adapter));
        for (const Contacts::ContactPtr& contact : contacts) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Contacts::ContactPtr& c) { return c.get() == contact.get(); });
            if (it == list.end())
                continue;
            if (adapter)
                adapter->OnDataRemoved(contact);
            list.erase(it);
        }
    }
    DispatchEnd(EVT_CONTACT_PROGRESS_END, 1);
}

void ContactControler::UpdateContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactPairs pairs)
{
    {
        Toolkit::MutexLocker lock(m_mtxContacts);
        ContactList& list = ListOf(DeviceOf(adapter));
        for (const auto& pair : pairs) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Contacts::ContactPtr& c) { return c.get() == pair.first.get(); });
            if (it == list.end())
                continue;
            list.erase(it);
            list.push_back(pair.second);
            if (adapter)
                adapter->OnDataUpdated(pair.first, pair.second);
        }
    }
    for (const auto& pair : pairs)
        RemoveRetry(pair.second);
    DispatchEnd(EVT_CONTACT_PROGRESS_END, 1);
}

Contacts::PersistentContactAdapterPtr ContactControler::GetAdapter(unsigned long long device) const
{
    auto devices = Toolkit::Instance<UIKit::DCControler>();
    auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
    if (!devices || !registry)
        return Contacts::PersistentContactAdapterPtr();
    Devices::DevicePtr found = devices->GetDevice(device);
    if (!found)
        return Contacts::PersistentContactAdapterPtr();
    return registry->GetAdapter(found);
}

Contacts::ContactsCapsPtr ContactControler::GetCaps(unsigned long long device) const
{
    Contacts::PersistentContactAdapterPtr adapter = GetAdapter(device);
    if (!adapter)
        return Contacts::ContactsCapsPtr();
    Contacts::ContactAdapterPtr inner = adapter->GetAdapter();
    return inner ? inner->GetCaps() : Contacts::ContactsCapsPtr();
}

void ContactControler::AddPendingNumber(TString<wchar_t>& number)
{
    m_vecPendingNumbers.push_back(number);
}

bool ContactControler::GetAndRemoveLastPendingNumber(TString<wchar_t>& number)
{
    if (m_vecPendingNumbers.empty())
        return false;
    number = m_vecPendingNumbers.back();
    m_vecPendingNumbers.pop_back();
    return true;
}

Contacts::ContactPtr ContactControler::GetOutLookContactWithPhoneNumber(const TString<wchar_t>& number)
{
    auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
    return registry ? registry->GetPimContactWithPhoneNumber(number) : Contacts::ContactPtr();
}

void ContactControler::EditContactDelegate(Contacts::ContactsCapsPtr caps, Contacts::ContactPtr contact,
                                           TString<wchar_t> number, UIKit::Control* control)
{
    auto devices = Toolkit::Instance<UIKit::DCControler>();
    if (!devices || !devices->GetSelectedDevice())
        return;
    m_pEditDelegate = Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy>(
        new ContactEditDelegate(caps, contact, number, control));
    m_pEditDelegate->doMakeScreenAndDisplay(nullptr);
}

void ContactControler::DeleteContactDelegate(Contacts::ContactPtr contact, UIKit::Control* control)
{
    m_pDeleteDelegate =
        Toolkit::smart_ptr<ContactDeleteDelegate, Toolkit::smart_ptr_policy>(new ContactDeleteDelegate());
    m_pDeleteDelegate->AddContactToDelete(contact, control);
    m_pDeleteDelegate->doMakeScreenAndDisplay(nullptr);
}

void ContactControler::ClearWorker()
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    m_vecWorkers.erase(std::remove_if(m_vecWorkers.begin(), m_vecWorkers.end(),
                                      [](const WorkerPtr& w) { return !w->IsRunning(); }),
                       m_vecWorkers.end());
}

size_t ContactControler::WorkerCount()
{
    Toolkit::MutexLocker lock(m_mtxContacts);
    return m_vecWorkers.size();
}

size_t ContactControler::ProgressionListenerCount()
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    return m_vecListeners.size();
}

void ContactControler::AddProgressionListener(Progression* listener)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    m_vecListeners.push_back(listener);
}

void ContactControler::RemoveProgressionListener(Progression* listener)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    auto it = std::find(m_vecListeners.begin(), m_vecListeners.end(), listener);
    if (it != m_vecListeners.end())
        m_vecListeners.erase(it);
}

template <class F>
void ContactControler::Relay(F f)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (Progression* listener : m_vecListeners)
        f(*listener);
}

void ContactControler::OnProgressBegin()
{
    Relay([](Progression& p) { p.OnProgressBegin(); });
}

void ContactControler::OnProgressEnd(Data::DataProgressionState state)
{
    Relay([state](Progression& p) { p.OnProgressEnd(state); });
}

void ContactControler::OnProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                                  Data::DataProgressionState& state, const ItemPtr& item)
{
    Relay([&](Progression& p) { p.OnProgress(minimum, maximum, position, state, item); });
}

void ContactControler::MakeCache(Devices::Device& device)
{
    auto manager = Toolkit::Instance<Devices::DeviceManager>();
    auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
    if (manager && registry)
        registry->GetAdapter(manager->GetDevice(device.GetUid()));
}

void ContactControler::OnDeviceFound(Devices::Device& device)
{
    MakeCache(device);
}

void ContactControler::OnDeviceUpdated(Devices::Device& device)
{
    auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>();
    if (registry && !registry->HasAdapter(device.GetUid()))
        MakeCache(device);
}

void ContactControler::OnDeviceLost(Devices::Device& device)
{
    SetContactsOK(device.GetUid(), false);
}

} // namespace UIIContact
