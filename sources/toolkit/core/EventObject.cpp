#include "toolkit/core/EventObject.h"

#include <chrono>

namespace Toolkit {

EventObject::EventObject(bool autoReset, bool signaled) : m_bSignaled(signaled), m_bAutoReset(autoReset) {}

EventObject::~EventObject() {}

void EventObject::Signal()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSignaled = true;
    // Every waiter looks: an automatic-reset flag is taken by the first.
    m_Changed.notify_all();
}

void EventObject::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSignaled = false;
}

bool EventObject::IsSignaled()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bSignaled;
}

bool EventObject::Wait(unsigned int ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto signaled = [this] { return m_bSignaled; };
    // A test (0) never sleeps: it is what IsCancelRequested and the like
    // call in their loops.
    if (ms == 0) {
        if (!m_bSignaled)
            return false;
    } else if (ms == c_uWaitForever) {
        m_Changed.wait(lock, signaled);
    } else if (!m_Changed.wait_for(lock, std::chrono::milliseconds(ms), signaled)) {
        return false;
    }
    if (m_bAutoReset)
        m_bSignaled = false;
    return true;
}

} // namespace Toolkit
