// Messages::PersistentSmsAdapters: the registry of the per-device caches,
// one per device serial, made on first demand (the device's plug-in in the
// extended-data decorator, in a PersistentSmsAdapter wired as listener of
// the device registry and of the decorator's data-change, progress and SMS
// lists) and made again when the device came back after it was lost. The
// library's module creates the one registry and drops it at release, which
// unwires every cache (a client still holding one keeps a cache that hears
// nothing any more).
//
// Threads: any. The registry's lock is held across a plug-in's loading and
// the wiring, so two screens asking for one device get one cache; lock
// order: the registry's lock, then a cache's data lock.
#pragma once

#include "device/Device.h"
#include "sms/PersistentSmsAdapter.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <map>

namespace Messages {

class KX_EXPORT PersistentSmsAdapters
{
public:
    static Toolkit::smart_ptr<PersistentSmsAdapters, Toolkit::smart_ptr_policy>* s_pInstance;

    PersistentSmsAdapters();
    // Unwires every cache, in key order.
    ~PersistentSmsAdapters();

    // The device's cache; empty for an empty device or one without an SMS
    // plug-in (each such call tries the plug-in again).
    PersistentSmsAdapterPtr GetAdapter(Devices::DevicePtr device);
    // Takes the cache off the device registry's listeners and off its inner
    // adapter's lists; the map is not touched.
    void DeletePersistentAdapter(PersistentSmsAdapterPtr adapter);

    PersistentSmsAdapters(const PersistentSmsAdapters&) = delete;
    PersistentSmsAdapters& operator=(const PersistentSmsAdapters&) = delete;

private:
    std::map<unsigned long long, PersistentSmsAdapterPtr> m_mapAdapters;
    Toolkit::Mutex m_mtxAdapters;
};

} // namespace Messages
