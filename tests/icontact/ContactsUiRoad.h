// The road the contacts screens' core runs on: the SIM phonebook road of
// the contacts library (program folders, the scripted modem found by the
// real device manager, the shipped SIM plug-in, the registry of caches),
// the device controller the screens ask for the selected modem, and the
// contacts UI's own module with its controller. Events the controller
// posts are gathered by a plain handler, drained from the test's thread.
#pragma once

#include "DeviceSimContactsAdapterLib/SimContactsRoad.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactEvents.h"
#include "UI/plugins/icontact/LibModule.h"
#include "UI/toolkit/device/DCControler.h"

#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <wx/event.h>

#include <mutex>
#include <string>
#include <vector>

namespace icontacttest {

// The controller's events as they reach a screen: type, flag or error,
// taken as they are queued (any thread).
class EventLog : public wxEvtHandler
{
public:
    struct Entry
    {
        wxEventType type;
        int result;
        Data::DataAdapterError error;
    };

    void QueueEvent(wxEvent* event) override
    {
        Entry entry{event->GetEventType(), -1, Data::DataOk};
        if (auto* end = dynamic_cast<UIIContact::ContactEvent*>(event))
            entry.result = end->m_nResult;
        if (auto* error = dynamic_cast<UIIContact::ContactErrorEvent*>(event))
            entry.error = error->m_eError;
        delete event;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    // Until `count` events arrived; false at the deadline.
    bool WaitFor(size_t count, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return kxtest::WaitFor([&] { return Entries().size() >= count; }, deadline);
    }
    size_t Count(wxEventType type) const
    {
        size_t n = 0;
        for (const Entry& e : Entries())
            n += e.type == type;
        return n;
    }
    std::vector<Entry> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
};

class ContactsUiRoad
{
public:
    ContactsUiRoad() : devices(new UIKit::DCControler)
    {
        module.Initialize();
        Controler()->AddListener(&events);
    }
    ~ContactsUiRoad()
    {
        if (UIIContact::ContactControlerPtr c = Controler()) {
            c->RemoveListener(&events);
            c->Stop();
        }
        module.Release();
        if (started)
            devices->Stop();
    }

    UIIContact::ContactControlerPtr Controler() { return Toolkit::Instance<UIIContact::ContactControler>(); }

    // The modem found and selected; null when it did not come.
    Devices::DevicePtr Plug()
    {
        devices->Start();
        started = true;
        device = sim.Plug();
        if (device)
            kxtest::WaitFor([&] {
                Devices::DevicePtr selected = devices->GetSelectedDevice();
                return selected && selected->GetUid() == device->GetUid();
            });
        return device;
    }
    unsigned long long Id() const { return device ? device->GetUid() : 0; }

    std::vector<std::string> PhonebookWrites() const
    {
        std::vector<std::string> writes;
        for (const std::string& c : sim.modem.Commands())
            if (c.rfind("AT+CPBW=", 0) == 0)
                writes.push_back(c);
        return writes;
    }
    std::map<int, kxtest::ModemState::Contact> Phonebook()
    {
        return sim.modem.WithState([](kxtest::ModemState& st) { return st.phonebook; });
    }

    pbtest::SimContactsRoad sim;
    kxtest::SingletonScope<UIKit::DCControler> devices;
    UIIContact::LibModule module;
    EventLog events;
    Devices::DevicePtr device;
    bool started = false;
};

inline Contacts::ContactPtr NewContact(const std::wstring& name, const std::wstring& number)
{
    Contacts::ContactPtr c = Contacts::Contact::Create();
    c->GetName()->FullName = name;
    c->GetTelephones()->Add(Contacts::Telephone::Create(TString<wchar_t>(number)));
    return c;
}

inline Contacts::ContactPtr Named(const UIIContact::ContactList& items, const std::wstring& name)
{
    for (const Contacts::ContactPtr& c : items)
        if (std::wstring(c->GetFullName()) == name)
            return c;
    return Contacts::ContactPtr();
}

// The two contacts of the sandbox's SIM, one of them a stored message's
// sender.
inline void FillTwoEntries(kxtest::ModemState& st)
{
    st.charset = "UCS2";
    st.phonebook[1] = kxtest::ModemState::Contact{"+33612345678", 145, "Zoé Martin"};
    st.phonebook[2] = kxtest::ModemState::Contact{"0701020304", 129, "andré Petit"};
}

} // namespace icontacttest
