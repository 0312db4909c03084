#include "UI/plugins/liveupdate/common/ScreenDelays.h"

#include <mutex>

namespace UILiveUpdate {

namespace {

std::mutex s_Mutex;
ScreenDelays s_Delays;

} // namespace

ScreenDelays ScreenDelays::Get()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Delays;
}

void ScreenDelays::Set(const ScreenDelays& delays)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Delays = delays;
}

} // namespace UILiveUpdate
