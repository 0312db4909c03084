// EventNotifierEx: a listener list with a first-in first-out event queue and
// a dispatch thread of its own. Posting returns at once; sending waits until
// the event has been offered to every listener, so listeners can answer
// through references the event carries. Events from every sender share one
// queue and reach the listeners strictly one after the other.
//
// Threads: Post and Send from any thread; DispatchEvent on the notifier's
// thread, under the listener list's lock (never the queue lock). A Send
// issued on the notifier's own thread (from inside a listener) is dispatched
// in place instead of waiting for itself. Events still queued at destruction
// are not dispatched, but their senders are released. A listener that
// throws ends that event's pass (logged); its sender is released too.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/ThreadName.h"

#include <deque>
#include <pthread.h>
#include <sched.h>

namespace Toolkit {

template <class Listener>
class Event
{
public:
    Event() : m_Completed(false, false) {}
    virtual ~Event() {}

    virtual void DispatchEvent(Listener& listener) = 0;

    // Set once the event has been offered to every listener, or dropped.
    void Complete() { m_Completed.Signal(); }
    bool WaitCompleted(unsigned int ms) { return m_Completed.Wait(ms); }
    bool IsCompleted() { return m_Completed.IsSignaled(); }

private:
    EventObject m_Completed;
};

template <class Listener>
class EventNotifierEx : public EventNotifier<Listener>, private Thread
{
public:
    typedef smart_ptr<Event<Listener>, smart_ptr_policy> EventPtr;

    EventNotifierEx() : m_QueueLock(false), m_Wake(true, false), m_Stop(false, false), m_bThreadStarted(false)
    {
        m_bThreadStarted = Run();
    }

    virtual ~EventNotifierEx() { Shutdown(); }

    void Post(EventPtr event)
    {
        if (!event)
            return;
        {
            MutexLocker lock(m_QueueLock);
            if (m_Stop.IsSignaled()) {
                // Too late: nobody will dispatch it.
                event->Complete();
                return;
            }
            m_Queue.push_back(event);
        }
        // Outside the lock: the woken thread takes the lock first thing and
        // would only sleep again on it.
        m_Wake.Signal();
        if (!m_bThreadStarted)
            DispatchInPlace(event);
    }

    void Send(EventPtr event)
    {
        if (!event)
            return;
        if (IsEventThread()) {
            // Waiting here would wait for ourselves: dispatch it now.
            DispatchInPlace(event);
            return;
        }
        Post(event);
        event->WaitCompleted(c_uWaitForever);
    }

    // True from the start of Shutdown on: nothing more is dispatched.
    bool IsShuttingDown() { return m_Stop.IsSignaled(); }

    bool IsEventThread() const { return m_bThreadStarted && pthread_equal(GetId(), pthread_self()) != 0; }

    size_t GetQueuedEventCount()
    {
        MutexLocker lock(m_QueueLock);
        return m_Queue.size();
    }

protected:
    // Finishes the event in progress and stops the thread, then drops the
    // queued events without dispatching them; each dropped event is
    // completed, so that a sender waiting in Send goes on instead of
    // blocking for ever. Later posts are dropped the same way. A derived
    // class calls it first in its destructor, so that no listener runs
    // while its members go. Idempotent.
    void Shutdown()
    {
        {
            MutexLocker lock(m_QueueLock);
            m_Stop.Signal();
            m_Wake.Signal();
        }
        Thread::Wait();
        std::deque<EventPtr> dropped;
        EventPtr current;
        {
            MutexLocker lock(m_QueueLock);
            current = m_pCurrent;
            m_pCurrent = EventPtr();
            dropped.swap(m_Queue);
        }
        if (current)
            current->Complete();
        for (EventPtr& e : dropped)
            e->Complete();
    }

    // Offers `event` to every listener in order, under the list's lock.
    void DispatchToListeners(EventPtr event)
    {
        this->ForEachListener([&event](typename EventNotifier<Listener>::ListenerPtr& l) { event->DispatchEvent(*l); });
    }

    virtual int DoWork()
    {
        NameThisThread("kx-device-event");
        for (;;) {
            if (!m_Wake.Wait(c_uWaitForever) || m_Stop.IsSignaled())
                return 0;
            EventPtr previous;
            m_QueueLock.Lock(c_uWaitForever);
            while (!m_Queue.empty()) {
                if (m_Stop.IsSignaled())
                    break;
                // The last event stays current (and its device alive) until
                // the next one is taken; it is released outside the lock.
                previous = m_pCurrent;
                m_pCurrent = m_Queue.front();
                m_Queue.pop_front();
                EventPtr current(m_pCurrent);
                m_QueueLock.Unlock();
                previous = EventPtr();
                DispatchAndComplete(current);
                current = EventPtr();
                // Gives the processor up between events without sleeping:
                // a zero-length sleep waits for the timer, one more wake-up
                // for every event. After the last one the wait below gives
                // it up anyway; a yield there only costs a switch.
                if (GetQueuedEventCount() != 0)
                    sched_yield();
                m_QueueLock.Lock(c_uWaitForever);
            }
            m_QueueLock.Unlock();
        }
    }

private:
    // The event is taken out of the queue first when it is still there.
    void DispatchInPlace(EventPtr event)
    {
        {
            MutexLocker lock(m_QueueLock);
            for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it)
                if (*it == event) {
                    m_Queue.erase(it);
                    break;
                }
        }
        DispatchAndComplete(event);
    }

    // The notifier's thread is the edge of the listeners' code: what one
    // throws ends that event's pass and is logged, and the event is
    // completed all the same, so its sender goes on.
    void DispatchAndComplete(EventPtr event)
    {
        Guarded("a listener of a queued event", [&] { DispatchToListeners(event); });
        event->Complete();
    }

    Mutex m_QueueLock;
    std::deque<EventPtr> m_Queue;
    EventObject m_Wake;
    EventObject m_Stop;
    EventPtr m_pCurrent;
    bool m_bThreadStarted;
};

} // namespace Toolkit
