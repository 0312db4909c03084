// A manual- or automatic-reset flag with a timed wait. A waiter resumes as
// soon as the flag is set (no polling). May be signalled, reset and waited
// on from any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <condition_variable>
#include <mutex>

namespace Toolkit {

class KX_EXPORT EventObject
{
public:
    explicit EventObject(bool autoReset = false, bool signaled = false);
    ~EventObject();

    void Signal();
    void Reset();
    // 0 tests once, c_uWaitForever waits without limit. True when the flag was
    // found set (and cleared, for an automatic-reset event).
    bool Wait(unsigned int ms);
    // Reads the flag without taking it.
    bool IsSignaled();

    EventObject(const EventObject&) = delete;
    EventObject& operator=(const EventObject&) = delete;

private:
    bool m_bSignaled;
    bool m_bAutoReset;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
};

} // namespace Toolkit
