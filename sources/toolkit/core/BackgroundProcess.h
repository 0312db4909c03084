// BackgroundProcess: a worker thread that runs background operations from
// two FIFO queues, a preferred one always served first and a normal one.
//
// A worker made as a copy of another shares that worker's queues and queue
// lock but has its own thread and run flag, so several workers can serve one
// pair of queues (the thread pool does this). The loop polls: 500 ms of
// sleep when nothing can be taken, 100 ms of pause after every operation.
// It drops cancelled operations, skips unsupported and not yet due ones
// (keeping their order), repeats operations that have a repeat interval and
// puts back operations that ask to be delayed.
//
// Threads: AddOperation from any thread; the hooks, DoOperation and the
// started, ended and cancelled notifications on the worker's thread. A
// derived class that overrides a hook calls Stop() in its own destructor, so
// that the worker no longer calls into a half-destroyed object.
//
// When the last worker sharing the queues goes, every operation still
// queued gets its ended notification (front first) before the queues are
// freed.
#pragma once

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <deque>
#include <vector>

namespace Toolkit {

template <class T>
class BackgroundProcess : protected Thread
{
public:
    typedef smart_ptr<T, smart_ptr_policy> OperationPtr;
    typedef std::deque<OperationPtr> Queue;
    typedef smart_ptr<Queue, smart_ptr_policy> QueuePtr;

    // Ends every operation left in a queue when the queue is released.
    class ClearQueueAction : public smart_ptr_custom_action
    {
    public:
        explicit ClearQueueAction(Queue* queue) : m_pQueue(queue) {}
        virtual ~ClearQueueAction() {}
        // No lock: no worker uses the queue any more.
        virtual void BeforeRelease()
        {
            while (!m_pQueue->empty()) {
                OperationPtr op(m_pQueue->front());
                m_pQueue->pop_front();
                op->SendOperationEnded();
            }
        }

    private:
        Queue* m_pQueue;
    };

    explicit BackgroundProcess(bool start)
        : m_pPreferred(NewQueue()), m_pNormal(NewQueue()), m_pQueueLock(new Mutex(false)),
          m_pRunFlag(new EventObject(false, false))
    {
        if (start)
            Start();
    }

    // Shares `other`'s queues and queue lock.
    BackgroundProcess(const BackgroundProcess& other, bool start)
        : Thread(), m_pPreferred(other.m_pPreferred), m_pNormal(other.m_pNormal), m_pQueueLock(other.m_pQueueLock),
          m_pRunFlag(new EventObject(false, false))
    {
        if (start)
            Start();
    }

    // Stops and joins the worker (it finishes the operation in progress),
    // then releases the run flag, the queue lock and the queues.
    virtual ~BackgroundProcess() { Stop(); }

    // Appends `operation` (not null) to the preferred or the normal queue.
    // An idle worker finds it at its next cycle, within 500 ms.
    void AddOperation(OperationPtr operation, bool preferred)
    {
        if (!operation)
            return;
        MutexLocker lock(*m_pQueueLock);
        (preferred ? *m_pPreferred : *m_pNormal).push_back(operation);
    }

    // Sets the run flag and starts the worker; false when it is running.
    bool Start()
    {
        m_pRunFlag->Signal();
        if (Run())
            return true;
        return Thread::IsRunning();
    }

    // Clears the run flag and joins the worker; the loop ends after the
    // operation in progress. Safe to call more than once.
    void Stop()
    {
        m_pRunFlag->Reset();
        Thread::Wait();
    }

    // Clears the run flag without waiting, so that several workers can be
    // told to stop before they are joined one by one.
    void RequestStop() { m_pRunFlag->Reset(); }

    using Thread::GetId;
    using Thread::IsRunning;

    // Operations waiting in both queues (those being looked at by a worker
    // at this moment not included).
    size_t GetQueuedCount() const
    {
        MutexLocker lock(*m_pQueueLock);
        return m_pPreferred->size() + m_pNormal->size();
    }

protected:
    // The lock shared with the queues, for derived state that must be read
    // without the derived class's own (possibly long-held) lock.
    Mutex& GetQueueLock() const { return *m_pQueueLock; }

