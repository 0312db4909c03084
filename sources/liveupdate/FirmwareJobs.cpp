#include "liveupdate/FirmwareJobs.h"

#include "liveupdate/Delays.h"

#include "device/Device.h"

namespace LiveUpdateLib {

bool QueueFirmwareJob(Devices::Device& device, const Devices::CommunicationJobPtr& job, LiveObjects& owner)
{
    if (!job)
        return false;
    // Counted before it is queued: the channel may run and drop it at once.
    owner.Add(job);
    return device.AddOperation(job, true);
}

bool RunFirmwareJob(Devices::Device& device, const Devices::CommunicationJobPtr& job, LiveObjects& owner)
{
    return QueueFirmwareJob(device, job, owner) && job->WaitEnded(Delays::Get().jobWait);
}

} // namespace LiveUpdateLib
