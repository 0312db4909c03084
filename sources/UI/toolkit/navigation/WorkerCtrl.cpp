// The worker thread of screens and controllers: requests, one piece of work
// at a time, the started and finished events. Worker thread and requesters.
#include "UI/toolkit/navigation/WorkerCtrl.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/ThreadName.h"

#include <wx/debug.h>
#include <wx/window.h>

#include <exception>

namespace UIKit {

const wxEventType WorkerCtrl::EVT_WORKER_THREAD_STARTED = wxNewEventType();
const wxEventType WorkerCtrl::EVT_WORKER_THREAD_FINISHED = wxNewEventType();

// The thread is held rather than inherited: its GetId and Wait would clash
// with wxWindow's in an owner that is also a window.
class WorkerCtrl::Thread : public Toolkit::Thread
{
public:
    explicit Thread(WorkerCtrl& owner) : m_Owner(owner) {}
    ~Thread() override { Wait(); }

protected:
    int DoWork() override { return m_Owner.DoWork(); }

private:
    WorkerCtrl& m_Owner;
};

WorkerCtrl::WorkerCtrl()
    : m_Stop(false, false), m_WorkRequested(true, false), m_Busy(false, false), m_StartLock(false),
      m_pThread(new Thread(*this))
{
}

WorkerCtrl::~WorkerCtrl()
{
    if (m_pThread->IsRunning()) {
        // The owner did not stop its worker: a piece may be running on an
        // object whose derived parts are gone.
        KX_LOG_ERROR("The worker thread of a destroyed owner is still running: the owner must Stop() it first");
        wxFAIL_MSG("worker destroyed while its thread runs; the owner must call Stop() in its own destructor");
    }
    Stop();
}

void WorkerCtrl::RequestDoWork()
{
    {
        Toolkit::MutexLocker lock(m_StartLock);
        // A stopped worker starts nothing: no piece would run anyway.
        if (!m_Stop.IsSignaled() && !m_pThread->IsRunning())
            m_pThread->Run();
    }
    m_WorkRequested.Signal();
}

void WorkerCtrl::Stop()
{
    m_Stop.Signal();
    m_WorkRequested.Signal();
    {
        // A start under way has finished once the lock is had; none follows.
        Toolkit::MutexLocker lock(m_StartLock);
    }
    m_pThread->Wait();
}

bool WorkerCtrl::IsWorkerBusy()
{
    return m_Busy.IsSignaled();
}

bool WorkerCtrl::IsWorkerStopped()
{
    return m_Stop.IsSignaled();
}

int WorkerCtrl::DoWork()
{
    Toolkit::NameThisThread("kx-ui-worker");
    // The owner's window, when the owner is one; fully built by the time
    // the first request starts the thread.
    wxWindow* window = dynamic_cast<wxWindow*>(this);
    for (;;) {
        if (!m_WorkRequested.Wait(Toolkit::c_uWaitForever))
            break;
        if (m_Stop.IsSignaled())
            break;
        RunOnePiece(window);
    }
    return 0;
}

void WorkerCtrl::RunOnePiece(wxEvtHandler* window)
{
    m_Busy.Signal();
    if (window && !m_Stop.IsSignaled()) {
        wxCommandEvent started(EVT_WORKER_THREAD_STARTED, -1);
        window->AddPendingEvent(started);
    }
    // Whatever the owner's work throws ends here, at the edge of its thread.
    try {
        OnDoWork();
    } catch (const std::exception& e) {
        KX_LOG_ERROR("The worker's piece of work failed: " << e.what());
    } catch (...) {
        KX_LOG_ERROR("The worker's piece of work failed with an unknown exception");
    }
    // Not busy before the owner hears of the end: a screen that slides in
    // again once it has handled the finished event must find its worker
    // idle, or its new query would be refused.
    m_Busy.Reset();
    if (window && !m_Stop.IsSignaled()) {
        wxCommandEvent finished(EVT_WORKER_THREAD_FINISHED, -1);
        window->AddPendingEvent(finished);
    }
}

} // namespace UIKit
