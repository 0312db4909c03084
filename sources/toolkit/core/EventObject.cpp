#include "toolkit/core/EventObject.h"

namespace Toolkit {

static const unsigned int c_uWaitSlice = 200;

EventObject::EventObject(bool autoReset, bool signaled)
    : m_bSignaled(signaled), m_bAutoReset(autoReset), m_Mutex(false)
{
}

EventObject::~EventObject() {}

void EventObject::Signal()
{
    MutexLocker lock(m_Mutex);
    m_bSignaled = true;
}

void EventObject::Reset()
{
    MutexLocker lock(m_Mutex);
    m_bSignaled = false;
}

bool EventObject::IsSignaled()
{
    MutexLocker lock(m_Mutex);
    return m_bSignaled;
}

bool EventObject::TestAndTake()
{
    MutexLocker lock(m_Mutex);
    if (!m_bSignaled)
        return false;
    if (m_bAutoReset)
        m_bSignaled = false;
    return true;
}

bool EventObject::Wait(unsigned int ms)
{
    unsigned int remaining = ms;
    for (;;) {
        if (TestAndTake())
            return true;
        if (ms == c_uWaitForever) {
            SleepMilliseconds(c_uWaitSlice);
        } else if (remaining > c_uWaitSlice) {
            remaining -= c_uWaitSlice;
            SleepMilliseconds(c_uWaitSlice);
        } else if (remaining == 0) {
            return false;
        } else {
            SleepMilliseconds(remaining);
            remaining = 0;
        }
    }
}

} // namespace Toolkit
