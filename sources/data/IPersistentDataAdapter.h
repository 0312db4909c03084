// IPersistentDataAdapter<A,T>: the in-memory cache of one device's items,
// standing in front of that device's adapter (the inner adapter, an A,
// itself an IDataAdapter<T>). Clients drive it as any adapter: the first
// import that succeeds fills the cache, later ones are answered from it.
// It follows the inner adapter's data-change events, relays its progress
// (when registered for it), and drops it when its device goes
// (OnSourceLost), keeping its items.
//
// Whoever makes one wires it: as data-change (and, if wanted, progress)
// listener of the inner adapter, and as listener of the device registry
// that calls OnSourceLost; the derived classes of the SMS and contacts
// libraries are the device listeners (this framework knows no device). It
// undoes none of that itself.
//
// An import whose result is a partial success (bit 28 clear, not 0) fills
// the cache and is returned, but does not count as the import: the next
// one asks the source again. A failed one changes nothing.
//
// Threads and locks: import lock, then data lock. DoImport holds the import
// lock for its run but takes the data lock only after the inner import
// returned, so data-change events (on the inner adapter's pass, a device
// job's thread) are not held up by an import. In the handlers the order is
// the inner adapter's list lock, the data lock, then this adapter's own
// list lock. Operations that reach the inner adapter work on a copy of its
// reference taken under the data lock; OnSourceLost releases the inner
// adapter after letting the data lock go, since its destruction waits for
// its jobs, whose reports take that lock.
#pragma once

#include "data/DataAdapterEvents.h"
#include "data/DataAdapterEventsHelper.h"
#include "data/DataAdapterTypes.h"
#include "data/IDataAdapter.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

namespace Data {

// Its progress listener side relays the inner adapter's progress to its
// own listeners (ProgressRelay).
template <class A, class T>
class IPersistentDataAdapter : public IDataAsyncEvent<T>,
                               public ProgressRelay<T, IPersistentDataAdapter<A, T>>,
                               public IDataAdapter<T>
{
public:
    typedef Toolkit::smart_ptr<A, Toolkit::smart_ptr_policy> AdapterPtr;
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;
    typedef typename IDataAdapter<T>::Items Items;
    typedef typename IDataAdapter<T>::UpdatePairs UpdatePairs;
    typedef typename Items::iterator Iterator;

    // `deviceId`: the identifier of the inner adapter's device (0: none).
    IPersistentDataAdapter(unsigned long long deviceId, AdapterPtr inner)
        : m_pInner(inner), m_mtxData(false), m_mtxImport(false), m_uDeviceId(deviceId), m_bImported(false)
    {
    }
    virtual ~IPersistentDataAdapter() {}

    // Data changes of the inner adapter.

    // A cached item (by GetIterator) is reported updated, a new one is
    // appended and reported created.
    virtual void OnDataCreated(ItemPtr item)
    {
        Toolkit::MutexLocker lock(m_mtxData);
        Iterator it = GetIterator(item);
        if (it == m_Cache.end()) {
            m_Cache.push_back(item);
            this->SendDataCreated(item);
        } else {
            ItemPtr cached = *it;
            this->SendDataUpdated(cached, item);
        }
    }

    // Reported while the item is still cached, then erased; an item not
    // cached is ignored.
    virtual void OnDataRemoved(ItemPtr item)
    {
        Toolkit::MutexLocker lock(m_mtxData);
        Iterator it = GetIterator(item);
        if (it == m_Cache.end())
            return;
        ItemPtr cached = *it;
        this->SendDataRemoved(item);
        // A listener may have changed the cache meanwhile: the entry is
        // found again by identity.
        for (Iterator e = m_Cache.begin(); e != m_Cache.end(); ++e) {
            if (e->get() == cached.get()) {
                m_Cache.erase(e);
                break;
            }
        }
    }

    virtual void OnDataUpdated(ItemPtr oldItem, ItemPtr newItem)
    {
        Toolkit::MutexLocker lock(m_mtxData);
        Iterator it = GetIterator(oldItem);
        if (it == m_Cache.end())
            return;
        *it = newItem;
        this->SendDataUpdated(oldItem, newItem);
    }

    // The cached entry matching `item`, or the cache's end: the first that
    // holds an object equal to the item (T::operator==). The result is
    // valid while the caller holds the data lock (the handlers do; the lock
    // is recursive).
    virtual Iterator GetIterator(ItemPtr item)
    {
        Toolkit::MutexLocker lock(m_mtxData);
        if (!item)
            return m_Cache.end();
        for (Iterator it = m_Cache.begin(); it != m_Cache.end(); ++it)
            if (*it && **it == *item)
                return it;
        return m_Cache.end();
    }

    // Nothing of its own to initialise: the inner adapter goes through the
    // initialisation gate in every operation that reaches it.
    virtual DataAdapterError InitializeAdapter() { return DataOk; }

    // The cache after the first good import; before it, the inner
    // adapter's import (see the file's head for partial results). Without a
    // source, 0 and the cache as it is.
    virtual DataAdapterError DoImport(Items& out)
    {
        Toolkit::MutexLocker importing(m_mtxImport);
        Items fresh;
        bool read = false;
        DataAdapterError result = DataOk;
        AdapterPtr inner = GetAdapter();
        if (!m_bImported && inner) {
            const DataAdapterError gate = InitializationGate(inner->CheckInit());
            if (gate != DataOk)
                return gate;
            {
                Toolkit::MutexLocker lock(m_mtxData);
                OnSourceReadBegins();
            }
            result = inner->DoImport(fresh);
            read = true;
            if (result == DataOk)
                m_bImported = true;
        }
        Toolkit::MutexLocker lock(m_mtxData);
        if (read && !IsFailure(result)) {
            m_Cache = fresh;
            OnCacheReplaced();
        }
        if (read)
            OnSourceReadEnded(result);
        if (IsFailure(result))
            return result;
        out = m_Cache;
        return result;
    }

    // The cache follows what these change only through the inner adapter's
    // data-change events.
    virtual DataAdapterError DoExport(const Items& items)
    {
        return Forward([&items](A& inner) { return inner.DoExport(items); });
    }
    virtual DataAdapterError DoClear()
    {
        return Forward([](A& inner) { return inner.DoClear(); });
    }
    virtual DataAdapterError DoClear(const Items& items)
    {
        return Forward([&items](A& inner) { return inner.DoClear(items); });
    }
    virtual DataAdapterError DoUpdate(const UpdatePairs& pairs)
    {
        return Forward([&pairs](A& inner) { return inner.DoUpdate(pairs); });
    }
    virtual DataAdapterError DoIsAsyncProcessSupported()
    {
        return Forward([](A& inner) { return inner.DoIsAsyncProcessSupported(); });
    }

    // The cache's size, whatever the source's capacity; total 0.
    virtual DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total)
    {
        Toolkit::MutexLocker lock(m_mtxData);
        used = m_Cache.size();
        total = 0;
        return DataOk;
    }

