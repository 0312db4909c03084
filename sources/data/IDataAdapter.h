// IDataAdapter<T>: the contract of every source of a collection of items
// (a modem's SMS memories, a SIM phonebook, a cached copy of either):
// import all, export, clear all or some, update (old, new) pairs, count,
// and an optional asynchronous process; a lazy one-time initialisation
// (CheckInit around InitializeAdapter); a progress list and a data-change
// list. Every operation answers a DataAdapterError and never throws.
//
// A client takes an adapter from its library, registers its listeners,
// passes CheckInit through InitializationGate (or lets a wrapper do it),
// calls the Do operations, and removes its listeners before releasing the
// adapter. A listener is held at most once per list; the destructor
// releases every listener without telling it.
//
// Threads: any. CheckInit runs one attempt at a time under the
// initialisation lock; InitializeAdapter must not call its own CheckInit.
// Each Send runs on the caller's thread under its list's lock (a device
// job's: the communication-channel thread).
#pragma once

#include "data/DataAdapterEvents.h"
#include "data/DataAdapterTypes.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <list>
#include <utility>
#include <vector>

namespace Data {

template <class T>
class IDataAdapter : public DataProgressionNotifier<T>, public DataAsyncEventNotifier<T>
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;
    typedef std::vector<ItemPtr> Items;
    typedef std::pair<ItemPtr, ItemPtr> UpdatePair;
    typedef std::list<UpdatePair> UpdatePairs;
    typedef Toolkit::smart_ptr<IDataProgression<T>, Toolkit::smart_ptr_policy> ProgressionPtr;
    typedef Toolkit::smart_ptr<IDataAsyncEvent<T>, Toolkit::smart_ptr_policy> AsyncEventPtr;

    IDataAdapter() : m_eInitResult(DataNotInitialized), m_mtxInit(false) {}
    virtual ~IDataAdapter() {}

    virtual DataAdapterError DoImport(Items& out) = 0;
    virtual DataAdapterError DoExport(const Items& items) = 0;
    virtual DataAdapterError DoClear() = 0;
    virtual DataAdapterError DoClear(const Items& items) = 0;
    virtual DataAdapterError DoUpdate(const UpdatePairs& pairs) = 0;
    virtual DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) = 0;
    // 0 when the asynchronous process is offered.
    virtual DataAdapterError DoIsAsyncProcessSupported() { return DataNotAvailable; }
    virtual DataAdapterError DoBeginAsyncProcess() { return DataNotAvailable; }
    virtual DataAdapterError DoTerminateAsyncProcess() { return DataNotAvailable; }
    virtual DataAdapterError InitializeAdapter() = 0;

    // Runs InitializeAdapter until one run of it succeeded, announcing each
    // attempt; returns the stored result (0 for good once it was 0).
    DataAdapterError CheckInit()
    {
        Toolkit::MutexLocker lock(m_mtxInit);
        if (m_eInitResult == DataOk)
            return DataOk;
        SendProgressInitBegin();
        m_eInitResult = InitializeAdapter();
        SendProgressInitEnd(m_eInitResult == DataOk ? ProgressSucceeded : ProgressFailed);
        return m_eInitResult;
    }

    using DataProgressionNotifier<T>::AddListener;
    using DataProgressionNotifier<T>::RemoveListener;
    using DataAsyncEventNotifier<T>::AddListener;
    using DataAsyncEventNotifier<T>::RemoveListener;

    void SendProgressInitBegin()
    {
        Progress([](const ProgressionPtr& l) { l->OnProgressInitBegin(); });
    }
    void SendProgressInitEnd(DataProgressionState result)
    {
        Progress([result](const ProgressionPtr& l) { l->OnProgressInitEnd(result); });
    }
    void SendProgressBegin()
    {
        Progress([](const ProgressionPtr& l) { l->OnProgressBegin(); });
    }
    void SendProgressEnd(DataProgressionState result)
    {
        Progress([result](const ProgressionPtr& l) { l->OnProgressEnd(result); });
    }
    void SendProgressSpinning(DataProgressionState& state, const ItemPtr& item)
    {
        Progress([&state, &item](const ProgressionPtr& l) { l->OnProgressSpinning(state, item); });
    }
    void SendProgress(unsigned int minimum, unsigned int maximum, unsigned int position, DataProgressionState& state,
                      const ItemPtr& item)
    {
        Progress([&](const ProgressionPtr& l) { l->OnProgress(minimum, maximum, position, state, item); });
    }
    void SendProgressError(DataAdapterError error, DataProgressionState& state, ItemPtr item)
    {
        Progress([&](const ProgressionPtr& l) { l->OnProgressError(error, state, item); });
    }
    // Each listener gets its own copy of the item pointer.
    void SendDataCreated(ItemPtr item)
    {
        Changes([&item](const AsyncEventPtr& l) { l->OnDataCreated(item); });
    }
    void SendDataUpdated(ItemPtr oldItem, ItemPtr newItem)
    {
        Changes([&](const AsyncEventPtr& l) { l->OnDataUpdated(oldItem, newItem); });
    }
    void SendDataRemoved(ItemPtr item)
    {
        Changes([&item](const AsyncEventPtr& l) { l->OnDataRemoved(item); });
    }

private:
    template <class F>
    void Progress(F f)
    {
        DataProgressionNotifier<T>::ForEachListener([&f](ProgressionPtr& l) { f(l); });
    }
    template <class F>
    void Changes(F f)
    {
        DataAsyncEventNotifier<T>::ForEachListener([&f](AsyncEventPtr& l) { f(l); });
    }

    DataAdapterError m_eInitResult;
    Toolkit::Mutex m_mtxInit;
};

} // namespace Data
