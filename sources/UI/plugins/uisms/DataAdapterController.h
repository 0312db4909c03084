// UIKit::DataAdapterController<A, T>: what stands between a persistent data
// adapter (A, over items T) and the skinned list screens: the list's
// delegate and data source at once, a first-in first-out queue of the
// adapter's slow operations (export, clear, start and end of asynchronous
// processing) run one after another on a worker thread of its own, and the
// relay of the adapter's progress to the GUI as posted events. A successful
// item of a running export or clear reaches the derived class as its own
// OnDataCreated or OnDataRemoved.
//
// It lives in the plug-in's folder, not in the UI toolkit: the toolkit may
// not link the data adapter framework.
//
// Threads: PushOperation from any thread; OnDoWork on the worker; the
// progress operations on the thread the adapter reports on; nothing here
// touches a window (every notification is a posted copy).
// Locks: m_queueLock guards the queue only; no adapter call runs under it.
// Ownership: the owner registers the controller with the adapter and takes
// it off again before it lets it go. A derived class whose overrides the
// worker reaches calls StopWorker() first thing in its own destructor.
#pragma once

#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "UI/toolkit/lists/ListCtrlDataSource.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "UI/toolkit/navigation/WorkerCtrl.h"
#include "data/DataAdapterEvents.h"
#include "data/IDataAdapter.h"
#include "device/Device.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <utility>
#include <vector>

