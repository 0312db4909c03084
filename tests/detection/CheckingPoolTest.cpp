// The checking pool: jobs per port, the growth of the worker pool,
// single-thread hosts, suspension and refresh. Detection is not started, so
// the jobs' runs do nothing (but date the job) and the pool's structure
// can be watched.
#include "DetectionFixture.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "toolkit/core/Thread.h"

#include <gtest/gtest.h>

namespace {

using Detection::Checking;

class CheckingPoolTest : public ::testing::Test
{
protected:
    void Usable(unsigned short n, const std::wstring& path, bool singleThread = false)
    {
        Detection::PortLock p(*scope.Table(), n);
        p->status.instancePath = path;
        p->info.features = 0x10000;
        p->info.singleThreadChecking = singleThread;
    }

    kxtest::DetectionScope scope;
};

TEST_F(CheckingPoolTest, WorkersGrowWithJobsFromTwoUpToSix)
{
    Toolkit::smart_ptr<Checking> pool = scope.Checking();
    const size_t expected[] = {2, 2, 3, 4, 5, 6, 6, 6};
    for (unsigned short n = 1; n <= 8; ++n) {
        Usable(n, L"P" + std::to_wstring(n));
        pool->OnPortFound(n);
        EXPECT_EQ(expected[n - 1], pool->GetWorkerCount()) << "after port " << n;
    }
    EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4, 5, 6}), pool->GetWorkerIds());
    for (unsigned short n = 1; n <= 8; ++n)
        pool->OnPortLost(n);
    EXPECT_EQ(0u, pool->GetJobCount());
    EXPECT_EQ(6u, pool->GetWorkerCount()) << "losing ports leaves the workers";
}

TEST_F(CheckingPoolTest, UnusablePortsGetNoJobAndAPortFoundTwiceKeepsOne)
{
    Toolkit::smart_ptr<Checking> pool = scope.Checking();
    pool->OnPortFound(3);
    {
        Detection::PortLock p(*scope.Table(), 4);
        p->info.features = 0x10000;
        p->info.powerPort = true;
    }
    pool->OnPortFound(4);
    pool->OnPortFound(900);
    EXPECT_EQ(0u, pool->GetJobCount());
    EXPECT_EQ(0u, pool->GetWorkerCount()) << "no workers before the first usable port";
    EXPECT_TRUE(kxtest::Log().Contains(L"Port 4 will not be dispatched since it has no capabilities or it is a power port"));

    Usable(5, L"P5");
    pool->OnPortFound(5);
    Detection::CheckingOperationPtr job = pool->GetJob(5);
    ASSERT_TRUE(job);
    job->UpdateLastOperationDate();
    const unsigned int checked = job->GetLastOperationDate();
    // The clock moves on first, so a run after the second find shows.
    ASSERT_TRUE(kxtest::WaitFor([&] { return Toolkit::GetTickCount() != checked; }));
    pool->OnPortFound(5);
    EXPECT_EQ(1u, pool->GetJobCount());
    EXPECT_TRUE(pool->GetJob(5) == job);
    // Due at once: its date cleared, unless a worker has already run it
    // again (the workers run; a run sets the date).
    const unsigned int date = job->GetLastOperationDate();
    EXPECT_TRUE(date == 0 || date != checked) << "found again but not due: " << date;
}

TEST_F(CheckingPoolTest, SingleThreadPortsOfOneDeviceShareAWorker)
{
    Toolkit::smart_ptr<Checking> pool = scope.Checking();
    Usable(1, L"USB\\VID_12D1&PID_1001&MI_00\\a", true);
    Usable(2, L"usb\\vid_12d1&pid_1001&mi_02\\b", true);
    Usable(3, L"USB\\VID_1BBB&PID_0017&MI_00\\c", true);
    Usable(4, L"/dev/ttyS0", true);
    for (unsigned short n = 1; n <= 4; ++n)
        pool->OnPortFound(n);
    EXPECT_EQ(1u, pool->GetJob(1)->GetWorker());
    EXPECT_EQ(1u, pool->GetJob(2)->GetWorker());
    EXPECT_EQ(2u, pool->GetJob(3)->GetWorker()) << "fewest hosts, lower identifier on a tie";
    EXPECT_EQ(3u, pool->GetJob(4)->GetWorker());
    EXPECT_TRUE(pool->GetWorker(3)->IsSingleThreadCheckingHost(L"DispatchError"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to dispatch job on single thread"));

    // Suspension drops the workers and keeps the jobs; resumption rebuilds
    // the workers and pins the single-thread jobs again.
    pool->OnDiscoveryRunning(false);
    EXPECT_EQ(0u, pool->GetWorkerCount());
    EXPECT_EQ(4u, pool->GetJobCount());
    pool->OnDiscoveryRunning(true);
    EXPECT_EQ(4u, pool->GetWorkerCount());
    EXPECT_EQ(pool->GetJob(1)->GetWorker(), pool->GetJob(2)->GetWorker());
    EXPECT_NE(0u, pool->GetJob(3)->GetWorker());
}

TEST_F(CheckingPoolTest, CheckingHostOfAnInstancePath)
{
    struct Case
    {
        std::wstring path, host;
    } cases[] = {
        {L"USB\\VID_12D1&PID_1001&MI_00\\6&1_ttyACM0", L"VID_12D1&PID_1001"},
        {L"usb\\vid_12d1&pid_1001&mi_02\\b", L"VID_12D1&PID_1001"},
        {L"USB\\VID_12D1", L"VID_12D1"},
        {L"PCI\\VEN_8086&DEV_1234&SUBSYS_0", L"VEN_8086&DEV_1234"},
        {L"ROOT\\TTY\\SIERRA\\48128_TTYUSB0", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.host, Checking::GetCheckingHost(c.path)) << Toolkit::UTF8::ToUTF8(c.path);
}

TEST_F(CheckingPoolTest, RefreshShortensEveryPeriod)
{
    Toolkit::smart_ptr<Checking> pool = scope.Checking();
    Usable(1, L"A");
    Usable(2, L"B");
    pool->OnPortFound(1);
    pool->OnPortFound(2);
    EXPECT_EQ(60000u, pool->GetJob(1)->GetRepeatInterval());
    pool->RefreshNeeded();
    EXPECT_EQ(5000u, pool->GetJob(1)->GetRepeatInterval());
    EXPECT_EQ(5000u, pool->GetJob(2)->GetRepeatInterval());
}

} // namespace
