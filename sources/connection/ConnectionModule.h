// ConnectionModule: the per-device entry point for data connections. A
// connect loads the connection plug-in the device's settings name, opens a
// statistics record and queues the plug-in's job on the device; the module
// keeps the connection's status, rewrites the end of a job that stopped by
// itself into the stage it failed in, drives the statistics record from the
// statuses and passes every status to its listeners (ConnectionEvent).
//
// Threads and locks: ConnectAsync, Connect, Disconnect and
// ClearOperationAndEvent take the connect lock (Connect and Disconnect hold
// it while they poll); DisconnectAsync takes only the status lock, so a
// stop reaches a job that a Connect still waits for (a listener may ask it
// from its OnConnectionProgress); UpdateStatus runs on the reporting thread, takes the
// status lock for the status itself, reads the job's counters or stores the
// statistic with it released (I/O: a status read never waits for it), and
// then calls the listeners under the listener lock. Order: connect lock, job's notification lock,
// status lock, listener lock; the status lock is never held while the
// listeners are called, so a listener's DisconnectAsync (the status lock
// alone, briefly) cannot close a cycle. A listener stops a connection
// through `cancel` or DisconnectAsync, never through the other calls.
//
// A job whose cancel is requested before it ran is dropped unrun by the
// channel; the module then reports 8 itself and Disconnect does not wait
// for an end that cannot come.
//
// A job may tell why it ends (a cause, ConnectionTypes.h) before its last
// report; the module keeps the cause of the attempt's first end beside it.
//
// An end is kept as 8 only when this module was asked to stop (Disconnect,
// DisconnectAsync): the device cancels a job too, when the port under it is
// lost, and that end is a failure like any other the job did not ask for.
#pragma once

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionJob.h"
#include "connection/ConnectionProfile.h"
#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionTypes.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

namespace Devices {
class Device;
}

namespace Connection {

class ConnectionModule;

// The module's listener on its current job.
class KX_EXPORT ConnectOperationEvent : public Toolkit::BackgroundOperationHandler
{
public:
    explicit ConnectOperationEvent(ConnectionModule* module) : m_pModule(module) {}
    virtual ~ConnectOperationEvent() {}
    virtual void OnOperationEnded();
    virtual void OnOperationCanceled();

private:
    ConnectionModule* m_pModule;
};

// Chained onto the job's pointer: tells the module once the job object (and
// with it the plug-in library) is gone.
class KX_EXPORT ConnectionOperationNotifier : public Toolkit::smart_ptr_custom_action
{
public:
    explicit ConnectionOperationNotifier(ConnectionModule& module) : m_Module(module) {}
    virtual ~ConnectionOperationNotifier() {}
    virtual void AfterRelease();

private:
    ConnectionModule& m_Module;
};

class KX_EXPORT ConnectionModule : public Toolkit::EventNotifier<ConnectionEvent>
{
public:
    // `device` outlives the module.
    explicit ConnectionModule(Devices::Device& device);
    // Disconnects and waits until the job is gone.
    virtual ~ConnectionModule();

    ConnectionError ConnectAsync(ConnectionProfilePtr profile);
    // Waits (polling every 200 ms) until the connection is up (0) or over:
    // then the attempt's first final status (a failure's own reason, not
    // the 10 of the job's end after it), 10 for a plain end, 8 when it was
    // stopped on request (DisconnectAsync) before it was up.
    ConnectionError Connect(ConnectionProfilePtr profile);
    // Asks the current job to stop and returns; never waits for a Connect.
    void DisconnectAsync();
    // Stops the job and waits until it has ended (or was dropped unrun).
    ConnectionError Disconnect();

    // The record of the connection between its first 6 and its end; empty
    // otherwise.
    ConnectionStatisticPtr GetStats() const;
    ConnectionStatus GetStatus() const;
    // Why the current (or last) attempt's first end came, as its job told
    // it; 0 when it told none.
    ConnectionCause GetEndCause() const;

    // A status from the job or from the module's own handler.
    void UpdateStatus(ConnectionStatus status, bool& cancel);

    void OnOperationEnded();
    void OnOperationCanceled();
    void OnOperationDeleted();
    // The job was left unrun after DelayOperation with its cancel
    // requested: the channel drops it without a word.
    void OnOperationDropped();

    void ClearOperationAndEvent(bool wait);

    Devices::Device& GetDevice() const { return m_Device; }

    // The program paths the next connects hand to the plug-in (tests point
    // them at fakes); none at first.
    void SetProgramPaths(const ProgramPaths& paths);
    // The program paths a module starts with, for modules made where the
    // caller cannot reach them (a monitor plug-in's networks); none unless
    // set. Any thread.
    static void SetDefaultProgramPaths(const ProgramPaths& paths);
    static ProgramPaths GetDefaultProgramPaths();
    // How long clearing a job waits for it to start when it is still
    // queued (500 ms). Tests lengthen it: a wait for a job that will never
    // start then hangs instead of passing unseen.
    void SetStartWait(unsigned int ms);

    ConnectionModule(const ConnectionModule&) = delete;
    ConnectionModule& operator=(const ConnectionModule&) = delete;

private:
    // The job is neither queued nor running any more and never ended: only
    // the module holds it.
    bool IsDroppedUnrun() const;
    void ReportDroppedJob();

    Devices::Device& m_Device;
    ConnectionJobPtr m_pJob;
    Toolkit::smart_ptr<ConnectOperationEvent, Toolkit::smart_ptr_policy> m_pHandler;
    Toolkit::Mutex m_ConnectLock;
    ConnectionStatisticPtr m_pStatistic;
    unsigned long long m_uBytesReceived;
    unsigned long long m_uBytesSent;
    mutable Toolkit::Mutex m_StatusLock;
    bool m_bMonitoring;
    // DisconnectAsync was called for the current job: its end is kept as 8.
    bool m_bStopRequested;
    ConnectionStatus m_uStatus;
    // The current attempt's first final status; 0 before it has one.
    ConnectionStatus m_uFirstEnd;
    ConnectionCause m_uFirstEndCause = c_uCauseNone;
    Toolkit::EventObject m_JobDeleted;
    // The current job's end has been told (set while there is none).
    Toolkit::EventObject m_EndReported;
    // Under the connect lock.
    ProgramPaths m_ProgramPaths;
    unsigned int m_uStartWait;
};

typedef Toolkit::smart_ptr<ConnectionModule, Toolkit::smart_ptr_policy> ConnectionModulePtr;

} // namespace Connection
