// UIIContact::ContactControler: the contacts UI's one model and service
// object. Per device it keeps the contacts the screens show (objects shared
// with the device's contact cache, compared by identity) and whether they
// were read; it reads them for the main screen (SynchroContacts), runs each
// add, change or delete on a ContactWorker of its own, keeps the device's
// cache and its number index in step with every finished change, and
// reports to the screens as posted events (its EventDispatcher base). It
// keeps the numbers other plug-ins hand over until a screen makes contacts
// of them, and opens the edit and delete screens through their delegates.
// It keeps a copy of each form saved until the save's outcome, so a failed
// save's form comes back as typed, and the errors of failed saves while
// they show.
//
// Made by the library module, started by the plug-in's activation (device
// listener, PIM import) and stopped by its deactivation.
//
// Threads: the GUI thread (screens, delegates, pending numbers, Start,
// Stop, kept forms and save errors); the main screen's worker
// (SynchroContacts); one thread per worker (jobs and their finish); the
// device manager's event thread (device callbacks). Locks, each taken
// alone: the contacts lock (workers, lists, loaded flags, kept forms; never
// held across phonebook commands), the listener lock (progression
// listeners; the relayed callbacks run under it).
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "contacts/ContactsCaps.h"
#include "contacts/PersistentContactAdapter.h"
#include "data/DataAdapterEvents.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <list>
#include <map>
#include <utility>
#include <vector>

namespace UIKit {
class Control;
}

namespace UIIContact {

class ContactDeleteDelegate;
class ContactEditDelegate;
class ContactErrorDelegate;
class ContactWorker;

typedef std::vector<Contacts::ContactPtr> ContactList;
typedef std::list<std::pair<Contacts::ContactPtr, Contacts::ContactPtr>> ContactPairs;

class ContactControler : public UIKit::EventDispatcher,
                         public Data::IDataProgression<Contacts::Contact>,
                         public Devices::DeviceEvent
{
public:
    typedef Data::IDataProgression<Contacts::Contact> Progression;

    ContactControler();
    ~ContactControler() override;

    void Start();
    void Stop();

    // Reads the device's contacts, synchronously (the main screen's
    // worker); the outcome comes as one event (see the .cpp).
    void SynchroContacts(unsigned long long device);
    void GetContacts(unsigned long long device, ContactList& out);
    bool IsContactsOK(unsigned long long device);
    void SetContactsOK(unsigned long long device, bool loaded);
    // Whether one more contact fits in the selected device's phonebook.
    bool CanAddContact();

    // Queue a job on a worker of its own; the result comes as an event.
    void AddContact(unsigned long long device, Contacts::ContactPtr contact);
    void UpdateContact(unsigned long long device, Contacts::ContactPtr oldContact, Contacts::ContactPtr newContact);
    void DeleteContacts(unsigned long long device, const ContactList& contacts);
    void DeleteContact(unsigned long long device, Contacts::ContactPtr contact);

    // A worker's successful job (worker thread).
    void AddContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactList contacts);
    void DeleteContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactList contacts);
    void UpdateContactFinish(Contacts::PersistentContactAdapterPtr adapter, ContactPairs pairs);
    // Posts an error event; `unsaved`: the contact a failed add or update
    // did not save. Any thread.
    void ContactError(Data::DataAdapterError error, Contacts::ContactPtr unsaved = Contacts::ContactPtr());
    // The form to bring back if the save of `edited` fails, kept until its
    // outcome; a failed one waits until a screen shows its error
    // (TakeFailedSave, the oldest first). GUI thread.
    void KeepForRetry(Contacts::ContactPtr edited,
                      Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> form);
    // Whether the save of `edited` has a form kept, or had the last one
    // taken.
    bool KnowsSave(const Contacts::ContactPtr& edited);
    bool TakeFailedSave(Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy>& form,
                        Data::DataAdapterError& error);
    // Keeps a contacts error (a failed save's or another) alive while the
    // error screen may point at it: a slide to the error screen already
    // showing is ignored, so the one it shows may be an older one (GUI
    // thread).
    void KeepError(Toolkit::smart_ptr<ContactErrorDelegate, Toolkit::smart_ptr_policy> error);
    // Shows `form` and keeps it as the current edit delegate.
    void ShowEditDelegate(Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> form);

    // The device's contact cache, made on first use; empty when the device
    // is unknown or has no phonebook.
    Contacts::PersistentContactAdapterPtr GetAdapter(unsigned long long device) const;
    // Empty without adapter or when its initialisation fails.
    Contacts::ContactsCapsPtr GetCaps(unsigned long long device) const;

    void AddPendingNumber(TString<wchar_t>& number);
    // False (number untouched) when none waits; else the latest one, taken.
    bool GetAndRemoveLastPendingNumber(TString<wchar_t>& number);
    Contacts::ContactPtr GetOutLookContactWithPhoneNumber(const TString<wchar_t>& number);

    void EditContactDelegate(Contacts::ContactsCapsPtr caps, Contacts::ContactPtr contact, TString<wchar_t> number,
                             UIKit::Control* control);
    void DeleteContactDelegate(Contacts::ContactPtr contact, UIKit::Control* control);
    // Drops the workers whose thread has ended.
    void ClearWorker();

    // The progression listeners (not owned), changed under the listener
    // lock by the main states.
    void AddProgressionListener(Progression* listener);
    void RemoveProgressionListener(Progression* listener);

    // Device callbacks (device manager's event thread).
    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnDeviceInitCompleted(Devices::Device&) override {}
    void OnDeviceInformationUpdated(Devices::Device&) override {}

    // Progression relayed to the listeners (adapter's thread).
    void OnProgressInitBegin() override {}
    void OnProgressInitEnd(Data::DataProgressionState) override {}
    void OnProgressBegin() override;
    void OnProgressEnd(Data::DataProgressionState state) override;
    void OnProgressSpinning(Data::DataProgressionState&, const ItemPtr&) override {}
    void OnProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                    Data::DataProgressionState& state, const ItemPtr& item) override;
    void OnProgressError(Data::DataAdapterError, Data::DataProgressionState&, const ItemPtr&) override {}

    // For the tests: the workers not yet reclaimed, the progression
    // listeners.
    size_t WorkerCount();
    size_t ProgressionListenerCount();

    static Toolkit::smart_ptr<ContactControler, Toolkit::smart_ptr_policy>* s_pInstance;

    static const wxEventType EVT_CONTACT_PROGRESS_END;
    static const wxEventType EVT_CONTACT_PROGRESS_ERROR;
    static const wxEventType EVT_CONTACT_NO_ADAPTER;

    // 0x10000002, 0x10000005 pass; any other initialisation failure is
    // 0x10000000.
    static Data::DataAdapterError InitError(Data::DataAdapterError init);

    ContactControler(const ContactControler&) = delete;
    ContactControler& operator=(const ContactControler&) = delete;

