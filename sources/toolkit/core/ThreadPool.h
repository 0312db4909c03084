// ThreadPool: the process-wide pool for short background operations that do
// not belong to a device channel.
//
// Workers are BackgroundProcess<BackgroundOperation> threads that all serve
// one pair of queues. The pool starts with two, adds one whenever more
// operations are unfinished than there are workers, and its own thread trims
// surplus workers (never below two) each time an operation ends or is
// cancelled. It follows its operations through a listener
// (ThreadPoolOperationHelper) registered on each one.
//
// Threads: AddOperation from any thread; OnOperationEnded/OnOperationCanceled
// on worker threads, inside the operation's listener pass. Lock order: the
// pool's mutex, then an operation's listener list, then the queue lock; so an
// operation must not be added again while the pool still holds it.
//
// The singleton (s_pInstance) is created and dropped by the toolkit's
// module.
#pragma once

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/BackgroundProcess.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <list>

namespace Toolkit {

class ThreadPool;

namespace detail {
// What a pool's operation listeners reach the pool through; cut when the
// pool is destroyed, so an operation that outlives its pool never calls
// into it.
struct ThreadPoolLink
{
    ThreadPoolLink(ThreadPool* p) : pool(p), mutex(false) {}
    ThreadPool* pool;
    Mutex mutex;
};
} // namespace detail

class KX_EXPORT ThreadPoolOperationHelper : public BackgroundOperationHandler
{
public:
    ThreadPoolOperationHelper(smart_ptr<detail::ThreadPoolLink, smart_ptr_policy> pool,
                              BackgroundOperation& operation);
    virtual ~ThreadPoolOperationHelper();
    virtual void OnOperationEnded();
    virtual void OnOperationCanceled();

private:
    smart_ptr<detail::ThreadPoolLink, smart_ptr_policy> m_pLink;
    BackgroundOperation& m_Operation;
    // Counted down once: its end and its cancel may both be told.
    bool m_bCounted;
};

class KX_EXPORT ThreadPool : protected Thread
{
public:
    typedef BackgroundProcess<BackgroundOperation> Worker;
    typedef smart_ptr<Worker, smart_ptr_policy> WorkerPtr;

    // Starts two workers and the trimming thread.
    ThreadPool();
    // Stops the trimming thread, then every worker; operations still queued
    // get their ended notification.
    virtual ~ThreadPool();

    // Queues `operation` (preferred ones run before all others); null is
    // ignored. Grows the pool when more operations are unfinished than
    // there are workers.
    void AddOperation(BackgroundOperationPtr operation, bool preferred);

    // True when the operation was counted down (no longer pending).
    bool OnOperationEnded(BackgroundOperation& operation);
    bool OnOperationCanceled(BackgroundOperation& operation);

    // Workers left by one trim of `workers` with `pending` operations: about
    // half the surplus is removed (rounded up), never below the minimum.
    static size_t TrimmedWorkerCount(size_t workers, unsigned int pending);

    size_t GetWorkerCount();
    unsigned int GetPendingCount();
    // Number of trimming passes done so far.
    unsigned int GetTrimCount();

    static smart_ptr<ThreadPool, smart_ptr_policy>* s_pInstance;
    static const unsigned int c_uMinThreadCount = 2;

protected:
    virtual int DoWork();

private:
    std::list<WorkerPtr> m_Workers;
    Mutex m_Mutex;
    unsigned int m_uPending;
    unsigned int m_uTrims;
    EventObject m_Stop;
    EventObject m_Trim;
    smart_ptr<detail::ThreadPoolLink, smart_ptr_policy> m_pLink;
};

} // namespace Toolkit
