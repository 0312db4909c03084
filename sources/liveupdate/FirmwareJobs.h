// How a firmware upgrader runs its device jobs: queued in the device's
// priority queue and counted with the upgrader (LiveObjects) before they
// are, so the upgrader, whose code they run, outlives them; a caller that
// needs the outcome waits for the job's end at most the delay table's
// jobWait. Any thread but the channel's own.
#pragma once

#include "liveupdate/LiveObjects.h"

#include "device/CommunicationJob.h"
#include "toolkit/core/Export.h"

namespace Devices {
class Device;
}

namespace LiveUpdateLib {

// True when the job ended in time; false when no channel took it or it is
// still on its way (it then runs to its end unobserved).
KX_EXPORT bool RunFirmwareJob(Devices::Device& device, const Devices::CommunicationJobPtr& job, LiveObjects& owner);
// Queued without waiting; false when no channel took it.
KX_EXPORT bool QueueFirmwareJob(Devices::Device& device, const Devices::CommunicationJobPtr& job, LiveObjects& owner);

} // namespace LiveUpdateLib
