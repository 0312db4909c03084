/*
 * Keeps one table for the whole process; a mutex makes each copy in or out whole.
 */
#include "wifi/Delays.h"

#include <mutex>

namespace Wifi {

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

unsigned int Delays::GatewayDelay(unsigned int ms)
{
    // Widened before multiplying: 5000000 ms at 1000 per mille passes through 5000000000, beyond
    // 32 bits.
    return static_cast<unsigned int>(static_cast<unsigned long long>(ms) * Get().gatewayDelayPerMille / 1000);
}

} // namespace Wifi
