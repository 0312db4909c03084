#include "liveupdate/Delays.h"

#include <mutex>

namespace LiveUpdateLib {

namespace {

std::mutex s_Mutex;
Delays s_Delays;

} // namespace

Delays Delays::Get()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Delays;
}

void Delays::Set(const Delays& delays)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Delays = delays;
}

} // namespace LiveUpdateLib
