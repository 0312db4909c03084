// Contacts::PersistentContactAdapter: the cache of one phonebook (a
// device's SIM phonebook, or a PIM source) that the screens drive
// (IPersistentDataAdapter on contacts), with an index from telephone number
// to contact so that the SMS screens can name a sender without walking the
// phonebook.
//
// Number key: the last six characters of the number once its separators
// are dropped (contacts/PhoneNumbers.h), so "+33 6 12 34 56 78",
// "06-12-34-56-78" and "0612345678" share "345678". One contact per key,
// the last added wins; a key whose contact goes passes to another cached
// contact that has it. A lookup answers only a contact with a number that
// names the same party: a key's contact in another country gives way to
// the last cached contact with the number, or to none.
//
// The index is built whenever an import replaced the cache and then follows
// the inner adapter's data-change events.
//
// Threads and locks: see IPersistentDataAdapter; the index is guarded by the
// data lock. OnDeviceLost runs on the device registry's event thread.
#pragma once

#include "contacts/ContactAdapter.h"
#include "contacts/PhoneNumbers.h"
#include "data/IPersistentDataAdapter.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/Export.h"

#include <map>

namespace Contacts {

class KX_EXPORT PersistentContactAdapter : public Data::IPersistentDataAdapter<ContactAdapter, Contact>,
                                           public Devices::DeviceEvent
{
public:
    typedef Data::IPersistentDataAdapter<ContactAdapter, Contact> Cache;

    // `device` may be empty (a PIM source: no device identifier).
    PersistentContactAdapter(Devices::DevicePtr device, ContactAdapterPtr adapter);
    virtual ~PersistentContactAdapter();

    virtual void OnDataCreated(ItemPtr contact);
    virtual void OnDataRemoved(ItemPtr contact);
    virtual void OnDataUpdated(ItemPtr oldContact, ItemPtr newContact);

    // The contact of the number (IsSamePhoneNumber), found through its
    // key; empty when none.
    ContactPtr GetContactWithPhoneNumber(const TString<wchar_t>& number);
    // Adds the contact's keys (`add`), or takes away those that name it.
    void ManagePhoneNumberMap(ContactPtr contact, bool add);

    virtual void OnDeviceLost(Devices::Device& device);

    using Cache::AddListener;
    using Cache::RemoveListener;

protected:
    virtual void OnCacheReplaced();

private:
    // Whether the index entry stands for `contact` (the same object, or an
    // equal one both ways).
    static bool Names(const ContactPtr& entry, const ContactPtr& contact);
    // The last cached contact other than `except` with a number of that key.
    ContactPtr CachedWithKey(const TString<wchar_t>& key, const ContactPtr& except);

    std::map<TString<wchar_t>, ContactPtr> m_PhoneNumberMap;
};

typedef Toolkit::smart_ptr<PersistentContactAdapter, Toolkit::smart_ptr_policy> PersistentContactAdapterPtr;

} // namespace Contacts
