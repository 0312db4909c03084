// Waiting on a condition with a deadline, for tests that watch other
// threads. The deadline is generous (a loaded 2-core machine must meet it);
// the condition is tested every millisecond, so a passing wait is fast.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace kxtest {

// True as soon as `condition` holds; false when `deadline` passed first.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds deadline = std::chrono::milliseconds(10000))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Milliseconds elapsed since `start`.
inline long long ElapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace kxtest
