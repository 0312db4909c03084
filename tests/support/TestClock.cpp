/*
 * Points the tick source at one static counter shared by all instances.
 */
#include "support/TestClock.h"

#include "toolkit/core/TickSource.h"

namespace kxtest {

std::atomic<unsigned int> TestClock::s_uNow(0);

TestClock::TestClock(unsigned int start)
{
    // Stored before Read is installed, so no reading gets a leftover count.
    s_uNow = start;
    Toolkit::TickSource::Set(&TestClock::Read);
}

TestClock::~TestClock()
{
    Toolkit::TickSource::Set(nullptr);
}

} // namespace kxtest
