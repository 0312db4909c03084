// The two listener interfaces of a data adapter, templates over the item
// type, and the two lists an adapter carries (one of each, with a lock
// each). Every operation has an empty default, so a listener overrides
// only what it needs.
//
// Progress, for one operation: OnProgressBegin once; then any number of
// OnProgressSpinning (steps without a count) and OnProgress (counted steps);
// OnProgressError for each item that failed; OnProgressEnd once. The state
// passed by reference is the job's own: writing ProgressCancelAsked into it
// stops the job at its next check. OnProgressInitBegin and
// OnProgressInitEnd come from CheckInit only.
//
// Data changes report what changed at the source outside the caller's own
// request (a received SMS).
//
// Threads: the sender's (a device's communication-channel thread for device
// jobs), with the list's lock held for the pass.
#pragma once

#include "data/DataAdapterTypes.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/SmartPtr.h"

namespace Data {

template <class T>
class IDataProgression
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;

    virtual ~IDataProgression() {}
    virtual void OnProgressInitBegin() {}
    virtual void OnProgressInitEnd(DataProgressionState result) {}
    virtual void OnProgressBegin() {}
    virtual void OnProgressEnd(DataProgressionState result) {}
    virtual void OnProgressSpinning(DataProgressionState& state, const ItemPtr& item) {}
    virtual void OnProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                            DataProgressionState& state, const ItemPtr& item)
    {
    }
    virtual void OnProgressError(DataAdapterError error, DataProgressionState& state, const ItemPtr& item) {}
};

template <class T>
class IDataAsyncEvent
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;

    virtual ~IDataAsyncEvent() {}
    virtual void OnDataCreated(ItemPtr item) {}
    virtual void OnDataRemoved(ItemPtr item) {}
    virtual void OnDataUpdated(ItemPtr oldItem, ItemPtr newItem) {}
};

// Two distinct list types, so that one adapter carries both lists.
template <class T>
class DataProgressionNotifier : public Toolkit::EventNotifier<IDataProgression<T>>
{
public:
    virtual ~DataProgressionNotifier() {}
};

template <class T>
class DataAsyncEventNotifier : public Toolkit::EventNotifier<IDataAsyncEvent<T>>
{
public:
    virtual ~DataAsyncEventNotifier() {}
};

} // namespace Data
