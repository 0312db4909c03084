// Toolkit::TimeSpan: a length of time in whole seconds (held as a wxTimeSpan
// of milliseconds). A value type; one thread at a time.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>

class wxTimeSpan;

namespace Toolkit {

class KX_EXPORT TimeSpan
{
public:
    explicit TimeSpan(long long seconds = 0);
    TimeSpan(const TimeSpan& other);
    TimeSpan& operator=(const TimeSpan& other);
    ~TimeSpan();

    // Whole seconds.
    long long GetSeconds() const;
    // Whole days, truncated toward zero.
    int GetDays() const;
    long long GetMilliseconds() const;

private:
    wxTimeSpan* m_pSpan;
};

} // namespace Toolkit
