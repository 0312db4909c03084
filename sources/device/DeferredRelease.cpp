#include "device/DeferredRelease.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <condition_variable>
#include <cstdio>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace Devices {

namespace {

struct Release
{
    std::thread thread;
    bool ended = false;
};

// Never destroyed: a release that outlives the wait at exit still finds it.
struct Releases
{
    std::mutex mutex;
    std::condition_variable ended;
    std::list<Release> running;
    const pid_t owner = getpid();

    // Under `mutex`. A thread marks itself ended just before it returns, so
    // joining it here is immediate.
    void JoinEnded()
    {
        for (std::list<Release>::iterator it = running.begin(); it != running.end();) {
            if (it->ended) {
                it->thread.join();
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    bool AllEnded() const
    {
        for (const Release& release : running)
            if (!release.ended)
                return false;
        return true;
    }
};

Releases& Registry()
{
    static Releases* const registry = new Releases;
    return *registry;
}

// Generous: a channel's thread finishes the command it is on (its port
// time-out) before it can be joined.
const std::chrono::milliseconds c_ExitBound(10000);

struct WaitAtExit
{
    ~WaitAtExit()
    {
        // A forked child has none of its parent's threads to wait for.
        if (Registry().owner != getpid())
            return;
        // The logger may be gone by now.
        if (!WaitForDeferredReleases(c_ExitBound))
            std::fputs("A device's release was still under way at exit\n", stderr);
    }
} s_WaitAtExit;

} // namespace

void ReleaseOnAnotherThread(std::function<void()> release)
{
    Releases& releases = Registry();
    std::unique_lock<std::mutex> lock(releases.mutex);
    releases.JoinEnded();
    releases.running.emplace_back();
    Release* entry = &releases.running.back();
    try {
        // The thread marks its end under the lock held here, so `entry`
        // has its thread before it is read.
        entry->thread = std::thread([entry, release]() {
            Toolkit::Guarded("releasing a device's channels", release);
            Releases& registry = Registry();
            std::lock_guard<std::mutex> ending(registry.mutex);
            entry->ended = true;
            registry.ended.notify_all();
        });
    } catch (const std::system_error&) {
        releases.running.pop_back();
        lock.unlock();
        // No thread to be had: releasing here risks a self-join, which is
        // still better than leaking a device that holds its ports.
        KX_LOG_ERROR("No thread to release a device's channels; releasing in place");
        Toolkit::Guarded("releasing a device's channels", release);
    }
}

bool WaitForDeferredReleases(std::chrono::milliseconds bound)
{
    Releases& releases = Registry();
    std::unique_lock<std::mutex> lock(releases.mutex);
    const bool ended = releases.ended.wait_for(lock, bound, [&] { return releases.AllEnded(); });
    releases.JoinEnded();
    return ended;
}

} // namespace Devices