    // Calls `visit` on every operation waiting in the preferred or the
    // normal queue, front first, under the queue lock; the queue is left as
    // it is.
    template <class F>
    void ForEachQueued(bool preferred, F visit) const
    {
        MutexLocker lock(*m_pQueueLock);
        for (const OperationPtr& op : preferred ? *m_pPreferred : *m_pNormal)
            visit(op);
    }

    virtual bool BeforeOperation(OperationPtr operation) { return true; }
    virtual void AfterOperation(OperationPtr operation) {}
    virtual bool IsOperationSupported(OperationPtr operation) const { return true; }

    virtual int DoWork()
    {
        while (m_pRunFlag->Wait(0)) {
            Queue* from = m_pPreferred.get();
            OperationPtr op = GetOperation(*from);
            if (!op) {
                from = m_pNormal.get();
                op = GetOperation(*from);
            }
            if (!op) {
                Thread::Sleep(c_uIdleSleep);
                continue;
            }

            bool delayed = false;
            if (!BeforeOperation(op)) {
                op->SendOperationEnded();
            } else {
                delayed = op->DelayOperation();
                if (!delayed) {
                    op->SendOperationStarted();
                    op->DoOperation();
                    op->SendOperationEnded();
                }
                op->UpdateLastOperationDate();
            }
            AfterOperation(op);

            if ((op->GetRepeatInterval() != 0 || delayed) && !op->IsCancelRequested()) {
                MutexLocker lock(*m_pQueueLock);
                from->push_back(op);
            }
            op = OperationPtr();
            Thread::Sleep(c_uPause);
        }
        return 0;
    }

    // The next operation of `queue` to run, or null. Cancelled operations
    // are dropped with their cancelled notification; unsupported and not
    // yet due ones go back behind the rest, in their order.
    OperationPtr GetOperation(Queue& queue)
    {
        std::vector<OperationPtr> skipped;
        OperationPtr result;
        m_pQueueLock->Lock(c_uWaitForever);
        while (!queue.empty()) {
            OperationPtr op(queue.front());
            queue.pop_front();
            m_pQueueLock->Unlock();
            if (op->IsCancelRequested()) {
                op->SendOperationCanceled();
            } else if (!IsOperationSupported(op) || !IsDue(*op)) {
                skipped.push_back(op);
            } else {
                result = op;
            }
            op = OperationPtr();
            m_pQueueLock->Lock(c_uWaitForever);
            if (result)
                break;
        }
        for (const OperationPtr& op : skipped)
            queue.push_back(op);
        m_pQueueLock->Unlock();
        return result;
    }

    // Due when it runs once, has never run, or its interval has passed.
    // The elapsed time is taken modulo 2^32, so the tick count's wrap does
    // not hold a repeating operation back.
    static bool IsDue(const BackgroundOperation& op)
    {
        unsigned int repeat = 0, lastRun = 0;
        op.GetSchedule(repeat, lastRun);
        if (repeat == 0 || lastRun == 0)
            return true;
        return static_cast<unsigned int>(GetTickCount() - lastRun) > repeat;
    }

    static const unsigned int c_uIdleSleep = 500;
    static const unsigned int c_uPause = 100;

private:
    static QueuePtr NewQueue()
    {
        Queue* queue = new Queue();
        QueuePtr ptr(queue);
        ptr.AddCustomAction(new ClearQueueAction(queue));
        return ptr;
    }

    // Declared so that destruction releases the run flag, the lock, the
    // normal queue and then the preferred queue.
    QueuePtr m_pPreferred;
    QueuePtr m_pNormal;
    smart_ptr<Mutex, smart_ptr_policy> m_pQueueLock;
    smart_ptr<EventObject, smart_ptr_policy> m_pRunFlag;
};

} // namespace Toolkit
