/*
 * Keeps one cache per device serial and connects it to its event sources. A lookup returns the
 * mapped cache while that still has its inner adapter; otherwise the old entry is unwired and
 * erased, and a new cache is built, wired and only then stored. Lookup, unwiring and destruction
 * all run under the registry's lock.
 */
#include "sms/PersistentSmsAdapters.h"

#include "device/DeviceManager.h"
#include "toolkit/core/Instance.h"

namespace Messages {

Toolkit::smart_ptr<PersistentSmsAdapters, Toolkit::smart_ptr_policy>* PersistentSmsAdapters::s_pInstance = nullptr;

namespace {

typedef Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>, Toolkit::smart_ptr_policy> DataListenerPtr;
typedef Toolkit::smart_ptr<Data::IDataProgression<Sms>, Toolkit::smart_ptr_policy> ProgressListenerPtr;

} // namespace

PersistentSmsAdapters::PersistentSmsAdapters() : m_mtxAdapters(false) {}

PersistentSmsAdapters::~PersistentSmsAdapters()
{
    Toolkit::MutexLocker lock(m_mtxAdapters);
    for (auto& entry : m_mapAdapters)
        DeletePersistentAdapter(entry.second);
    m_mapAdapters.clear();
}

PersistentSmsAdapterPtr PersistentSmsAdapters::GetAdapter(Devices::DevicePtr device)
{
    if (!device)
        return PersistentSmsAdapterPtr();
    Toolkit::MutexLocker lock(m_mtxAdapters);
    const unsigned long long serial = device->GetUid();
    std::map<unsigned long long, PersistentSmsAdapterPtr>::iterator it = m_mapAdapters.find(serial);
    if (it != m_mapAdapters.end()) {
        if (it->second->GetAdapter())
            return it->second;
        // Its device was lost: this one is back.
        DeletePersistentAdapter(it->second);
        m_mapAdapters.erase(it);
    }

    SmsAdapterPtr decorator = SmsAdapter::CreateInstance(device, true);
    if (!decorator)
        return PersistentSmsAdapterPtr();
    PersistentSmsAdapterPtr adapter(new PersistentSmsAdapter(device, decorator));
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->AddListener(Devices::DeviceEventPtr(adapter));
    // The pointer type selects which of the decorator's listener lists the cache joins. Each list
    // joined here is left again in DeletePersistentAdapter, so the two must change together.
    decorator->AddListener(DataListenerPtr(adapter));
    decorator->AddListener(ProgressListenerPtr(adapter));
    decorator->AddListener(SmsEventPtr(adapter));
    m_mapAdapters[serial] = adapter;
    return adapter;
}

void PersistentSmsAdapters::DeletePersistentAdapter(PersistentSmsAdapterPtr adapter)
{
    if (!adapter)
        return;
    // GetAdapter and the destructor call in with this lock already held, so the mutex has to be
    // recursive.
    Toolkit::MutexLocker lock(m_mtxAdapters);
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->RemoveListener(Devices::DeviceEventPtr(adapter));
    SmsAdapterPtr inner = adapter->GetAdapter();
    // A cache that dropped its source has no inner lists to leave; the device registry's list was
    // left above.
    if (!inner)
        return;
    inner->RemoveListener(DataListenerPtr(adapter));
    inner->RemoveListener(ProgressListenerPtr(adapter));
    inner->RemoveListener(SmsEventPtr(adapter));
}

} // namespace Messages
