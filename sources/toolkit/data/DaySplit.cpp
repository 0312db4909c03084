#include "toolkit/data/DaySplit.h"

namespace Toolkit {

namespace {

const unsigned long long c_uSecondsPerDay = 86400;

} // namespace

bool SplitAtMidnight(const DateTime& start, unsigned long long durationMs, unsigned long long bytesIn,
                     unsigned long long bytesOut, DayPart& first, DayPart& second)
{
    const unsigned long long seconds = durationMs / 1000;
    const unsigned long long sinceMidnight = start.GetTotalSeconds();
    if (sinceMidnight + seconds <= c_uSecondsPerDay)
        return false;
    const unsigned long long firstSeconds = c_uSecondsPerDay - sinceMidnight;
    if (firstSeconds > seconds)
        return false;

    const double ratio = static_cast<double>(firstSeconds) / static_cast<double>(seconds);
    first.start = start;
    first.durationMs = firstSeconds * 1000;
    first.bytesIn = static_cast<unsigned long long>(static_cast<double>(bytesIn) * ratio);
    first.bytesOut = static_cast<unsigned long long>(static_cast<double>(bytesOut) * ratio);

    second.start = DateTime::CreateNormalizedDateTime(start.GetYear(), start.GetMonth(), start.GetDay());
    second.start.Add(0u, 0u, 0u, 1u);
    second.durationMs = (seconds - firstSeconds) * 1000;
    second.bytesIn = bytesIn - first.bytesIn;
    second.bytesOut = bytesOut - first.bytesOut;
    return true;
}

} // namespace Toolkit
