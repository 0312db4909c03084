// Waiting on a condition with a deadline, for tests that watch other
// threads, and a bound on a call that may block. The deadline is generous
// (a loaded 2-core machine must meet it); the condition is tested every
// millisecond, so a passing wait is fast.
#pragma once

#include "support/HangReport.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace kxtest {

// How many times longer a test waits for what it expects under the
// sanitizers (or as KX_TEST_PATIENCE says): they slow the code under test
// several times over, and a small CI machine slows it again. Only bounds of
// 5 s or more grow: shorter windows, in which a test shows that nothing
// happens, are measured against the code's own timers and keep their
// length. A passing wait ends as soon as its condition holds either way.
inline int Patience()
{
    static const int factor = [] {
        const char* value = std::getenv("KX_TEST_PATIENCE");
        const int asked = value ? std::atoi(value) : 0;
        if (asked > 0)
            return asked;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
        return 3;
#else
        return 1;
#endif
    }();
    return factor;
}

inline std::chrono::milliseconds Patient(std::chrono::milliseconds deadline)
{
    return deadline >= std::chrono::milliseconds(5000) ? deadline * Patience() : deadline;
}

// True as soon as `condition` holds; false when `deadline` passed first.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds deadline = std::chrono::milliseconds(10000))
{
    const auto end = std::chrono::steady_clock::now() + Patient(deadline);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs `call` (a call that may block) on a thread of its own and waits at
// most `deadline` for it. True when it returned in time. Otherwise
// `unblock` is run (kill what the call waits for, open a gate) and the call
// is given `deadline` once more; when it still does not return, the test
// cannot go on with a thread stuck in the code under test: the failure is
// printed and the process ends at once, so a hang fails fast instead of
// waiting for the test's time-out.
inline bool FinishesWithin(std::chrono::milliseconds deadline, const std::function<void()>& call,
                           const std::function<void()>& unblock = std::function<void()>())
{
    deadline = Patient(deadline);
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread worker([&] {
        call();
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        done.notify_all();
    });
    bool inTime;
    {
        std::unique_lock<std::mutex> lock(mutex);
        inTime = done.wait_for(lock, deadline, [&] { return finished; });
    }
    if (!inTime) {
        if (unblock)
            unblock();
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, deadline, [&] { return finished; }))
            EndHungTest("a call still blocks after " + std::to_string(deadline.count() * 2) +
                        " ms and its unblocking; ending the test");
    }
    worker.join();
    return inTime;
}

// The value of `result` (a call started with std::async) once it is ready,
// waiting at most `deadline` (made patient). A call that does not return
// in time ends the test with the stacks: the future's destructor would
// otherwise wait for it, past every ASSERT, until CTest's time-out.
template <class T>
T ResultWithin(std::future<T>& result, std::chrono::milliseconds deadline, const std::string& what)
{
    deadline = Patient(deadline);
    if (result.wait_for(deadline) != std::future_status::ready)
        EndHungTest(what + " did not return within " + std::to_string(deadline.count()) + " ms");
    return result.get();
}

// A bound on what the calling thread does itself (the GUI thread, which
// FinishesWithin cannot hand to another thread): when the watchdog is not
// destroyed within `deadline`, the failure is printed and the process ends
// at once, so a deadlock fails fast instead of at the test's time-out.
class Watchdog
{
public:
    Watchdog(std::chrono::milliseconds deadline, const char* what)
        : m_Thread([this, deadline = Patient(deadline), what] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              if (!m_Done.wait_for(lock, deadline, [this] { return m_bDisarmed; }))
                  EndHungTest(std::string(what) + " still runs after " + std::to_string(deadline.count()) +
                              " ms; ending the test");
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bDisarmed = true;
        }
        m_Done.notify_all();
        m_Thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_bDisarmed = false;
    std::thread m_Thread;
};

// Milliseconds elapsed since `start`.
inline long long ElapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// One tick of Toolkit::GetTickCount in milliseconds: a wait the product
// measures in ticks may end up to one tick short of its length in real time.
inline long long TickMs()
{
    return 1000 / sysconf(_SC_CLK_TCK);
}

} // namespace kxtest
