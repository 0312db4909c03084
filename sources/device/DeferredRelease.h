// Releasing an object that owns a thread from that very thread: its
// destructor would have to join the thread it runs on. A device whose last
// reference drops inside one of its own jobs or unsolicited-reply handlers
// hands its channels and dispatcher here; a short-lived thread of its own
// releases them, and their threads finish their current pass and are joined
// from there.
//
// Those threads are joined too, not left to run on: a release still under
// way when the process exits would leave a channel's thread running into
// the libraries' teardown. Each new release joins the ones that have ended,
// and the process waits for the rest as it exits, within a bound.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <chrono>
#include <functional>

namespace Devices {

// Runs `release` on a thread of its own; an exception from it is logged.
KX_EXPORT void ReleaseOnAnotherThread(std::function<void()> release);

// Waits up to `bound` for every release under way to end and joins their
// threads. False when some were still running at the bound (they are
// waited for again by the next call).
KX_EXPORT bool WaitForDeferredReleases(std::chrono::milliseconds bound);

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
