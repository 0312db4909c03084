#include "contacts/PersistentContactAdapters.h"

#include "device/DeviceManager.h"
#include "toolkit/core/Instance.h"

namespace Contacts {

Toolkit::smart_ptr<PersistentContactAdapters, Toolkit::smart_ptr_policy>* PersistentContactAdapters::s_pInstance =
    nullptr;

namespace {

typedef Toolkit::smart_ptr<Data::IDataAsyncEvent<Contact>, Toolkit::smart_ptr_policy> DataListenerPtr;

} // namespace

PersistentContactAdapters::PersistentContactAdapters()
    : m_mtxDevice(false), m_mtxDeviceTable(false), m_mtxPim(false), m_mtxPimTable(false)
{
}

PersistentContactAdapters::~PersistentContactAdapters()
{
    {
        Toolkit::MutexLocker lock(m_mtxDeviceTable);
        for (auto& entry : m_Devices)
            DeletePersistentAdapter(entry.second);
    }
    {
        Toolkit::MutexLocker lock(m_mtxPimTable);
        for (auto& entry : m_Pims)
            DeletePersistentAdapter(entry.second);
    }
    m_Devices.clear();
    m_Pims.clear();
}

PersistentContactAdapterPtr PersistentContactAdapters::Wire(Devices::DevicePtr device, ContactAdapterPtr adapter)
{
    PersistentContactAdapterPtr cache(new PersistentContactAdapter(device, adapter));
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->AddListener(Devices::DeviceEventPtr(cache));
    adapter->AddListener(DataListenerPtr(cache));
    return cache;
}

PersistentContactAdapterPtr PersistentContactAdapters::GetAdapter(Devices::DevicePtr device)
{
    Toolkit::MutexLocker deviceLock(m_mtxDevice);
    if (!device)
        return PersistentContactAdapterPtr();
    const unsigned long long id = device->GetUid();
    PersistentContactAdapterPtr stale;
    {
        Toolkit::MutexLocker lock(m_mtxDeviceTable);
        auto it = m_Devices.find(id);
        if (it != m_Devices.end()) {
            if (it->second->GetAdapter())
                return it->second;
            // Its device was lost: this one is back.
            stale = it->second;
            m_Devices.erase(it);
        }
    }
    DeletePersistentAdapter(stale);
    ContactAdapterPtr adapter = ContactAdapter::CreateInstance(device, false);
    if (!adapter)
        return PersistentContactAdapterPtr();
    PersistentContactAdapterPtr cache = Wire(device, adapter);
    Toolkit::MutexLocker lock(m_mtxDeviceTable);
    m_Devices[id] = cache;
    return cache;
}

PersistentContactAdapterPtr PersistentContactAdapters::GetAdapter(PimType type)
{
    Toolkit::MutexLocker pimLock(m_mtxPim);
    {
        Toolkit::MutexLocker lock(m_mtxPimTable);
        auto it = m_Pims.find(type);
        if (it != m_Pims.end())
            return it->second;
    }
    ContactAdapterPtr adapter = ContactAdapter::CreateInstance(type);
    if (!adapter)
        return PersistentContactAdapterPtr();
    PersistentContactAdapterPtr cache = Wire(Devices::DevicePtr(), adapter);
    Toolkit::MutexLocker lock(m_mtxPimTable);
    m_Pims[type] = cache;
    return cache;
}

bool PersistentContactAdapters::HasAdapter(unsigned long long deviceId) const
{
    Toolkit::MutexLocker lock(m_mtxDeviceTable);
    auto it = m_Devices.find(deviceId);
    return it != m_Devices.end() && it->second && it->second->GetAdapter();
}

bool PersistentContactAdapters::HasAdapter(Devices::DevicePtr device) const
{
    return device && HasAdapter(device->GetUid());
}

ContactPtr PersistentContactAdapters::GetPimContactWithPhoneNumber(const TString<wchar_t>& number)
{
    Toolkit::MutexLocker lock(m_mtxPimTable);
    for (auto& entry : m_Pims) {
        if (!entry.second)
            continue;
        if (ContactPtr found = entry.second->GetContactWithPhoneNumber(number))
            return found;
    }
    return ContactPtr();
}

bool PersistentContactAdapters::GetContactInfo(Devices::DevicePtr device, const TString<wchar_t>& number,
                                               ContactPtr& contact, PhotoPtr& photo)
{
    if (!device)
        return false;
    {
        Toolkit::MutexLocker lock(m_mtxDeviceTable);
        auto it = m_Devices.find(device->GetUid());
        if (it != m_Devices.end() && it->second) {
            contact = it->second->GetContactWithPhoneNumber(number);
            if (contact)
                photo = contact->GetPhoto();
        }
    }
    if (!contact)
        return false;
    if (photo && photo->HasBytes())
        return true;
    if (ContactPtr pim = GetPimContactWithPhoneNumber(number))
        photo = pim->GetPhoto();
    return true;
}

void PersistentContactAdapters::InitAndImportAllPim()
{
    Toolkit::MutexLocker pimLock(m_mtxPim);
    const PimType order[] = {PimMacOS, PimOutlook, PimVista};
    for (PimType type : order) {
        PersistentContactAdapterPtr cache = GetAdapter(type);
        if (!cache || cache->CheckInit() != Data::DataOk)
            continue;
        PersistentContactAdapter::Items scratch;
        cache->DoImport(scratch);
    }
}

void PersistentContactAdapters::DeletePersistentAdapter(PersistentContactAdapterPtr adapter)
{
    if (!adapter)
        return;
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->RemoveListener(Devices::DeviceEventPtr(adapter));
    if (ContactAdapterPtr inner = adapter->GetAdapter())
        inner->RemoveListener(DataListenerPtr(adapter));
}

} // namespace Contacts
