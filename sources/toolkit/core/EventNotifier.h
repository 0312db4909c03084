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
    template <class F>
    void ForEachListener(F f)
    {
        MutexLocker lock(m_Mutex);
        ++m_nPassDepth;
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
            if (it->removed)
                continue;
            ListenerPtr current(it->listener);
            f(current);
        }
        if (--m_nPassDepth == 0) {
            for (auto it = m_Listeners.begin(); it != m_Listeners.end();) {
                if (it->removed)
                    it = m_Listeners.erase(it);
                else
                    ++it;
            }
        }
    }

    Mutex m_Mutex;

private:
    struct Entry
    {
        ListenerPtr listener;
        bool removed;
    };

    std::list<Entry> m_Listeners;
    int m_nPassDepth;

    EventNotifier(const EventNotifier&) = delete;
    EventNotifier& operator=(const EventNotifier&) = delete;
};

} // namespace Toolkit
