#include "toolkit/core/TickSource.h"

#include "toolkit/core/Thread.h"

#include <atomic>

namespace Toolkit {

namespace {

std::atomic<TickSource::Function> s_Clock(nullptr);

} // namespace

unsigned int TickSource::Now()
{
    Function clock = s_Clock.load();
    return clock ? clock() : GetTickCount();
}

void TickSource::Set(Function clock)
{
    s_Clock.store(clock);
}

} // namespace Toolkit