namespace UIKit {

template <class A, class T>
class DataAdapterController : public ListCtrlDelegate,
                              public ListCtrlDataSource,
                              public Data::IDataAsyncEvent<T>,
                              public Data::IDataProgression<T>,
                              public WorkerCtrl
{
public:
    typedef Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy> ItemPtr;
    typedef std::vector<ItemPtr> Items;
    typedef Toolkit::smart_ptr<A, Toolkit::smart_ptr_policy> AdapterPtr;

    enum Operation
    {
        OpExport = 0,
        OpClear = 1,
        OpBeginAsyncProcess = 2,
        OpTerminateAsyncProcess = 3
    };

    // The error of a progress event that carries none.
    static const unsigned int c_uNoError = 0xFFFFFFFFu;

    DataAdapterController(Devices::DevicePtr device, AdapterPtr adapter, const TString<wchar_t>& rowTemplate)
        : ListCtrlDelegate(), ListCtrlDataSource(rowTemplate), m_pDevice(device), m_pAdapter(adapter),
          m_bSynchronized(false)
    {
    }

    ~DataAdapterController() override { StopWorker(); }

    // Appends the operation and wakes the worker (started on first use).
    void PushOperation(Operation op, const Items& items)
    {
        Toolkit::MutexLocker lock(m_queueLock);
        m_vQueue.push_back(std::make_pair(op, items));
        RequestDoWork();
    }

    // The front entry, left in the queue; false when it is empty.
    virtual bool NextWork(Operation& op, Items& items)
    {
        Toolkit::MutexLocker lock(m_queueLock);
        if (m_vQueue.empty())
            return false;
        op = m_vQueue.front().first;
        items = m_vQueue.front().second;
        return true;
    }

    virtual bool PopOperation()
    {
        Toolkit::MutexLocker lock(m_queueLock);
        if (m_vQueue.empty())
            return false;
        m_vQueue.erase(m_vQueue.begin());
        return true;
    }

    virtual bool Synchronize() = 0;
    virtual bool IsSynchronized() const { return m_bSynchronized; }

    bool shouldRefresh() override { return false; }
    // Every row, newest sort string first.
    bool shouldSortAtIndex(unsigned int& from, bool& ascending) override
    {
        from = 0;
        ascending = false;
        return true;
    }

    void OnProgressInitBegin() override { Post(DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_BEGIN); }
    void OnProgressInitEnd(Data::DataProgressionState) override
    {
        Post(DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_END);
    }
    void OnProgressBegin() override { Post(DataAdapterEvent::EVT_WORKING_PROGRESS_BEGIN); }
    void OnProgressEnd(Data::DataProgressionState) override { Post(DataAdapterEvent::EVT_WORKING_PROGRESS_END); }
    void OnProgressSpinning(Data::DataProgressionState&, const ItemPtr&) override
    {
        Post(DataAdapterEvent::EVT_WORKING_PROGRESS_SPINNING);
    }
    // The adapter gives first 0, second the operation's item count and
    // third the item's 1-based position.
    void OnProgress(unsigned int first, unsigned int second, unsigned int third, Data::DataProgressionState& state,
                    const ItemPtr& item) override
    {
        DataAdapterProgressEvent event(DataAdapterEvent::EVT_WORKING_PROGRESS, first, second, third);
        DispatchEvent(event);
        if (state != Data::ProgressSucceeded)
            return;
        Operation op;
        {
            Toolkit::MutexLocker lock(m_queueLock);
            if (m_vQueue.empty())
                return;
            op = m_vQueue.front().first;
        }
        if (op == OpExport)
            static_cast<Data::IDataAsyncEvent<T>*>(this)->OnDataCreated(item);
        else if (op == OpClear)
            static_cast<Data::IDataAsyncEvent<T>*>(this)->OnDataRemoved(item);
    }
    // The rest of a running operation is cancelled after its first failed
    // item; with nothing queued there is nothing to tell.
    void OnProgressError(Data::DataAdapterError error, Data::DataProgressionState& state, const ItemPtr&) override
    {
        if (QueueEmpty())
            return;
        DataAdapterProgressEvent event(DataAdapterEvent::EVT_WORKING_PROGRESS_ERROR, 0, 0, 0,
                                       static_cast<int>(error));
        DispatchEvent(event);
        state = Data::ProgressCancelAsked;
    }

    const AdapterPtr& GetAdapter() const { return m_pAdapter; }
    const Devices::DevicePtr& GetDevice() const { return m_pDevice; }

protected:
    // One pass: drains the queue, entries pushed meanwhile included.
    void OnDoWork() override
    {
        Operation op;
        Items items;
        while (NextWork(op, items)) {
            Toolkit::Guarded("the queued data operation", [&] { Run(op, items); });
            Toolkit::Guarded("the end of a queued data operation", [&] { OnOperationDone(op, items); });
            PopOperation();
        }
    }

    // After an entry's adapter call returned, on the worker, the entry
    // still at the front. Nothing here.
    virtual void OnOperationDone(Operation, const Items&) {}

    // Ends the worker; a pass under way finishes first. Idempotent.
    void StopWorker() { WorkerCtrl::Stop(); }

    bool QueueEmpty()
    {
        Toolkit::MutexLocker lock(m_queueLock);
        return m_vQueue.empty();
    }

    void Post(wxEventType type)
    {
        DataAdapterProgressEvent event(type);
        DispatchEvent(event);
    }

    std::vector<std::pair<Operation, Items>> m_vQueue;
    Devices::DevicePtr m_pDevice;
    AdapterPtr m_pAdapter;
    bool m_bSynchronized;
    Toolkit::Mutex m_queueLock;

private:
    void Run(Operation op, const Items& items)
    {
        if (!m_pAdapter)
            return;
        Data::IDataAdapter<T>& adapter = *m_pAdapter;
        if (adapter.CheckInit() != Data::DataOk)
            return;
        switch (op) {
        case OpExport:
            adapter.DoExport(items);
            break;
        case OpClear:
            if (adapter.DoClear(items) == Data::DataOk) {
                for (const ItemPtr& item : items)
                    static_cast<Data::IDataAsyncEvent<T>*>(this)->OnDataRemoved(item);
            }
            break;
        case OpBeginAsyncProcess:
            if (adapter.DoIsAsyncProcessSupported() == Data::DataOk)
                adapter.DoBeginAsyncProcess();
            break;
        case OpTerminateAsyncProcess:
            if (adapter.DoIsAsyncProcessSupported() == Data::DataOk)
                adapter.DoTerminateAsyncProcess();
            break;
        }
    }
};

} // namespace UIKit