private:
    typedef Toolkit::smart_ptr<ContactWorker, Toolkit::smart_ptr_policy> WorkerPtr;

    // Starts a worker on the device's adapter; without one, reports
    // 0x10000002 so the screens free the rows they marked busy.
    void Queue(unsigned long long device, int code, const ContactList& contacts, const ContactPairs& pairs);
    void DispatchEnd(wxEventType type, int result);
    // Under the contacts lock: the device's list, made when missing.
    ContactList& ListOf(unsigned long long device);
    static unsigned long long DeviceOf(const Contacts::PersistentContactAdapterPtr& adapter);
    void MakeCache(Devices::Device& device);
    // The save of `edited` failed (any thread).
    void MarkFailed(const Contacts::ContactPtr& edited, Data::DataAdapterError error);
    // The kept form of `edited`, no longer kept (any thread; released by
    // the caller outside the lock).
    Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> RemoveRetry(const Contacts::ContactPtr& edited);
    template <class F>
    void Relay(F f);

    Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> m_pEditDelegate;
    Toolkit::smart_ptr<ContactDeleteDelegate, Toolkit::smart_ptr_policy> m_pDeleteDelegate;
    std::vector<TString<wchar_t>> m_vecPendingNumbers;
    std::vector<WorkerPtr> m_vecWorkers;
    Toolkit::Mutex m_mtxListeners;
    Toolkit::Mutex m_mtxContacts;
    std::vector<Progression*> m_vecListeners;
    std::map<unsigned long long, ContactList> m_mapContacts;
    std::map<unsigned long long, bool> m_mapLoaded;
    // Saves under way or failed: the edited contact, the form that brings
    // it back, the failure (under the contacts lock).
    struct Retry
    {
        Contacts::ContactPtr edited;
        Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> form;
        bool failed;
        Data::DataAdapterError error;
    };
    std::vector<Retry> m_vecRetries;
    Contacts::ContactPtr m_pLastTaken;
    std::vector<Toolkit::smart_ptr<ContactErrorDelegate, Toolkit::smart_ptr_policy>> m_vecErrors;
};

typedef Toolkit::smart_ptr<ContactControler, Toolkit::smart_ptr_policy> ContactControlerPtr;

} // namespace UIIContact
