// UIKit::WorkerCtrl: one background thread that does one piece of work
// (OnDoWork) each time it is asked to, and tells the owner's window when a
// piece starts and ends. Screens run their background query with it each
// time they slide in; plug-in screens and controllers ask for work when a
// device is found or a month changes.
//
// Threads: RequestDoWork from any thread; OnDoWork runs on the worker's
// own thread and must not touch windows (the started and finished events
// reach the owner's window through its event queue, on the GUI thread).
// Requests are not counted: several before the worker looks make one
// piece, one made during a piece makes exactly one more.
//
// Ownership: an owner whose OnDoWork reads its own fields calls Stop() in
// its own destructor, before those fields go (ScreenCtrl does); by the
// time ~WorkerCtrl runs the owner's override is gone, so ~WorkerCtrl
// treats a thread still running as a fault (asserted and logged) and only
// joins it.
#pragma once

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <wx/event.h>

#include <memory>

namespace UIKit {

class KX_EXPORT WorkerCtrl
{
public:
    WorkerCtrl();
    virtual ~WorkerCtrl();

    // Starts the thread on the first call, then asks for one piece of work.
    // Any thread. After Stop nothing runs any more.
    void RequestDoWork();
    // Ends the thread and joins it; a piece under way is finished first
    // (its finished event is then not posted). At once when no thread was
    // started. Not from the worker thread itself.
    void Stop();
    // True while OnDoWork runs; any thread, never waits.
    bool IsWorkerBusy();
    // True once Stop has been asked for.
    bool IsWorkerStopped();

    static const wxEventType EVT_WORKER_THREAD_STARTED;
    static const wxEventType EVT_WORKER_THREAD_FINISHED;

    WorkerCtrl(const WorkerCtrl&) = delete;
    WorkerCtrl& operator=(const WorkerCtrl&) = delete;

protected:
    // The thread's body: waits for requests, runs OnDoWork, posts the
    // events. Its result is 0.
    virtual int DoWork();
    // The owner's piece of work, on the worker thread.
    virtual void OnDoWork() = 0;

private:
    class Thread;
    // One piece: busy set, events posted to `window` (may be null).
    void RunOnePiece(wxEvtHandler* window);

    Toolkit::EventObject m_Stop;
    Toolkit::EventObject m_WorkRequested;
    Toolkit::EventObject m_Busy;
    // Serialises starting the thread against Stop.
    Toolkit::Mutex m_StartLock;
    std::unique_ptr<Thread> m_pThread;
};

} // namespace UIKit
