// UpdatesManagerThread: the check queue. Requests for a software or a
// firmware check arrive from several threads and wait here, first in
// first out, each type once; the thread hands one type at a time to its
// listeners (the controller) and stays paused until Resume says that check
// has ended, so one check runs at a time. A type asked while that same
// type runs is queued once behind it (a modem found during a firmware
// check gets its own check). Add and Resume wake the thread; its cycle
// (Delays::queueCycle) only repeats the pause line, and an idle thread
// (not paused) has no cycle.
//
// Threads: DoWork and the hand-over on its own thread, holding the queue
// mutex, then the listener list's; Add, Resume, Stop from any other
// (Add also from inside the hand-over: the queue mutex is recursive).
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/Thread.h"

#include <atomic>
#include <list>

namespace LiveUpdateLib {

class KX_EXPORT UpdatesManagerThread : public Toolkit::Thread, public Toolkit::EventNotifier<UpdatesManagerEvent>
{
public:
    UpdatesManagerThread();
    virtual ~UpdatesManagerThread();

    bool Start();
    void Stop();
    bool Add(CheckUpdateType type);
    // The type waits in the queue.
    bool IsQueued(CheckUpdateType type);
    void Resume();
    // The type handed over and not resumed yet (CHECK_NONE when none).
    CheckUpdateType GetCurrentType() const { return m_eCurrentType; }
    bool IsPaused() const { return m_bPaused; }
    bool IsEmpty();

protected:
    int DoWork() override;

private:
    Toolkit::EventObject m_StopEvent;
    Toolkit::EventObject m_Wake;
    std::list<CheckUpdateType> m_lstQueue;
    Toolkit::Mutex m_mtxQueue;
    std::atomic<bool> m_bStopRequested;
    std::atomic<bool> m_bPaused;
    std::atomic<CheckUpdateType> m_eCurrentType;
};

typedef Toolkit::smart_ptr<UpdatesManagerThread, Toolkit::smart_ptr_policy> UpdatesManagerThreadPtr;

} // namespace LiveUpdateLib
