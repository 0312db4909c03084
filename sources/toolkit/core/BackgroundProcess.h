// BackgroundProcess: a worker thread that runs background operations from
// two FIFO queues, a preferred one always served first and a normal one.
//
// A worker made as a copy of another shares that worker's queues and queue
// lock but has its own thread and run flag, so several workers can serve one
// pair of queues (the thread pool does this). An idle worker sleeps until an
// operation is queued (Wake), until the next repeating operation is due, or
// until it is stopped; it never polls an empty queue. After every operation
// it pauses 100 ms (devices may need the gap between two jobs).
// It drops cancelled operations, skips unsupported and not yet due ones
// (keeping their order), repeats operations that have a repeat interval and
// puts back operations that ask to be delayed. An operation that a worker's
// BeforeOperation refused goes back with a wake-up, so that the worker meant
// for it sees it. A derived class whose own state decides what is supported
// or due calls Wake when that state changes.
//
// Threads: AddOperation from any thread; the hooks, DoOperation and the
// started, ended and cancelled notifications on the worker's thread. A
// derived class that overrides a hook calls Stop() in its own destructor, so
// that the worker no longer calls into a half-destroyed object. Nothing an
// operation, its listeners or a hook throws leaves the worker: it is logged
// and the worker goes on with the next operation.
//
// When the last worker sharing the queues goes, every operation still
// queued gets its ended notification (front first) before the queues are
// freed.
#pragma once

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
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

    // What wakes the workers of one pair of queues: a count of changes and
    // its condition.
    struct WakeSignal
    {
        std::mutex mutex;
        std::condition_variable changed;
        unsigned long long generation = 0;
    };
    typedef smart_ptr<WakeSignal, smart_ptr_policy> WakeSignalPtr;

    explicit BackgroundProcess(bool start)
        : m_pPreferred(NewQueue()), m_pNormal(NewQueue()), m_pQueueLock(new Mutex(false)),
          m_pRunFlag(new EventObject(false, false)), m_pWake(new WakeSignal())
    {
        if (start)
            Start();
    }

    // Shares `other`'s queues, queue lock and wake signal.
    BackgroundProcess(const BackgroundProcess& other, bool start)
        : Thread(), m_pPreferred(other.m_pPreferred), m_pNormal(other.m_pNormal), m_pQueueLock(other.m_pQueueLock),
          m_pRunFlag(new EventObject(false, false)), m_pWake(other.m_pWake)
    {
        if (start)
            Start();
    }

    // Stops and joins the worker (it finishes the operation in progress),
    // then releases the run flag, the queue lock and the queues.
    virtual ~BackgroundProcess() { Stop(); }

    // Appends `operation` (not null) to the preferred or the normal queue
    // and wakes the idle workers.
    void AddOperation(OperationPtr operation, bool preferred)
    {
        if (!operation)
            return;
        {
            MutexLocker lock(*m_pQueueLock);
            (preferred ? *m_pPreferred : *m_pNormal).push_back(operation);
        }
        Wake();
    }

    // Idle workers of these queues look at them again.
    void Wake()
    {
        std::lock_guard<std::mutex> lock(m_pWake->mutex);
        ++m_pWake->generation;
        m_pWake->changed.notify_all();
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
        RequestStop();
        Thread::Wait();
    }

    // Clears the run flag without waiting, so that several workers can be
    // told to stop before they are joined one by one.
    void RequestStop()
    {
        m_pRunFlag->Reset();
        Wake();
    }

    using Thread::GetId;
    using Thread::IsRunning;

    // Takes every operation out of both queues, preferred first.
    std::vector<OperationPtr> TakeAll()
    {
        std::vector<OperationPtr> taken;
        MutexLocker lock(*m_pQueueLock);
        taken.assign(m_pPreferred->begin(), m_pPreferred->end());
        taken.insert(taken.end(), m_pNormal->begin(), m_pNormal->end());
        m_pPreferred->clear();
        m_pNormal->clear();
        return taken;
    }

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
    // Whether `operation` is due when a worker looks at the queue, without
    // the queue lock; a derived class may add conditions of its own. The
    // schedule alone is checked again when the operation is taken.
    virtual bool IsOperationDue(const OperationPtr& operation) const { return IsDue(*operation); }

    virtual int DoWork()
    {
        for (;;) {
            // Read before the run flag: a stop between the two still wakes
            // the wait below.
            const unsigned long long seen = WakeGeneration();
            if (!m_pRunFlag->Wait(0))
                break;
            unsigned int nextDue = c_uWaitForever;
            Queue* from = m_pPreferred.get();
            OperationPtr op = GetOperation(*from, &nextDue);
            if (!op) {
                from = m_pNormal.get();
                op = GetOperation(*from, &nextDue);
            }
            if (!op) {
                WaitForWork(seen, nextDue);
                continue;
            }

            bool refused = false;
            const bool delayed = RunOperation(op, refused);
            if ((op->GetRepeatInterval() != 0 || delayed) && !op->IsCancelRequested()) {
                {
                    MutexLocker lock(*m_pQueueLock);
                    from->push_back(op);
                }
                // Refused: while this worker held it, the one that is to run
                // it (a job pinned to another worker) may have found the
                // queue without it and gone to sleep.
                if (refused)
                    Wake();
            } else if (op->GetRepeatInterval() != 0 && !delayed) {
                // A repeating one cancelled while it ran: dropped here as the
                // queue drops a cancelled operation, with its notification,
                // or whoever counts it waits for it for ever. (A delayed one
                // that is cancelled is reported by whoever cancels it.)
                Guarded("an operation's cancelled notification", [&] { op->SendOperationCanceled(); });
            }
            op = OperationPtr();
            Thread::Sleep(c_uPause);
        }
        return 0;
    }

    // The next operation of `queue` to run, or null. Cancelled operations
    // are dropped with their cancelled notification; unsupported and not
    // yet due ones before the one taken go back behind the rest, in their
    // order. `nextDue`, when given, is lowered to the milliseconds until the
    // first skipped operation falls due.
    //
    // The queue is looked at through a copy, the tests run without the
    // queue lock (they take the derived class's locks), and nothing leaves
    // the queue until it is taken: another worker never finds it emptied
    // for a moment and goes to sleep over work it could do.
    OperationPtr GetOperation(Queue& queue, unsigned int* nextDue = nullptr)
    {
        for (;;) {
            std::vector<OperationPtr> snapshot;
            {
                MutexLocker lock(*m_pQueueLock);
                snapshot.assign(queue.begin(), queue.end());
            }
            std::vector<OperationPtr> skipped;
            OperationPtr candidate;
            for (const OperationPtr& op : snapshot) {
                if (op->IsCancelRequested()) {
                    if (Remove(queue, op))
                        op->SendOperationCanceled();
                } else if (!IsOperationSupported(op)) {
                    skipped.push_back(op);
                } else if (!IsOperationDue(op)) {
                    if (nextDue)
                        *nextDue = std::min(*nextDue, TimeUntilDue(*op));
                    skipped.push_back(op);
                } else {
                    candidate = op;
                    break;
                }
            }
            if (!candidate)
                return OperationPtr();
            MutexLocker lock(*m_pQueueLock);
            typename Queue::iterator it = std::find(queue.begin(), queue.end(), candidate);
            // Taken by another worker meanwhile: look again. Taken, run and
            // put back meanwhile: still in the queue but no longer due, and
            // running it again now would run a repeating job twice at once.
            if (it == queue.end() || !IsDue(*candidate))
                continue;
            queue.erase(it);
            for (const OperationPtr& op : skipped) {
                typename Queue::iterator at = std::find(queue.begin(), queue.end(), op);
                if (at == queue.end())
                    continue;
                queue.erase(at);
                queue.push_back(op);
            }
            return candidate;
        }
    }

    // True when `op` was still in `queue` and is now out of it.
    bool Remove(Queue& queue, const OperationPtr& op)
    {
        MutexLocker lock(*m_pQueueLock);
        typename Queue::iterator it = std::find(queue.begin(), queue.end(), op);
        if (it == queue.end())
            return false;
        queue.erase(it);
        return true;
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

    // Milliseconds after which a repeating operation that is not due is
    // due for certain. The tick count moves in steps (10 ms), so one step
    // more: a wait that ends while the count still shows the interval
    // not passed would be followed by short waits until the step comes.
    static unsigned int TimeUntilDue(const BackgroundOperation& op)
    {
        unsigned int repeat = 0, lastRun = 0;
        op.GetSchedule(repeat, lastRun);
        const unsigned int elapsed = static_cast<unsigned int>(GetTickCount() - lastRun);
        return elapsed > repeat ? 0 : repeat - elapsed + 1 + GetTickStep();
    }

    // The pause after every operation.
    static const unsigned int c_uPause = 100;

private:
    unsigned long long WakeGeneration()
    {
        std::lock_guard<std::mutex> lock(m_pWake->mutex);
        return m_pWake->generation;
    }

    // Sleeps until the queues change after `seen`, the worker is stopped, or
    // `ms` pass (c_uWaitForever: no limit).
    void WaitForWork(unsigned long long seen, unsigned int ms)
    {
        std::unique_lock<std::mutex> lock(m_pWake->mutex);
        const auto woken = [&] { return m_pWake->generation != seen; };
        if (ms == c_uWaitForever)
            m_pWake->changed.wait(lock, woken);
        else
            m_pWake->changed.wait_for(lock, std::chrono::milliseconds(ms), woken);
    }

    // Runs `op` once with the hooks around it; true when it asked to be
    // delayed. `refused`: BeforeOperation turned it down. The worker's
    // thread is the edge of the operation's code, its listeners' and the
    // hooks': what they throw is logged here and the worker goes on. A hook
    // that throws counts as a refusal; a listener that throws does not keep
    // the operation from running, and an operation that started always gets
    // its ended notification, so nobody waits on it for ever.
    bool RunOperation(const OperationPtr& op, bool& refused)
    {
        bool accepted = false;
        Guarded("a worker's check before an operation", [&] { accepted = BeforeOperation(op); });
        bool delayed = false;
        refused = !accepted;
        if (!accepted) {
            Guarded("an operation's ended notification", [&] { op->SendOperationEnded(); });
        } else {
            Guarded("an operation's delay check", [&] { delayed = op->DelayOperation(); });
            if (!delayed) {
                Guarded("an operation's started notification", [&] { op->SendOperationStarted(); });
                Guarded("a background operation", [&] { op->DoOperation(); });
                Guarded("an operation's ended notification", [&] { op->SendOperationEnded(); });
            }
            op->UpdateLastOperationDate();
        }
        Guarded("a worker's work after an operation", [&] { AfterOperation(op); });
        return delayed;
    }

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
    WakeSignalPtr m_pWake;
};

} // namespace Toolkit
