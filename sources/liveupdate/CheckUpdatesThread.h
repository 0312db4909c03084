// CheckUpdatesThread: the automatic check timer. Started by Create, it
// asks its listeners for a check (OnCheckUpdateRequested) about 15 s after
// it starts, then, on each later pass (every 30 min until a result was
// reported, then hourly), again whenever the stored next-check time
// ("DateTimeCheck") has passed; each request moves that time on by the
// period ("Frequency" hours) from now. IsChecked tells whether a result
// came since the first request.
//
// Threads: DoWork and the requests on its own thread; the rest on the
// owner's (SetChecked also on the check worker's, through the
// controller).
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <atomic>

namespace LiveUpdateLib {

class CheckUpdatesThread;
typedef Toolkit::smart_ptr<CheckUpdatesThread, Toolkit::smart_ptr_policy> CheckUpdatesThreadPtr;

class KX_EXPORT CheckUpdatesThread : public Toolkit::Thread, public Toolkit::EventNotifier<LiveUpdateEvent>
{
public:
    // A started timer with that period in hours.
    static CheckUpdatesThreadPtr Create(int frequency);
    virtual ~CheckUpdatesThread();

    void Stop(bool notify);
    void SetChecked(bool checked);
    bool IsChecked() const { return m_bChecked; }

protected:
    explicit CheckUpdatesThread(int frequency);
    int DoWork() override;

private:
    void Request();

    Toolkit::EventObject m_StopEvent;
    int m_nFrequency;
    std::atomic<bool> m_bChecked;
    std::atomic<bool> m_bFirstCheckRequested;
};

} // namespace LiveUpdateLib
