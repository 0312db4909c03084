// The forwarders through which an adapter that wraps another one (the SMS
// extended-data decorator) relays that adapter's events. The owner makes
// one of each with itself as owner, registers them with its inner adapter
// and removes them in its destructor: the inner adapter's lists hold the
// forwarders, never the owner, and a forwarder never keeps its owner alive
// (it holds a plain pointer).
//
// Threads: those of the inner adapter's passes.
#pragma once

#include "data/DataAdapterEvents.h"

namespace Data {

// The seven progress events relayed to the Send operations of the same
// name of an adapter, with the same arguments: Derived names that adapter
// (Target()). The state is passed through, so a cancel written by one of
// that adapter's listeners reaches the job that reports.
template <class T, class Derived>
class ProgressRelay : public IDataProgression<T>
{
public:
    typedef typename IDataProgression<T>::ItemPtr ItemPtr;

    virtual ~ProgressRelay() {}

    virtual void OnProgressInitBegin() { Target()->SendProgressInitBegin(); }
    virtual void OnProgressInitEnd(DataProgressionState result) { Target()->SendProgressInitEnd(result); }
    virtual void OnProgressBegin() { Target()->SendProgressBegin(); }
    virtual void OnProgressEnd(DataProgressionState result) { Target()->SendProgressEnd(result); }
    virtual void OnProgressSpinning(DataProgressionState& state, const ItemPtr& item)
    {
        Target()->SendProgressSpinning(state, item);
    }
    virtual void OnProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                            DataProgressionState& state, const ItemPtr& item)
    {
        Target()->SendProgress(minimum, maximum, position, state, item);
    }
    virtual void OnProgressError(DataAdapterError error, DataProgressionState& state, const ItemPtr& item)
    {
        Target()->SendProgressError(error, state, ItemPtr(item));
    }

private:
    auto Target() { return static_cast<Derived*>(this)->RelayTarget(); }
};

// Progress of the inner adapter to the owner's listeners.
template <class T, class Owner>
class DataAdapterEventsHelper : public ProgressRelay<T, DataAdapterEventsHelper<T, Owner>>
{
public:
    explicit DataAdapterEventsHelper(Owner* owner) : m_pOwner(owner) {}
    virtual ~DataAdapterEventsHelper() {}

    Owner* RelayTarget() const { return m_pOwner; }

private:
    Owner* m_pOwner;
};

// Data changes: each event goes to the owner's own handler of the same
// name, which decides what to relay to its listeners.
template <class T, class Owner>
class DataAdapterAsyncEventsHelper : public IDataAsyncEvent<T>
{
public:
    typedef typename IDataAsyncEvent<T>::ItemPtr ItemPtr;

    explicit DataAdapterAsyncEventsHelper(Owner* owner) : m_pOwner(owner) {}
    virtual ~DataAdapterAsyncEventsHelper() {}

    virtual void OnDataCreated(ItemPtr item) { m_pOwner->OnDataCreated(item); }
    virtual void OnDataRemoved(ItemPtr item) { m_pOwner->OnDataRemoved(item); }
    virtual void OnDataUpdated(ItemPtr oldItem, ItemPtr newItem) { m_pOwner->OnDataUpdated(oldItem, newItem); }

private:
    Owner* m_pOwner;
};

} // namespace Data
