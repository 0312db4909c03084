// TrafficMeter: the running measurement of one data connection's traffic,
// shared by the modem's and the Wi-Fi connection statistics: duration,
// bytes each way (ByteCounter, with its reset rule), the current speeds
// over windows of at least 500 ms and the highest speeds seen.
//
// Times are TickSource milliseconds handed in by the caller (one reading
// per call, so a step is measured against one instant). A plain value:
// the statistic that owns it guards it with its own lock.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/ByteCounter.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT TrafficMeter
{
public:
    // Shortest window over which current speeds are computed, ms.
    static const uint32_t c_uSpeedUpdateInterval = 500;

    // A finished or stored measurement; the current speeds are the
    // averages over the duration.
    TrafficMeter(unsigned long long durationMs, unsigned long long bytesIn, unsigned long long bytesOut,
                 unsigned long long maxSpeedIn, unsigned long long maxSpeedOut);

    // The connection has just come up at `now`: the window is emptied and
    // the byte counters go on from the present totals. Duration, totals,
    // speeds and maxima stay as they are.
    void Begin(uint32_t now);
    // Totals of bytes received and sent since the connection came up.
    // Allocates nothing; the speeds change once the window holds 500 ms.
    void Update(uint32_t now, unsigned long long received, unsigned long long sent);
    // The connection is down at `now`: the duration is final and the
    // current speeds become the averages over it. The maxima stay.
    void End(uint32_t now);

    unsigned long long GetDuration() const { return m_uDuration; }
    unsigned long long GetBytesIn() const { return m_uBytesIn; }
    unsigned long long GetBytesOut() const { return m_uBytesOut; }
    unsigned long long GetSpeedIn() const { return m_uSpeedIn; }
    unsigned long long GetSpeedOut() const { return m_uSpeedOut; }
    unsigned long long GetMaxSpeedIn() const { return m_uMaxSpeedIn; }
    unsigned long long GetMaxSpeedOut() const { return m_uMaxSpeedOut; }
    uint32_t GetStartTick() const { return m_uStartTick; }

    // Bytes per second over `ms` (0 for no time).
    static unsigned long long Average(unsigned long long bytes, unsigned long long ms)
    {
        return ms == 0 ? 0 : bytes * 1000 / ms;
    }

private:
    unsigned long long m_uDuration;
    unsigned long long m_uBytesIn;
    unsigned long long m_uBytesOut;
    unsigned long long m_uSpeedIn;
    unsigned long long m_uSpeedOut;
    unsigned long long m_uMaxSpeedIn;
    unsigned long long m_uMaxSpeedOut;
    unsigned long long m_uWindowTime;
    unsigned long long m_uWindowBytesIn;
    unsigned long long m_uWindowBytesOut;
    uint32_t m_uStartTick;
    ByteCounter m_In;
    ByteCounter m_Out;
};

} // namespace Toolkit
