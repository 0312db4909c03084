// A flag that stays set while at least one holder is inside (a count of
// pending walks or disconnections), so that the first of two overlapping
// holders to leave does not clear it under the second. Any thread.
#pragma once

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"

namespace VoravEzivazo {
namespace detail {

class PendingFlag
{
public:
    PendingFlag() : m_mutex(false), m_count(0), m_event(false, false) {}

    void Enter()
    {
        Toolkit::MutexLocker lock(m_mutex);
        if (m_count++ == 0)
            m_event.Signal();
    }
    void Leave()
    {
        Toolkit::MutexLocker lock(m_mutex);
        if (m_count > 0 && --m_count == 0)
            m_event.Reset();
    }
    bool IsSet() { return m_event.Wait(0); }

    // Enters for the life of the scope.
    class Scope
    {
    public:
        explicit Scope(PendingFlag& flag) : m_flag(flag) { m_flag.Enter(); }
        ~Scope() { m_flag.Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PendingFlag& m_flag;
    };

    PendingFlag(const PendingFlag&) = delete;
    PendingFlag& operator=(const PendingFlag&) = delete;

private:
    Toolkit::Mutex m_mutex;
    unsigned int m_count;
    Toolkit::EventObject m_event;
};

} // namespace detail
} // namespace VoravEzivazo
