// How the network manager and the SIM adapter run their jobs: queue a job
// in the first-served queue of the device's channels, count it as alive
// until its object is deleted, and, for a synchronous operation, wait for
// its end as every device job's caller does (device/JobWait.h). The jobs'
// code lives in the plug-in's library, so the owner's destruction waits
// until none of its jobs exists any more.
//
// The queue is the device's AddOperation (DeviceJobQueue); tests may give
// another, a channel of their own.
//
// Threads: any caller thread; the count changes on the caller's thread and
// on whichever thread drops a job's last reference.
#pragma once

#include "device/CommunicationJob.h"
#include "device/JobWait.h"
#include "deviceplugins/NetworkJobs.h"
#include "toolkit/core/BackgroundOperation.h"

namespace Devices {

class PluginJobs : private Toolkit::OperationsStarter
{
public:
    explicit PluginJobs(JobQueue queue) : m_Queue(std::move(queue)) {}
    // Waits until every job queued through this object is gone.
    virtual ~PluginJobs() {}

    // Runs the job and returns its result; 1 when no channel takes it, or
    // when its channel drops it unrun.
    uint32_t PerformOperation(NetworkMgrOperationPtr job);
    // Queues the job; 0 when queued, 1 when not.
    uint32_t PerformOperationAsync(NetworkMgrOperationPtr job);

    // Jobs queued through this object that still exist.
    unsigned int GetLiveOperations() const { return GetOperationCount(); }

private:
    JobQueue m_Queue;
};

// The operator a device holds after a selection succeeded: the selected
// one's name, chosen by hand, with its access technology; or, for
// automatic selection (null), an unnamed operator chosen automatically.
OperatorPtr OperatorAfterSelection(const OperatorPtr& selected);
// Whether the operator the modem reports (`current`, as +COPS? reads) shows
// the selection of `selected` done: registered (a name) and automatic for
// a null one; else chosen by hand, under one of its names, and on its
// access technology when both are known.
bool SelectionTookEffect(const OperatorPtr& current, const OperatorPtr& selected);

} // namespace Devices
