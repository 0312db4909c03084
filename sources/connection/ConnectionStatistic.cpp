/*
 * Measures a live connection's traffic and serves the figures to other threads. BeginMonitoring
 * must come first, as it sets the clock marks that Update and EndMonitoring count from. Update
 * feeds byte totals to the meter, then turns the resulting speeds into active time for each
 * direction. The changing values share one lock, taken by each public method here.
 */
#include "connection/ConnectionStatistic.h"

namespace Connection {

// Both marks start at 0, meaning no active period is running, so a record built from finished
// figures keeps its active durations as given.
ConnectionStatistic::ConnectionStatistic(unsigned long long deviceId, const TString<wchar_t>& deviceName,
                                         unsigned long long imsi, const TString<wchar_t>& profileName,
                                         bool userProfile, Devices::NetworkType networkType, bool roaming,
                                         unsigned long long duration, unsigned long long bytesIn,
                                         unsigned long long bytesOut, unsigned long long maxSpeedIn,
                                         unsigned long long maxSpeedOut, const Toolkit::DateTime& start,
                                         unsigned long long activeDurationIn, unsigned long long activeDurationOut)
    : m_Start(start), m_uDeviceId(deviceId), m_strDeviceName(deviceName), m_uImsi(imsi),
      m_strProfileName(profileName), m_bUserProfile(userProfile), m_NetworkType(networkType), m_bRoaming(roaming),
      m_Meter(duration, bytesIn, bytesOut, maxSpeedIn, maxSpeedOut), m_uActiveDurationIn(activeDurationIn),
      m_uActiveDurationOut(activeDurationOut), m_uActiveInMark(0), m_uActiveOutMark(0), m_Lock(false)
{
}

void ConnectionStatistic::BeginMonitoring()
{
    Toolkit::MutexLocker lock(m_Lock);
    m_Start = Toolkit::DateTime();
    // One tick reading serves the meter and both marks, so duration and active times count from
    // the same instant.
    const uint32_t now = Tick();
    m_Meter.Begin(now);
    m_uActiveInMark = now;
    m_uActiveOutMark = now;
    m_uActiveDurationIn = 0;
    m_uActiveDurationOut = 0;
}

// Runs under the lock Update holds. A nonzero mark is the tick at which the running active period
// began; 0 means the direction is idle.
void ConnectionStatistic::TrackActivity(unsigned long long speed, uint32_t& mark, unsigned long long& activeDuration)
{
    // Exactly 1024 bytes per second counts as idle.
    if (speed > c_uActiveSpeed) {
        if (mark == 0)
            mark = Tick();
    } else if (mark != 0) {
        // With a mark of 5000 and a tick of 8000, 3000 ms are added. The 32-bit subtraction stays
        // right when the tick wraps: from 0xFFFFFF00 to 0x100 gives 512.
        activeDuration += static_cast<uint32_t>(Tick() - mark);
        mark = 0;
    }
}

void ConnectionStatistic::Update(unsigned long long received, unsigned long long sent)
{
    Toolkit::MutexLocker lock(m_Lock);
    // The meter goes first, because the activity checks read the speeds it holds after this
    // update.
    m_Meter.Update(Tick(), received, sent);
    TrackActivity(m_Meter.GetSpeedIn(), m_uActiveInMark, m_uActiveDurationIn);
    TrackActivity(m_Meter.GetSpeedOut(), m_uActiveOutMark, m_uActiveDurationOut);
}

void ConnectionStatistic::EndMonitoring()
{
    Toolkit::MutexLocker lock(m_Lock);
    m_Meter.End(Tick());
    // TrackActivity adds a period only once the speed drops, so one still running at the end is
    // added here.
    if (m_uActiveInMark != 0)
        m_uActiveDurationIn += static_cast<uint32_t>(Tick() - m_uActiveInMark);
    if (m_uActiveOutMark != 0)
        m_uActiveDurationOut += static_cast<uint32_t>(Tick() - m_uActiveOutMark);
}

Toolkit::DateTime ConnectionStatistic::GetStartDateTime() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_Start;
}

// The expression is evaluated before the lock is released, so GetVolume's two counts belong to the
// same update.
#define KX_LOCKED_GETTER(Name, member)                      \
    unsigned long long ConnectionStatistic::Name() const    \
    {                                                       \
        Toolkit::MutexLocker lock(m_Lock);                  \
        return member;                                      \
    }

KX_LOCKED_GETTER(GetDuration, m_Meter.GetDuration())
KX_LOCKED_GETTER(GetBytesIn, m_Meter.GetBytesIn())
KX_LOCKED_GETTER(GetBytesOut, m_Meter.GetBytesOut())
KX_LOCKED_GETTER(GetVolume, m_Meter.GetBytesIn() + m_Meter.GetBytesOut())
KX_LOCKED_GETTER(GetCurrentSpeedIn, m_Meter.GetSpeedIn())
KX_LOCKED_GETTER(GetCurrentSpeedOut, m_Meter.GetSpeedOut())
KX_LOCKED_GETTER(GetMaxSpeedIn, m_Meter.GetMaxSpeedIn())
KX_LOCKED_GETTER(GetMaxSpeedOut, m_Meter.GetMaxSpeedOut())
KX_LOCKED_GETTER(GetActiveDurationIn, m_uActiveDurationIn)
KX_LOCKED_GETTER(GetActiveDurationOut, m_uActiveDurationOut)

#undef KX_LOCKED_GETTER

} // namespace Connection
