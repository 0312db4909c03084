/*
 * Reads a monotonic clock in milliseconds, unmoved by changes to the wall time, and hands sleeps
 * to the toolkit.
 */
#include "comcore/internal/Clock.h"

#include "toolkit/Mutex.h"

#include <ctime>

namespace ComCore {
namespace detail {

unsigned int Now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is 64-bit and the cast keeps its low 32 bits: ticks wrap after about 49.7 days, so
    // compare them by unsigned difference.
    return static_cast<unsigned int>(static_cast<unsigned long long>(ts.tv_sec) * 1000ULL +
                                     static_cast<unsigned long long>(ts.tv_nsec / 1000000));
}

void Sleep(unsigned int ms)
{
    Toolkit::SleepMilliseconds(ms);
}

} // namespace detail
} // namespace ComCore
