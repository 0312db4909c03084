#include "device/DeferredRelease.h"

#include "toolkit/core/ILogger.h"

#include <system_error>
#include <thread>

namespace Devices {

void ReleaseOnAnotherThread(std::function<void()> release)
{
    try {
        std::thread(release).detach();
    } catch (const std::system_error&) {
        // No thread to be had: releasing here risks a self-join, which is
        // still better than leaking a device that holds its ports.
        KX_LOG_ERROR("No thread to release a device's channels; releasing in place");
        release();
    }
}

} // namespace Devices
