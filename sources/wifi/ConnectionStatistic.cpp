/*
 * Puts one lock and one clock around a traffic meter, so that the thread feeding a connection's
 * figures and the threads reading them never meet halfway. BeginMonitoring starts the meter,
 * Update feeds it byte totals and EndMonitoring closes it. Each getter locks for itself, so two
 * getters called in a row may see different updates.
 */
#include "wifi/ConnectionStatistic.h"

#include "toolkit/core/TickSource.h"

namespace Wifi {

ConnectionStatistic::ConnectionStatistic(const TString<wchar_t>& ssid, const MacAddr& bssid,
                                         unsigned long long duration, unsigned long long bytesIn,
                                         unsigned long long bytesOut, unsigned long long speedInMax,
                                         unsigned long long speedOutMax, const Toolkit::DateTime& date)
    : m_date(date), m_strSSID(ssid), m_MacAddr(bssid), m_Meter(duration, bytesIn, bytesOut, speedInMax, speedOutMax),
      m_mutex(false)
{
}

void ConnectionStatistic::BeginMonitoring()
{
    Toolkit::MutexLocker lock(m_mutex);
    // The date given to the constructor is replaced here, in the same locked step that starts the
    // meter.
    m_date = Toolkit::DateTime();
    m_Meter.Begin(Toolkit::TickSource::Now());
}

void ConnectionStatistic::Update(unsigned long long bytesIn, unsigned long long bytesOut)
{
    Toolkit::MutexLocker lock(m_mutex);
    // The tick is read under the lock, so the meter receives ticks in the order they were taken.
    m_Meter.Update(Toolkit::TickSource::Now(), bytesIn, bytesOut);
}

void ConnectionStatistic::EndMonitoring()
{
    Toolkit::MutexLocker lock(m_mutex);
    m_Meter.End(Toolkit::TickSource::Now());
}

Toolkit::DateTime ConnectionStatistic::GetDate() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_date;
}

unsigned long long ConnectionStatistic::GetVolume() const
{
    Toolkit::MutexLocker lock(m_mutex);
    // One lock covers both reads. If an update moves the counters from 100 and 50 to 200 and 80,
    // this gives 150 or 280; two separate getter calls could add up to 180.
    return m_Meter.GetBytesIn() + m_Meter.GetBytesOut();
}

uint32_t ConnectionStatistic::GetBeginTick() const
{
    Toolkit::MutexLocker lock(m_mutex);
    return m_Meter.GetStartTick();
}

// The value argument is pasted in as an expression, so the meter is read after the lock is taken.
#define KX_LOCKED_GETTER(Name, value)                       \
    unsigned long long ConnectionStatistic::Name() const    \
    {                                                       \
        Toolkit::MutexLocker lock(m_mutex);                 \
        return value;                                       \
    }

KX_LOCKED_GETTER(GetDuration, m_Meter.GetDuration())
KX_LOCKED_GETTER(GetBytesIn, m_Meter.GetBytesIn())
KX_LOCKED_GETTER(GetBytesOut, m_Meter.GetBytesOut())
KX_LOCKED_GETTER(GetSpeedIn, m_Meter.GetSpeedIn())
KX_LOCKED_GETTER(GetSpeedOut, m_Meter.GetSpeedOut())
KX_LOCKED_GETTER(GetSpeedInMax, m_Meter.GetMaxSpeedIn())
KX_LOCKED_GETTER(GetSpeedOutMax, m_Meter.GetMaxSpeedOut())

#undef KX_LOCKED_GETTER

} // namespace Wifi
