// BackgroundOperation: a unit of background work with a repeat interval,
// three events (cancel requested, ended, running) and a listener list that
// hears when it starts, ends, is asked to cancel and is cancelled.
//
// Operations are created with new and owned through smart_ptr. A queue
// (BackgroundProcess, ThreadPool) runs DoOperation and sends the started,
// ended and cancelled notifications on its worker thread; CancelOperation
// notifies on the caller's thread. Each notification first calls the
// operation's own hook, then the listeners in order under the list's lock.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

namespace Toolkit {

class KX_EXPORT BackgroundOperationHandler
{
public:
    virtual ~BackgroundOperationHandler() {}
    virtual void OnOperationStarted() {}
    virtual void OnOperationEnded() {}
    virtual void OnOperationCanceledRequested() {}
    virtual void OnOperationCanceled() {}
};

class KX_EXPORT BackgroundOperation : public EventNotifier<BackgroundOperationHandler>
{
public:
    // `repeat`: 0 runs once; otherwise the operation runs again this many
    // milliseconds after its last run.
    explicit BackgroundOperation(unsigned int repeat = 0);
    virtual ~BackgroundOperation();

    // The work, on the queue's worker thread. Long work tests
    // IsCancelRequested() itself: cancelling does not interrupt it.
    virtual void DoOperation() = 0;
    // True asks the queue to skip this run and try again later.
    virtual bool DelayOperation() { return false; }
    // Own hooks, called before the listeners hear of the same event.
    virtual void OnOperationStarted() {}
    virtual void OnOperationEnded() {}
    virtual void OnOperationCanceledRequested() {}
    virtual void OnOperationCanceled() {}

    // Sets the cancel-requested event and notifies, on the caller's thread.
    // A queued operation is then dropped; a running one is not stopped.
    void CancelOperation();
    void SendOperationStarted();
    void SendOperationEnded();
    void SendOperationCanceled();
    // Last run = now.
    void UpdateLastOperationDate();
    // Last run = never: the operation is due at once.
    void ResetLastOperationDate();
    // Waits without limit for the ended event. An operation dropped from a
    // queue after a cancel never ends: do not wait on one you may cancel.
    bool Wait() const;
    // Waits up to `ms` for the ended event.
    bool WaitEnded(unsigned int ms) const;

    unsigned int GetRepeatInterval() const;
    void SetRepeatInterval(unsigned int ms);
    unsigned int GetLastOperationDate() const;
    // Both under the operation's lock, for a consistent due test.
    void GetSchedule(unsigned int& repeat, unsigned int& lastRun) const;

    bool IsCancelRequested() const { return m_CancelRequested.Wait(0); }
    bool IsEnded() const { return m_Ended.Wait(0); }
    bool IsOperationRunning() const { return m_Running.Wait(0); }

    EventObject& GetCancelRequestedEvent() const { return m_CancelRequested; }
    EventObject& GetEndedEvent() const { return m_Ended; }
    EventObject& GetRunningEvent() const { return m_Running; }

private:
    unsigned int m_uRepeat;
    unsigned int m_uLastRun;
    mutable EventObject m_CancelRequested;
    mutable EventObject m_Ended;
    mutable EventObject m_Running;
    mutable Mutex m_Mutex;
};

typedef smart_ptr<BackgroundOperation, smart_ptr_policy> BackgroundOperationPtr;

class OperationsStarter;

// Tells its starter, after the operation object is gone, that one
// registered operation less is alive.
class KX_EXPORT OperationDeletedNotifier : public smart_ptr_custom_action
{
public:
    explicit OperationDeletedNotifier(OperationsStarter& starter) : m_Starter(starter) {}
    virtual ~OperationDeletedNotifier() {}
    virtual void AfterRelease();

private:
    OperationsStarter& m_Starter;
};

// Base of classes that start operations: its destruction waits until every
// operation registered with OperationCreated has been deleted.
class KX_EXPORT OperationsStarter
{
public:
    OperationsStarter();
    virtual ~OperationsStarter();

    // Counts `operation` until its object is deleted; null is ignored.
    void OperationCreated(BackgroundOperationPtr operation);
    void OperationDeleted();
    // Returns once no registered operation is alive.
    void WaitOperations();
    unsigned int GetOperationCount() const;

private:
    mutable Mutex m_Mutex;
    unsigned int m_uCount;
    // Set while the count is 0.
    EventObject m_NoneAlive;
};

} // namespace Toolkit
