/*
 * Takes the Thread base class through start, join, restart, failure and destruction, and checks
 * its static sleep, tick count and main-thread helpers. A GateThread parks inside its work until
 * its event is signalled, which holds it in the running state for as long as a test needs; a
 * QuickThread returns at once to cover the opposite case. Both join in their own destructors, so
 * the worker has ended before their members and overrides go away.
 */
#include "toolkit/core/Thread.h"

#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

using Toolkit::EventObject;
using Toolkit::Thread;

namespace {

// Runs until released, reporting what it saw of itself.
class GateThread : public Thread
{
public:
    explicit GateThread(int result) : m_Result(result), m_Gate(false, false) {}
    ~GateThread() override
    {
        // The signal has to come before the join, or a worker still parked in DoWork would never
        // return and Wait would hang. Joining here rather than in a base destructor keeps m_Gate
        // and the DoWork override in place until the worker has left them.
        m_Gate.Signal();
        Wait();
    }
    void Open() { m_Gate.Signal(); }

    std::atomic<bool> sawItselfRunning{false};
    std::atomic<bool> onMainThread{true};
    std::atomic<bool> idMatches{false};
    std::atomic<int> runs{0};

protected:
    int DoWork() override
    {
        ++runs;
        sawItselfRunning = IsRunning();
        onMainThread = Thread::IsMainThread();
        idMatches = pthread_equal(Thread::GetCurrentId(), GetId()) != 0;
        m_Gate.Wait(Toolkit::c_uWaitForever);
        // Closes the gate before returning, so the reset is done by the time Wait has joined. An
        // Open issued straight after the next Run is therefore not wiped out by this run.
        m_Gate.Reset();
        return m_Result;
    }

private:
    int m_Result;
    EventObject m_Gate;
};

class QuickThread : public Thread
{
public:
    ~QuickThread() override { Wait(); }

protected:
    int DoWork() override { return 42; }
};

TEST(ThreadTest, RunsDoWorkAndJoinsItsResult)
{
    GateThread t(7);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(0, t.Wait()) << "never started";
    EXPECT_EQ(Thread::ThreadId(0), t.GetId());

    ASSERT_TRUE(t.Run());
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.Run()) << "already started";
    ASSERT_TRUE(kxtest::WaitFor([&] { return t.runs == 1; }));
    EXPECT_TRUE(t.sawItselfRunning);
    t.Open();
    EXPECT_EQ(7, t.Wait());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(Thread::ThreadId(0), t.GetId());
    EXPECT_EQ(1, t.runs.load());
    EXPECT_FALSE(t.onMainThread);
    EXPECT_TRUE(t.idMatches);

    // Joined: it may run again.
    ASSERT_TRUE(t.Run());
    t.Open();
    EXPECT_EQ(7, t.Wait());
    EXPECT_EQ(2, t.runs.load());
}

TEST(ThreadTest, RunningFlagCoversAnImmediateReturn)
{
    QuickThread t;
    ASSERT_TRUE(t.Run());
    // Polls without joining, so the flag has to fall through the worker's own ending. Were it
    // raised only after a fast worker had cleared it, it would stay up and this wait would fail.
    ASSERT_TRUE(kxtest::WaitFor([&] { return !t.IsRunning(); }));
    EXPECT_EQ(42, t.Wait());
}

// Whatever a thread's work lets escape ends that thread, logged, and the
// process goes on (it used to end the process).
TEST(ThreadTest, WorkThatThrowsEndsOnlyItsThread)
{
    class Throwing : public Thread
    {
    public:
        ~Throwing() override { Wait(); }

    protected:
        int DoWork() override { throw std::runtime_error("the work failed"); }
    };
    Throwing t;
    ASSERT_TRUE(t.Run());
    EXPECT_EQ(-1, t.Wait());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in a thread's work : the work failed"));
}

TEST(ThreadTest, DestructorJoins)
{
    auto* t = new GateThread(0);
    ASSERT_TRUE(t->Run());
    delete t; // opens the gate and joins
}

TEST(ThreadTest, MainThread)
{
    EXPECT_TRUE(Thread::IsMainThread());
}

TEST(ThreadTest, SleepLastsAtLeastItsTime)
{
    const auto start = std::chrono::steady_clock::now();
    Thread::Sleep(1050);
    EXPECT_GE(kxtest::ElapsedMs(start), 1050);
}

TEST(ThreadTest, TickCountFollowsTheClock)
{
    const unsigned int before = Toolkit::GetTickCount();
    const auto start = std::chrono::steady_clock::now();
    Thread::Sleep(120);
    const unsigned int after = Toolkit::GetTickCount();
    const long long elapsed = kxtest::ElapsedMs(start);
    // 10 ms resolution: allow one tick at each end.
    EXPECT_GE(after - before + 20, 120u);
    // Unsigned subtraction keeps the difference right when the count wraps between the readings.
    // The upper bound follows the measured time instead of the 120 ms asked for, so a sleep that
    // overruns on a busy machine still passes.
    EXPECT_LE(after - before, static_cast<unsigned int>(elapsed + 20));
}

} // namespace
