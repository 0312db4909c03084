// Contacts::PersistentContactAdapters: the registry of the contact caches,
// one per device (on its SIM phonebook) and one per PIM source, made on
// first demand and wired as listener of the device registry and of the
// inner adapter's data changes; a device's cache whose device was lost is
// replaced by the next request. It answers number lookups across them:
// the device contact's name with its photo, or the photo of a PIM contact
// with the same number key when the device contact has none. The library's
// module creates the one registry and drops it at release, which unwires
// every cache.
//
// Threads: any. Locks, outermost first: the device lock (a whole
// GetAdapter of a device), the device table lock; the PIM lock, the PIM
// table lock; then a cache's own locks.
#pragma once

#include "contacts/PersistentContactAdapter.h"
#include "device/Device.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <map>

namespace Contacts {

class KX_EXPORT PersistentContactAdapters
{
public:
    static Toolkit::smart_ptr<PersistentContactAdapters, Toolkit::smart_ptr_policy>* s_pInstance;

    PersistentContactAdapters();
    ~PersistentContactAdapters();

    // The device's cache on its SIM phonebook; empty when none can be made
    // (each such call tries again).
    PersistentContactAdapterPtr GetAdapter(Devices::DevicePtr device);
    // The PIM source's cache; empty when none can be made.
    PersistentContactAdapterPtr GetAdapter(PimType type);
    bool HasAdapter(unsigned long long deviceId) const;
    bool HasAdapter(Devices::DevicePtr device) const;

    ContactPtr GetPimContactWithPhoneNumber(const TString<wchar_t>& number);
    // True when `contact` is set on return (see the file's head).
    bool GetContactInfo(Devices::DevicePtr device, const TString<wchar_t>& number, ContactPtr& contact,
                        PhotoPtr& photo);
    // Loads and imports every PIM source (types 2, 0, 1).
    void InitAndImportAllPim();
    // Takes the cache off the device registry's listeners and its inner
    // adapter's data-change list; the tables are not touched.
    void DeletePersistentAdapter(PersistentContactAdapterPtr adapter);

    PersistentContactAdapters(const PersistentContactAdapters&) = delete;
    PersistentContactAdapters& operator=(const PersistentContactAdapters&) = delete;

private:
    PersistentContactAdapterPtr Wire(Devices::DevicePtr device, ContactAdapterPtr adapter);

    std::map<unsigned long long, PersistentContactAdapterPtr> m_Devices;
    std::map<PimType, PersistentContactAdapterPtr> m_Pims;
    Toolkit::Mutex m_mtxDevice;
    mutable Toolkit::Mutex m_mtxDeviceTable;
    Toolkit::Mutex m_mtxPim;
    mutable Toolkit::Mutex m_mtxPimTable;
};

} // namespace Contacts
