#include "deviceplugins/PluginJobs.h"

#include "deviceplugins/NetworkReplies.h"
#include "toolkit/core/ILogger.h"

namespace Devices {

namespace {

// The wait ends as soon as the job does; the slice only bounds how late a
// job dropped unrun is noticed.
const unsigned int c_uDroppedJobPoll = 200;

} // namespace

bool PluginJobs::Queue(const NetworkMgrOperationPtr& job)
{
    if (!job || !m_Queue || !m_Queue(CommunicationJobPtr(job), true))
        return false;
    OperationCreated(Toolkit::BackgroundOperationPtr(job));
    return true;
}

uint32_t PluginJobs::PerformOperation(NetworkMgrOperationPtr job)
{
    if (!Queue(job))
        return NetworkJobNotDone;
    // No time limit (the commands carry the time-outs), but a job that its
    // queue dropped unrun, with the channel that held it, never ends: once
    // this is the last reference, nobody can run it any more.
    while (!job->WaitEnded(c_uDroppedJobPoll)) {
        if (job.GetRefCount() == 1 && !job->IsEnded()) {
            KX_LOG_WARNING(__func__ << ": job dropped by its channel before it ran");
            return NetworkJobNotDone;
        }
    }
    return job->GetResult();
}

uint32_t PluginJobs::PerformOperationAsync(NetworkMgrOperationPtr job)
{
    return Queue(job) ? NetworkJobDone : NetworkJobNotDone;
}

OperatorPtr OperatorAfterSelection(const OperatorPtr& selected)
{
    if (!selected)
        return OperatorPtr(new Operator("", OperatorNameLong, OperatorModeAutomatic, PlmnNone));
    return OperatorPtr(new Operator(selected->GetName(), OperatorNameLong, OperatorModeManual,
                                    selected->GetAccessTechnology()));
}

} // namespace Devices
