// EventNotifier: the listener list of the system. Listeners are smart
// pointers held at most once each, called synchronously in insertion order
// on the sending thread while the list's recursive mutex is held. A
// listener added during a pass is called in the same pass. A listener
// removed during a pass (even by itself) is skipped from then on and its
// reference dropped when the outermost pass ends, so a pass never walks a
// freed entry.
#pragma once

#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <list>
#include <vector>

namespace Toolkit {

template <class Listener>
class EventNotifier
{
public:
    typedef smart_ptr<Listener, smart_ptr_policy> ListenerPtr;

    EventNotifier() : m_Mutex(false), m_nPassDepth(0) {}
    virtual ~EventNotifier() { m_Listeners.clear(); }

    // A null listener is ignored: a pass would call through it.
    void AddListener(ListenerPtr listener)
    {
        if (!listener)
            return;
        MutexLocker lock(m_Mutex);
        for (Entry& e : m_Listeners)
            if (!e.removed && e.listener == listener)
                return;
        m_Listeners.push_back(Entry{listener, false});
    }

    void RemoveListener(ListenerPtr listener)
    {
        MutexLocker lock(m_Mutex);
        for (auto it = m_Listeners.begin(); it != m_Listeners.end();) {
            if (!it->removed && it->listener == listener) {
                if (m_nPassDepth > 0) {
                    it->removed = true;
                    ++it;
                } else {
                    it = m_Listeners.erase(it);
                }
            } else {
                ++it;
            }
        }
    }

    size_t GetListenerCount()
    {
        MutexLocker lock(m_Mutex);
        size_t n = 0;
        for (Entry& e : m_Listeners)
            n += e.removed ? 0 : 1;
        return n;
    }

protected:
    // The shape of every Send... function: calls `f(listener)` on each live
    // entry in order, under the list's lock.
    // A listener that throws ends the pass; the list is left as a finished
    // pass leaves it.
    template <class F>
    void ForEachListener(F f)
    {
        MutexLocker lock(m_Mutex);
        PassScope pass(*this);
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
            if (it->removed)
                continue;
            ListenerPtr current(it->listener);
            f(current);
        }
    }

    // The live listeners at this moment, in order: for a sender that must
    // call them without holding the list's lock (a call that may wait long
    // must not hold up those who add or remove listeners meanwhile).
    std::vector<ListenerPtr> CopyListeners()
    {
        std::vector<ListenerPtr> copy;
        MutexLocker lock(m_Mutex);
        for (Entry& e : m_Listeners)
            if (!e.removed)
                copy.push_back(e.listener);
        return copy;
    }

    Mutex m_Mutex;

private:
    struct Entry
    {
        ListenerPtr listener;
        bool removed;
    };

    // One pass over the list; the outermost drops the entries removed
    // during it. The list's lock is held.
    class PassScope
    {
    public:
        explicit PassScope(EventNotifier& list) : m_List(list) { ++m_List.m_nPassDepth; }
        ~PassScope()
        {
            if (--m_List.m_nPassDepth != 0)
                return;
            for (auto it = m_List.m_Listeners.begin(); it != m_List.m_Listeners.end();) {
                if (it->removed)
                    it = m_List.m_Listeners.erase(it);
                else
                    ++it;
            }
        }

    private:
        EventNotifier& m_List;
    };

    std::list<Entry> m_Listeners;
    int m_nPassDepth;

    EventNotifier(const EventNotifier&) = delete;
    EventNotifier& operator=(const EventNotifier&) = delete;
};

} // namespace Toolkit
