#include "connection/ConnectionStatistic.h"

#include "toolkit/core/Thread.h"

namespace Connection {

std::atomic<ConnectionStatistic::TickSource> ConnectionStatistic::s_TickSource(nullptr);

namespace {

unsigned long long Average(unsigned long long bytes, unsigned long long ms)
{
    return ms == 0 ? 0 : bytes * 1000 / ms;
}

} // namespace

void ConnectionStatistic::SetTickSource(TickSource source)
{
    s_TickSource.store(source);
}

unsigned int ConnectionStatistic::Tick()
{
    TickSource source = s_TickSource.load();
    return source ? source() : Toolkit::GetTickCount();
}

unsigned long long ConnectionStatistic::Counter::Advance(unsigned long long reading)
{
    if (reading >= last) {
        const unsigned long long added = reading - last;
        last = reading;
        return added;
    }
    // A failed read: the counter itself carried on.
    if (reading == 0)
        return 0;
    // Counting starts again from a new base: what was counted stays, and
    // the new reading is traffic since then.
    base += last;
    last = reading;
    return reading;
}

ConnectionStatistic::ConnectionStatistic(unsigned long long deviceId, const TString<wchar_t>& deviceName,
                                         unsigned long long imsi, const TString<wchar_t>& profileName,
                                         bool userProfile, Devices::NetworkType networkType, bool roaming,
                                         unsigned long long duration, unsigned long long bytesIn,
                                         unsigned long long bytesOut, unsigned long long maxSpeedIn,
                                         unsigned long long maxSpeedOut, const Toolkit::DateTime& start,
                                         unsigned long long activeDurationIn, unsigned long long activeDurationOut)
    : m_Start(start), m_uDeviceId(deviceId), m_strDeviceName(deviceName), m_uImsi(imsi),
      m_strProfileName(profileName), m_bUserProfile(userProfile), m_NetworkType(networkType), m_uDuration(duration),
      m_uBytesIn(bytesIn), m_uBytesOut(bytesOut), m_uSpeedIn(Average(bytesIn, duration)),
      m_uSpeedOut(Average(bytesOut, duration)), m_uMaxSpeedIn(maxSpeedIn), m_uMaxSpeedOut(maxSpeedOut),
      m_bRoaming(roaming), m_uActiveDurationIn(activeDurationIn), m_uActiveDurationOut(activeDurationOut),
      m_uWindowTime(0), m_uWindowBytesIn(0), m_uWindowBytesOut(0), m_uStartTick(0), m_uActiveInMark(0),
      m_uActiveOutMark(0), m_In{0, bytesIn}, m_Out{0, bytesOut}, m_Lock(false)
{
}

void ConnectionStatistic::BeginMonitoring()
{
    Toolkit::MutexLocker lock(m_Lock);
    m_Start = Toolkit::DateTime();
    m_uStartTick = Tick();
    m_uActiveInMark = m_uStartTick;
    m_uActiveOutMark = m_uStartTick;
    m_uActiveDurationIn = 0;
    m_uActiveDurationOut = 0;
    m_uWindowTime = 0;
    m_uWindowBytesIn = 0;
    m_uWindowBytesOut = 0;
    m_In = Counter{0, m_uBytesIn};
    m_Out = Counter{0, m_uBytesOut};
}

void ConnectionStatistic::TrackActivity(unsigned long long speed, uint32_t& mark, unsigned long long& activeDuration)
{
    if (speed > c_uActiveSpeed) {
        if (mark == 0)
            mark = Tick();
    } else if (mark != 0) {
        activeDuration += static_cast<uint32_t>(Tick() - mark);
        mark = 0;
    }
}

void ConnectionStatistic::Update(unsigned long long received, unsigned long long sent)
{
    Toolkit::MutexLocker lock(m_Lock);
    const uint32_t now = Tick();
    m_uWindowTime += static_cast<unsigned long long>(static_cast<uint32_t>(now - m_uStartTick)) - m_uDuration;
    m_uWindowBytesIn += m_In.Advance(received);
    m_uWindowBytesOut += m_Out.Advance(sent);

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
    m_uDuration = static_cast<uint32_t>(Tick() - m_uStartTick);

    TrackActivity(m_uSpeedIn, m_uActiveInMark, m_uActiveDurationIn);
    TrackActivity(m_uSpeedOut, m_uActiveOutMark, m_uActiveDurationOut);
}

void ConnectionStatistic::EndMonitoring()
{
    Toolkit::MutexLocker lock(m_Lock);
    const uint32_t elapsed = static_cast<uint32_t>(Tick() - m_uStartTick);
    m_uDuration = elapsed;
    m_uSpeedIn = Average(m_uBytesIn, elapsed);
    m_uSpeedOut = Average(m_uBytesOut, elapsed);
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

#define KX_LOCKED_GETTER(Name, member)                      \
    unsigned long long ConnectionStatistic::Name() const    \
    {                                                       \
        Toolkit::MutexLocker lock(m_Lock);                  \
        return member;                                      \
    }

KX_LOCKED_GETTER(GetDuration, m_uDuration)
KX_LOCKED_GETTER(GetBytesIn, m_uBytesIn)
KX_LOCKED_GETTER(GetBytesOut, m_uBytesOut)
KX_LOCKED_GETTER(GetCurrentSpeedIn, m_uSpeedIn)
KX_LOCKED_GETTER(GetCurrentSpeedOut, m_uSpeedOut)
KX_LOCKED_GETTER(GetMaxSpeedIn, m_uMaxSpeedIn)
KX_LOCKED_GETTER(GetMaxSpeedOut, m_uMaxSpeedOut)
KX_LOCKED_GETTER(GetActiveDurationIn, m_uActiveDurationIn)
KX_LOCKED_GETTER(GetActiveDurationOut, m_uActiveDurationOut)

#undef KX_LOCKED_GETTER

} // namespace Connection
