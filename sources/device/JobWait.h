// The one way a caller runs a device job and waits for its result: the job
// goes to the front of the device's queues, is counted as alive by its
// owner until its object is deleted (so the owner, whose code the job runs,
// is not destroyed first), and the caller waits for its end without a time
// limit of its own (the job's commands carry the time-outs). A job that
// never runs ends the wait too: its queue went with the device (the queued
// jobs get their ended notification without having started) or it was
// cancelled while queued (dropped with its cancelled notification).
//
// Used by the AT device plug-in's network and SIM objects, the SMS device
// adapter and the contacts device adapter.
//
// Threads: any caller thread but the job thread of the channel that would
// run the job (it could never run); the wait is woken by the job's own
// notifications, on the thread that sends them.
#pragma once

#include "device/CommunicationJob.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"

#include <functional>

namespace Devices {

// Where a job is queued: true when a channel took it. The device's
// AddOperation, or a channel of a test's own.
typedef std::function<bool(CommunicationJobPtr job, bool priority)> JobQueue;

enum class JobOutcome
{
    // It started and ended: its result is what it set.
    Ran,
    // No channel took it (or the job was null); it was not counted.
    NotQueued,
    // Its queue dropped it before it started.
    Dropped
};

// Queues `job` in the preferred queue of `queue`, counts it with `owner`
// and waits for it.
KX_EXPORT JobOutcome RunJobAndWait(const CommunicationJobPtr& job, const JobQueue& queue,
                                   Toolkit::OperationsStarter& owner);

// Queues `job` without waiting and counts it with `owner`; false (not
// counted) when no channel took it.
KX_EXPORT bool QueueCountedJob(const CommunicationJobPtr& job, const JobQueue& queue, bool priority,
                               Toolkit::OperationsStarter& owner);

} // namespace Devices