    // Refused (0x10000002) without a source, when the source cannot be
    // initialised, whatever the code, or does not offer the process.
    virtual DataAdapterError DoBeginAsyncProcess()
    {
        return ForwardAsync([](A& inner) { return inner.DoBeginAsyncProcess(); });
    }
    virtual DataAdapterError DoTerminateAsyncProcess()
    {
        return ForwardAsync([](A& inner) { return inner.DoTerminateAsyncProcess(); });
    }

    // Where the inner adapter's progress is relayed: to this adapter's
    // listeners.
    IDataAdapter<T>* RelayTarget() { return this; }

    // The device `deviceId` went: the source is dropped (the cache and the
    // import flag stay). Another device changes nothing. On the device
    // registry's event thread.
    void OnSourceLost(unsigned long long deviceId)
    {
        AdapterPtr released;
        {
            Toolkit::MutexLocker lock(m_mtxData);
            if (deviceId == 0 || deviceId != m_uDeviceId)
                return;
            released = m_pInner;
            m_pInner = AdapterPtr();
            m_uDeviceId = 0;
        }
        // Here, with the data lock free: the inner adapter may wait for its
        // jobs, and a running job's report needs that lock.
        released = AdapterPtr();
    }

    // A copy of the inner adapter reference; empty once the device was lost.
    AdapterPtr GetAdapter() const
    {
        Toolkit::MutexLocker lock(m_mtxData);
        return m_pInner;
    }

    unsigned long long GetDeviceId() const
    {
        Toolkit::MutexLocker lock(m_mtxData);
        return m_uDeviceId;
    }

protected:
    // Called under the data lock each time an import replaced the cache
    // (also with a partial result), for a derived class that keeps an index
    // of the cache.
    virtual void OnCacheReplaced() {}
    // Called under the data lock around each import that reads the source:
    // before the inner import starts, and once it returned (after the
    // cache was replaced, whatever the result), so that a derived class
    // can tell what its source reported meanwhile from what the reading
    // found.
    virtual void OnSourceReadBegins() {}
    virtual void OnSourceReadEnded(DataAdapterError /*result*/) {}

    Toolkit::Mutex& GetDataLock() const { return m_mtxData; }
    // The cache; the data lock must be held.
    Items& GetCache() { return m_Cache; }

private:
    template <class F>
    DataAdapterError Forward(F f)
    {
        AdapterPtr inner = GetAdapter();
        if (!inner)
            return DataNotAvailable;
        const DataAdapterError gate = InitializationGate(inner->CheckInit());
        if (gate != DataOk)
            return gate;
        return f(*inner);
    }

    template <class F>
    DataAdapterError ForwardAsync(F f)
    {
        AdapterPtr inner = GetAdapter();
        if (!inner || inner->CheckInit() != DataOk || inner->DoIsAsyncProcessSupported() != DataOk)
            return DataNotAvailable;
        return f(*inner);
    }

    AdapterPtr m_pInner;
    mutable Toolkit::Mutex m_mtxData;
    Toolkit::Mutex m_mtxImport;
    Items m_Cache;
    unsigned long long m_uDeviceId;
    bool m_bImported;
};

} // namespace Data
