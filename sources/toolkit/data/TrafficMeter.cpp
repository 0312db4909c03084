/*
 * Turns running byte totals into durations and speeds. Begin sets the start tick and empties the
 * window, Update adds each step to it, and End replaces the current speeds with averages.
 */
#include "toolkit/data/TrafficMeter.h"

namespace Toolkit {

TrafficMeter::TrafficMeter(unsigned long long durationMs, unsigned long long bytesIn, unsigned long long bytesOut,
                           unsigned long long maxSpeedIn, unsigned long long maxSpeedOut)
    : m_uDuration(durationMs), m_uBytesIn(bytesIn), m_uBytesOut(bytesOut), m_uSpeedIn(Average(bytesIn, durationMs)),
      m_uSpeedOut(Average(bytesOut, durationMs)), m_uMaxSpeedIn(maxSpeedIn), m_uMaxSpeedOut(maxSpeedOut),
      m_uWindowTime(0), m_uWindowBytesIn(0), m_uWindowBytesOut(0), m_uStartTick(0), m_In(bytesIn), m_Out(bytesOut)
{
}

void TrafficMeter::Begin(uint32_t now)
{
    m_uStartTick = now;
    m_uWindowTime = 0;
    m_uWindowBytesIn = 0;
    m_uWindowBytesOut = 0;
    m_In.Restart(m_uBytesIn);
    m_Out.Restart(m_uBytesOut);
}

void TrafficMeter::Update(uint32_t now, unsigned long long received, unsigned long long sent)
{
    // The tick count wraps at 2^32: differences are taken unsigned.
    const uint32_t elapsed = now - m_uStartTick;
    // From one Update to the next, m_uDuration holds the previous elapsed time, so it must not be
    // overwritten before this line.
    m_uWindowTime += static_cast<unsigned long long>(elapsed) - m_uDuration;
    m_uWindowBytesIn += m_In.Advance(received);
    m_uWindowBytesOut += m_Out.Advance(sent);

    // Steps of 200 ms reach 600 at the third call; 3000 bytes then give 5000 per second. The test
    // also keeps the divisor above zero.
    if (m_uWindowTime >= c_uSpeedUpdateInterval) {
        m_uSpeedIn = m_uWindowBytesIn * 1000 / m_uWindowTime;
        m_uSpeedOut = m_uWindowBytesOut * 1000 / m_uWindowTime;
        m_uWindowTime = 0;
        m_uWindowBytesIn = 0;
        m_uWindowBytesOut = 0;
    }
    if (m_uSpeedIn > m_uMaxSpeedIn)
        m_uMaxSpeedIn = m_uSpeedIn;
    if (m_uSpeedOut > m_uMaxSpeedOut)
        m_uMaxSpeedOut = m_uSpeedOut;

    m_uBytesIn = m_In.Total();
    m_uBytesOut = m_Out.Total();
    m_uDuration = elapsed;
}

void TrafficMeter::End(uint32_t now)
{
    const uint32_t elapsed = now - m_uStartTick;
    m_uDuration = elapsed;
    // End receives no totals, so the averages use the bytes known from the last Update.
    m_uSpeedIn = Average(m_uBytesIn, elapsed);
    m_uSpeedOut = Average(m_uBytesOut, elapsed);
}

} // namespace Toolkit
