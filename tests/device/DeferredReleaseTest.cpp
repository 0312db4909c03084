// Releases handed to threads of their own: the threads are joined, a wait
// holds until each release has ended and its thread is gone, the process
// waits for a release under way as it exits, and an exception from a
// release is logged where the thread would otherwise end the program.
#include "device/DeferredRelease.h"

#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace std::chrono;

bool ThreadExists(long tid)
{
    struct stat info;
    return stat(("/proc/self/task/" + std::to_string(tid)).c_str(), &info) == 0;
}

TEST(DeferredReleaseTest, TheWaitHoldsUntilEveryReleaseHasEndedAndItsThreadIsGone)
{
    devtest::Gate gate;
    gate.Close();
    std::atomic<long> tid{0};
    Devices::ReleaseOnAnotherThread([&] {
        tid = syscall(SYS_gettid);
        gate.Pass();
    });
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    EXPECT_FALSE(Devices::WaitForDeferredReleases(milliseconds(50))) << "a release under way holds the wait";
    EXPECT_TRUE(ThreadExists(tid));

    gate.Open();
    ASSERT_TRUE(Devices::WaitForDeferredReleases(kxtest::Patient(seconds(10))));
    // A joined thread can still be listed for a moment: the join returns once
    // the thread has left its code, before the kernel has taken it away.
    EXPECT_TRUE(kxtest::WaitFor([&] { return !ThreadExists(tid); }, seconds(5)))
        << "the thread that released is joined, not left to end on its own";
}

TEST(DeferredReleaseTest, AReleaseThatThrowsIsLoggedAndTheOthersStillRun)
{
    std::atomic<int> released{0};
    Devices::ReleaseOnAnotherThread([] { throw std::runtime_error("the port would not close"); });
    for (int i = 0; i < 3; ++i)
        Devices::ReleaseOnAnotherThread([&] { ++released; });
    ASSERT_TRUE(Devices::WaitForDeferredReleases(kxtest::Patient(seconds(10))));
    EXPECT_EQ(3, released.load());
    EXPECT_TRUE(kxtest::Log().Contains(L"the port would not close"));
}

// Opened as the process starts to exit: registered after the device
// library's own exit work, so it runs before it.
std::mutex s_ExitMutex;
std::condition_variable s_ExitStarted;
bool s_bExiting = false;

void OpenAtExit()
{
    {
        std::lock_guard<std::mutex> lock(s_ExitMutex);
        s_bExiting = true;
    }
    s_ExitStarted.notify_all();
}

TEST(DeferredReleaseDeathTest, TheProcessWaitsForAReleaseUnderWayAsItExits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(OpenAtExit);
            Devices::ReleaseOnAnotherThread([] {
                std::unique_lock<std::mutex> lock(s_ExitMutex);
                if (!s_ExitStarted.wait_for(lock, kxtest::Patient(seconds(10)), [] { return s_bExiting; }))
                    return;
                lock.unlock();
                // A release that takes its time once the exit has begun.
                std::this_thread::sleep_for(milliseconds(200));
                std::fputs("released\n", stderr);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released");
}

} // namespace
