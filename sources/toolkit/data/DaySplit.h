// DaySplit: the rule that stores a connection running past the midnight
// after its start as two day parts. The first part keeps the start and
// lasts to midnight, with the share of the bytes its time stands for
// (truncated); the second starts at that midnight with the rest of the
// time (whole seconds) and the rest of the bytes, so that the bytes of the
// parts add up to the connection's. The second part is not split again.
// Pure function; no state.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"

namespace Toolkit {

struct KX_EXPORT DayPart
{
    DateTime start;
    unsigned long long durationMs;
    unsigned long long bytesIn;
    unsigned long long bytesOut;
};

// False, leaving `first` and `second` untouched, when the connection
// (`durationMs` from `start`, counted in whole seconds) ends on its start
// day, at its midnight included.
KX_EXPORT bool SplitAtMidnight(const DateTime& start, unsigned long long durationMs, unsigned long long bytesIn,
                     unsigned long long bytesOut, DayPart& first, DayPart& second);

} // namespace Toolkit
