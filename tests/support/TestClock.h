// The clock of usage measurements (Toolkit::TickSource), set by a test for
// its scope: durations and speeds of statistics then follow the test's
// own milliseconds. The default clock comes back when the scope ends.
#pragma once

#include <atomic>

namespace kxtest {

class TestClock
{
public:
    explicit TestClock(unsigned int start = 100000);
    ~TestClock();
    void Set(unsigned int ms) { s_uNow = ms; }
    void Advance(unsigned int ms) { s_uNow += ms; }
    unsigned int Now() const { return s_uNow; }

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

private:
    static unsigned int Read() { return s_uNow; }
    static std::atomic<unsigned int> s_uNow;
};

} // namespace kxtest
