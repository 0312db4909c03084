/*
 * Checks the ownership and timing rules of Mutex and EventObject with real threads. Holder keeps a
 * mutex busy from a second thread, and short-lived threads try the lock where the calling thread,
 * as owner, would simply get it again. The event tests cover zero, timed and unlimited waits and
 * the difference between manual and automatic reset.
 */
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Toolkit::EventObject;
using Toolkit::Mutex;
using Toolkit::MutexLocker;

namespace {

typedef std::chrono::steady_clock Clock;

// Holds a mutex on a thread of its own until told to let go.
class Holder
{
public:
    // The thread locks and unlocks the mutex itself, because only the owner can give it back. It
    // keeps a reference to the mutex, which therefore has to outlive the Holder.
    explicit Holder(Mutex& m) : m_Thread([this, &m] {
        m.Lock(Toolkit::c_uWaitForever);
        m_Held = true;
        while (!m_Release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m.Unlock();
    })
    {
        // Waits for the thread to report the lock, so a test starts with a mutex that is already
        // busy.
        kxtest::WaitFor([this] { return m_Held.load(); });
    }
    void Release()
    {
        m_Release = true;
        // The check allows a second call: the destructor calls Release again after a test has done
        // so.
        if (m_Thread.joinable())
            m_Thread.join();
    }
    ~Holder() { Release(); }

private:
    std::atomic<bool> m_Held{false};
    std::atomic<bool> m_Release{false};
    // Declared last because the thread starts as soon as it is constructed and reads both flags,
    // which must be initialised by then.
    std::thread m_Thread;
};

TEST(MutexTest, TimedLockOnABusyMutexPollsEveryTenMilliseconds)
{
    Mutex m;
    Holder holder(m);
    struct Case
    {
        unsigned int ms;
        // Worked out from attempts times 10 ms: 0 gives 1 attempt, 25 gives 3 and 100 gives 11.
        // Only a lower bound is checked, as sleeps may last longer.
        long long atLeast;
    };
    // ms / 10 + 1 attempts, each busy one followed by 10 ms of sleep.
    for (const Case& c : {Case{0, 10}, Case{25, 30}, Case{100, 110}}) {
        const auto start = Clock::now();
        EXPECT_FALSE(m.Lock(c.ms)) << c.ms;
        EXPECT_GE(kxtest::ElapsedMs(start), c.atLeast) << c.ms;
    }
}

TEST(MutexTest, TimedLockGetsAMutexReleasedMeanwhile)
{
    Mutex m;
    Holder holder(m);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        holder.Release();
    });
    // The limit lies far above the 30 ms after which the holder lets go, so the lock succeeds on
    // one of its later attempts.
    EXPECT_TRUE(m.Lock(10000));
    EXPECT_TRUE(m.Unlock());
    // Joined before holder is destroyed, so that its Release and its destructor do not run on two
    // threads at once.
    releaser.join();
}

TEST(MutexTest, RecursiveLockNeedsAsManyUnlocks)
{
    Mutex m;
    ASSERT_TRUE(m.Lock(Toolkit::c_uWaitForever));
    EXPECT_TRUE(m.Lock(0)) << "the holder gets it again at once";
    EXPECT_TRUE(m.Unlock());
    bool otherGotIt = true;
    // The attempt needs a thread of its own; on this one the recursive lock would succeed and
    // prove nothing.
    std::thread([&] { otherGotIt = m.Lock(0); }).join();
    EXPECT_FALSE(otherGotIt) << "still held once";
    EXPECT_TRUE(m.Unlock());
    std::thread([&] {
        otherGotIt = m.Lock(0);
        // The thread that took the mutex must return it before it ends, as no other thread can.
        if (otherGotIt)
            m.Unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
    EXPECT_FALSE(m.Unlock()) << "not held";
}

TEST(MutexTest, CreatedLockedAndScopedLocker)
{
    // The constructing thread owns the mutex from the start, with one Unlock still to be made.
    Mutex m(true);
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = m.Lock(0); }).join();
    EXPECT_FALSE(otherGotIt);
    {
        // A locker in the owning thread adds one level and takes away only that one, so the Unlock
        // after the block still finds the mutex held.
        MutexLocker again(m);
        EXPECT_TRUE(again.IsLocked());
    }
    EXPECT_TRUE(m.Unlock());
    {
        MutexLocker lock(m);
        std::thread([&] { otherGotIt = m.Lock(0); }).join();
        EXPECT_FALSE(otherGotIt);
    }
    EXPECT_FALSE(m.Unlock()) << "the locker gave it back";
}

TEST(EventObjectTest, WaitZeroTestsOnce)
{
    struct Case
    {
        // result is what Wait(0) returns, after is what IsSignaled reports once the wait is over.
        bool autoReset, signaled, result, after;
    };
    const Case cases[] = {
        {true, true, true, false},   // taken and cleared
        {false, true, true, true},   // manual reset: stays set
        {true, false, false, false}, // clear: fails at once
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        EventObject e(c.autoReset, c.signaled);
        const auto start = Clock::now();
        EXPECT_EQ(c.result, e.Wait(0)) << c.autoReset << c.signaled;
        EXPECT_LT(kxtest::ElapsedMs(start), 150) << "no sleep";
        EXPECT_EQ(c.after, e.IsSignaled()) << c.autoReset << c.signaled;
    }
}

TEST(EventObjectTest, TimedWaitOnAClearEventLastsItsTime)
{
    EventObject e(false, false);
    const auto start = Clock::now();
    EXPECT_FALSE(e.Wait(150));
    EXPECT_GE(kxtest::ElapsedMs(start), 150);
}

TEST(EventObjectTest, SignalFromAnotherThreadEndsAnUnlimitedWait)
{
    // With manual reset the signal stays set, so it does not matter whether Signal runs before or
    // after the waiter reaches Wait. That is also why Reset is needed before the final check.
    EventObject e(false, false);
    std::atomic<bool> done(false);
    std::thread waiter([&] {
        done = e.Wait(Toolkit::c_uWaitForever);
    });
    e.Signal();
    EXPECT_TRUE(kxtest::WaitFor([&] { return done.load(); }));
    waiter.join();
    e.Reset();
    EXPECT_FALSE(e.Wait(0));
}

TEST(EventObjectTest, AutoResetSignalReleasesOneWaiter)
{
    // Which thread wakes first is left open; the test only counts how many got through.
    EventObject e(true, false);
    std::atomic<int> released(0);
    std::thread a([&] {
        if (e.Wait(Toolkit::c_uWaitForever))
            ++released;
    });
    std::thread b([&] {
        if (e.Wait(Toolkit::c_uWaitForever))
            ++released;
    });
    e.Signal();
    EXPECT_TRUE(kxtest::WaitFor([&] { return released == 1; }));
    // Two more polling rounds: the other waiter must still be waiting.
    EXPECT_FALSE(kxtest::WaitFor([&] { return released == 2; }, std::chrono::milliseconds(450)));
    // Given only once the first signal has been taken, so the two cannot merge into one set flag.
    e.Signal();
    EXPECT_TRUE(kxtest::WaitFor([&] { return released == 2; }));
    a.join();
    b.join();
    EXPECT_FALSE(e.IsSignaled());
}

} // namespace
