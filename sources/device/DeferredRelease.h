// Releasing an object that owns a thread from that very thread: its
// destructor would have to join the thread it runs on. A device whose last
// reference drops inside one of its own jobs or unsolicited-reply handlers
// hands its channels and dispatcher here; a short-lived thread of its own
// releases them, and their threads finish their current pass and are joined
// from there.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <functional>

namespace Devices {

// Runs `release` on a new detached thread.
KX_EXPORT void ReleaseOnAnotherThread(std::function<void()> release);

// Moves the reference out of `ptr` (left null) and drops it on another
// thread.
template <class T, class P>
void ReleaseOnAnotherThread(Toolkit::smart_ptr<T, P>& ptr)
{
    if (!ptr)
        return;
    Toolkit::smart_ptr<T, P>* holder = new Toolkit::smart_ptr<T, P>(ptr);
    ptr = Toolkit::smart_ptr<T, P>();
    ReleaseOnAnotherThread([holder]() { delete holder; });
}

} // namespace Devices
