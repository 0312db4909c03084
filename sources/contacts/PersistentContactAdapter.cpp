#include "contacts/PersistentContactAdapter.h"

namespace Contacts {

namespace {

bool HasNumber(const ContactPtr& contact, const TString<wchar_t>& number)
{
    if (!contact || !contact->GetTelephones())
        return false;
    for (const TelephonePtr& tel : contact->GetTelephones()->GetList())
        if (tel && IsSamePhoneNumber(tel->GetValue(), number))
            return true;
    return false;
}

} // namespace

PersistentContactAdapter::PersistentContactAdapter(Devices::DevicePtr device, ContactAdapterPtr adapter)
    : Cache(device ? device->GetUid() : 0, adapter)
{
}

PersistentContactAdapter::~PersistentContactAdapter()
{
    Toolkit::MutexLocker lock(GetDataLock());
    m_PhoneNumberMap.clear();
}

bool PersistentContactAdapter::Names(const ContactPtr& entry, const ContactPtr& contact)
{
    if (entry.get() == contact.get())
        return true;
    return entry && contact && *entry == *contact && *contact == *entry;
}

ContactPtr PersistentContactAdapter::CachedWithKey(const TString<wchar_t>& key, const ContactPtr& except)
{
    const Items& cache = GetCache();
    for (auto it = cache.rbegin(); it != cache.rend(); ++it) {
        if (!*it || Names(*it, except))
            continue;
        for (const TelephonePtr& tel : (*it)->GetTelephones()->GetList())
            if (NumberKey(tel->GetValue()) == key)
                return *it;
    }
    return ContactPtr();
}

void PersistentContactAdapter::ManagePhoneNumberMap(ContactPtr contact, bool add)
{
    if (!contact || !contact->GetTelephones())
        return;
    Toolkit::MutexLocker lock(GetDataLock());
    for (const TelephonePtr& tel : contact->GetTelephones()->GetList()) {
        if (!tel)
            continue;
        const TString<wchar_t> key = NumberKey(tel->GetValue());
        if (add) {
            m_PhoneNumberMap[key] = contact;
            continue;
        }
        auto it = m_PhoneNumberMap.find(key);
        // A key another contact took over stays with it.
        if (it == m_PhoneNumberMap.end() || !Names(it->second, contact))
            continue;
        ContactPtr heir = CachedWithKey(key, contact);
        if (heir)
            it->second = heir;
        else
            m_PhoneNumberMap.erase(it);
    }
}

void PersistentContactAdapter::OnDataCreated(ItemPtr contact)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Cache::OnDataCreated(contact);
    ManagePhoneNumberMap(contact, true);
}

void PersistentContactAdapter::OnDataRemoved(ItemPtr contact)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Cache::OnDataRemoved(contact);
    ManagePhoneNumberMap(contact, false);
}

void PersistentContactAdapter::OnDataUpdated(ItemPtr oldContact, ItemPtr newContact)
{
    Toolkit::MutexLocker lock(GetDataLock());
    Cache::OnDataUpdated(oldContact, newContact);
    ManagePhoneNumberMap(oldContact, false);
    ManagePhoneNumberMap(newContact, true);
}

void PersistentContactAdapter::OnCacheReplaced()
{
    m_PhoneNumberMap.clear();
    for (const ContactPtr& contact : GetCache())
        ManagePhoneNumberMap(contact, true);
}

ContactPtr PersistentContactAdapter::GetContactWithPhoneNumber(const TString<wchar_t>& number)
{
    Toolkit::MutexLocker lock(GetDataLock());
    CheckInit();
    auto it = m_PhoneNumberMap.find(NumberKey(number));
    if (it == m_PhoneNumberMap.end())
        return ContactPtr();
    if (HasNumber(it->second, number))
        return it->second;
    // The key's contact has another party's number of the same ending
    // (another country's): the last cached contact with this one, if any.
    const Items& cache = GetCache();
    for (auto c = cache.rbegin(); c != cache.rend(); ++c)
        if (HasNumber(*c, number))
            return *c;
    return ContactPtr();
}

void PersistentContactAdapter::OnDeviceLost(Devices::Device& device)
{
    OnSourceLost(device.GetUid());
}

} // namespace Contacts
