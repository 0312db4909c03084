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

bool SelectionTookEffect(const OperatorPtr& current, const OperatorPtr& selected)
{
    if (!current || current->GetName().empty())
        return false;
    if (!selected)
        return current->GetMode() == OperatorModeAutomatic;
    if (current->GetMode() != OperatorModeManual)
        return false;
    const PLMN reported = current->GetAccessTechnology(), wanted = selected->GetAccessTechnology();
    if (reported >= PlmnGsm && wanted >= PlmnGsm && reported != wanted)
        return false;
    for (const TString<char>* name : {&selected->GetLongName(), &selected->GetShortName(), &selected->GetNumericName()})
        if (!name->empty() && (*name == current->GetName() || *name == current->GetLongName()))
            return true;
    return false;
}

} // namespace Devices
