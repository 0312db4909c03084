#include "device/JobWait.h"

#include "toolkit/core/EventObject.h"
#include "toolkit/core/ILogger.h"

#include <atomic>

namespace Devices {

namespace {

// Hears the notifications of one waited-for job. Registered before the job
// is queued, so that no end is missed however fast the channel is.
class JobEndWatch : public Toolkit::BackgroundOperationHandler
{
public:
    JobEndWatch() : m_Done(false, false), m_bStarted(false), m_bCancelled(false) {}

    void OnOperationStarted() override { m_bStarted = true; }
    void OnOperationEnded() override { m_Done.Signal(); }
    // Only a queue sends it, for a job it drops unrun after a cancel; a
    // running job that is cancelled ends as usual.
    void OnOperationCanceled() override
    {
        m_bCancelled = true;
        m_Done.Signal();
    }

    void Wait() { m_Done.Wait(Toolkit::c_uWaitForever); }
    bool Ran() const { return m_bStarted && !m_bCancelled; }

private:
    Toolkit::EventObject m_Done;
    std::atomic<bool> m_bStarted;
    std::atomic<bool> m_bCancelled;
};

typedef Toolkit::smart_ptr<Toolkit::BackgroundOperationHandler, Toolkit::smart_ptr_policy> HandlerPtr;

} // namespace

bool QueueCountedJob(const CommunicationJobPtr& job, const JobQueue& queue, bool priority,
                     Toolkit::OperationsStarter& owner)
{
    if (!job || !queue || !queue(job, priority))
        return false;
    owner.OperationCreated(Toolkit::BackgroundOperationPtr(job));
    return true;
}

JobOutcome RunJobAndWait(const CommunicationJobPtr& job, const JobQueue& queue, Toolkit::OperationsStarter& owner)
{
    if (!job)
        return JobOutcome::NotQueued;
    Toolkit::smart_ptr<JobEndWatch, Toolkit::smart_ptr_policy> watch(new JobEndWatch());
    job->AddListener(HandlerPtr(watch));
    if (!QueueCountedJob(job, queue, true, owner)) {
        job->RemoveListener(HandlerPtr(watch));
        return JobOutcome::NotQueued;
    }
    watch->Wait();
    job->RemoveListener(HandlerPtr(watch));
    if (watch->Ran())
        return JobOutcome::Ran;
    KX_LOG_WARNING("Job dropped by its channel before it ran");
    return JobOutcome::Dropped;
}

} // namespace Devices
