#include "deviceplugins/PluginJobs.h"

#include "deviceplugins/NetworkReplies.h"

namespace Devices {

uint32_t PluginJobs::PerformOperation(NetworkMgrOperationPtr job)
{
    if (RunJobAndWait(CommunicationJobPtr(job), m_Queue, *this) != JobOutcome::Ran)
        return NetworkJobNotDone;
    return job->GetResult();
}

uint32_t PluginJobs::PerformOperationAsync(NetworkMgrOperationPtr job)
{
    return QueueCountedJob(CommunicationJobPtr(job), m_Queue, true, *this) ? NetworkJobDone : NetworkJobNotDone;
}

OperatorPtr OperatorAfterSelection(const OperatorPtr& selected)
{
    if (!selected)
        return OperatorPtr(new Operator("", OperatorNameLong, OperatorModeAutomatic, PlmnNone));
    return OperatorPtr(new Operator(selected->GetName(), OperatorNameLong, OperatorModeManual,
                                    selected->GetAccessTechnology()));
}

} // namespace Devices
