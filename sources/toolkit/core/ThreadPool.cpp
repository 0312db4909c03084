#include "toolkit/core/ThreadPool.h"

#include "toolkit/core/PluginObject.h"
#include "toolkit/core/ThreadName.h"

#include <typeinfo>

namespace Toolkit {

smart_ptr<ThreadPool, smart_ptr_policy>* ThreadPool::s_pInstance = nullptr;

ThreadPoolOperationHelper::ThreadPoolOperationHelper(smart_ptr<detail::ThreadPoolLink, smart_ptr_policy> pool,
                                                     BackgroundOperation& operation)
    : m_pLink(pool), m_Operation(operation), m_bCounted(false)
{
}

ThreadPoolOperationHelper::~ThreadPoolOperationHelper() {}

void ThreadPoolOperationHelper::OnOperationEnded()
{
    MutexLocker lock(m_pLink->mutex);
    if (m_pLink->pool && !m_bCounted)
        m_bCounted = m_pLink->pool->OnOperationEnded(m_Operation);
}

void ThreadPoolOperationHelper::OnOperationCanceled()
{
    MutexLocker lock(m_pLink->mutex);
    if (m_pLink->pool && !m_bCounted)
        m_bCounted = m_pLink->pool->OnOperationCanceled(m_Operation);
}

ThreadPool::ThreadPool()
    : m_Mutex(false), m_uPending(0), m_uTrims(0), m_Stop(false, false), m_Trim(true, false),
      m_pLink(new detail::ThreadPoolLink(this))
{
    WorkerPtr first(new Worker(true));
    m_Workers.push_back(first);
    m_Workers.push_back(WorkerPtr(new Worker(*first, true)));
    Run();
}

ThreadPool::~ThreadPool()
{
    m_Stop.Signal();
    m_Trim.Signal();
    Wait();
    // Workers stop one by one; the last one ends what is left in the queues,
    // which still reaches this pool's counters.
    std::list<WorkerPtr> workers;
    {
        MutexLocker lock(m_Mutex);
        workers.swap(m_Workers);
    }
    for (WorkerPtr& w : workers)
        w->RequestStop();
    workers.clear();
    MutexLocker lock(m_pLink->mutex);
    m_pLink->pool = nullptr;
}

void ThreadPool::AddOperation(BackgroundOperationPtr operation, bool preferred)
{
    if (!operation)
        return;
    // An operation a plug-in made keeps the plug-in loaded while the pool
    // holds it: the program unloads its plug-ins before the pool ends, and
    // work still queued or running then (an operator search when the user
    // quits) would run unmapped code.
    if (smart_ptr_custom_action* reference = LibraryReference(&typeid(*operation)))
        operation.AddCustomAction(reference);
    MutexLocker lock(m_Mutex);
    ++m_uPending;
    if (m_uPending > m_Workers.size())
        m_Workers.push_back(WorkerPtr(new Worker(*m_Workers.front(), true)));
    operation->AddListener(smart_ptr<BackgroundOperationHandler, smart_ptr_policy>(
        new ThreadPoolOperationHelper(m_pLink, *operation)));
    m_Workers.front()->AddOperation(operation, preferred);
}

// A repeating operation stays pending across its runs until it ends after
// a cancel.
bool ThreadPool::OnOperationEnded(BackgroundOperation& operation)
{
    MutexLocker lock(m_Mutex);
    bool counted = false;
    if (m_uPending != 0 && (operation.GetRepeatInterval() == 0 || operation.IsCancelRequested())) {
        --m_uPending;
        counted = true;
    }
    m_Trim.Signal();
    return counted;
}

// Dropped cancelled. Not counted while it runs: it is counted down at its
// end then. (Its listener counts each operation once.)
bool ThreadPool::OnOperationCanceled(BackgroundOperation& operation)
{
    MutexLocker lock(m_Mutex);
    bool counted = false;
    if (m_uPending != 0 && !operation.IsOperationRunning()) {
        --m_uPending;
        counted = true;
    }
    m_Trim.Signal();
    return counted;
}

// Each wake-up removes about half the workers in excess of the pending
// operations, never going below the minimum. Removed workers are joined
// without the pool's mutex held.
int ThreadPool::DoWork()
{
    Toolkit::NameThisThread("kx-pool-trim");
    for (;;) {
        m_Trim.Wait(c_uWaitForever);
        if (m_Stop.Wait(0))
            return 0;
        std::list<WorkerPtr> removed;
        {
            MutexLocker lock(m_Mutex);
            const size_t keep = TrimmedWorkerCount(m_Workers.size(), m_uPending);
            while (m_Workers.size() > keep)
                removed.splice(removed.end(), m_Workers, m_Workers.begin());
            ++m_uTrims;
        }
        for (WorkerPtr& w : removed)
            w->RequestStop();
        removed.clear();
    }
}

size_t ThreadPool::TrimmedWorkerCount(size_t workers, unsigned int pending)
{
    size_t n = workers;
    size_t k = pending;
    while (n > 0 && k < n && n > c_uMinThreadCount) {
        --n;
        ++k;
    }
    return n;
}

size_t ThreadPool::GetWorkerCount()
{
    MutexLocker lock(m_Mutex);
    return m_Workers.size();
}

unsigned int ThreadPool::GetPendingCount()
{
    MutexLocker lock(m_Mutex);
    return m_uPending;
}

unsigned int ThreadPool::GetTrimCount()
{
    MutexLocker lock(m_Mutex);
    return m_uTrims;
}

} // namespace Toolkit
