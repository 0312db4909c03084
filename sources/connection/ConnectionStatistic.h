// ConnectionStatistic: the usage record of one data connection (or of one
// day's part of it): identity, start, duration, bytes each way, current and
// highest speeds and the time traffic really flowed each way. The same
// class carries the rows and sums the statistics store reads back.
//
// A live record is driven from the connection's reporting thread
// (BeginMonitoring, Update at every poll, EndMonitoring) while other threads
// read it: every value that changes is guarded by the record's recursive
// lock, each 64-bit value read under it. The identity never changes and is
// read without the lock.
//
// Byte totals come from the connection plug-in's counters; the measurement
// itself (counter resets, speed windows, maxima) is Toolkit::TrafficMeter.
#pragma once

#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TickSource.h"
#include "toolkit/data/TrafficMeter.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <vector>

namespace Connection {

class KX_EXPORT ConnectionStatistic
{
public:
    typedef Toolkit::TickSource::Function TickSource;

    ConnectionStatistic(unsigned long long deviceId, const TString<wchar_t>& deviceName, unsigned long long imsi,
                        const TString<wchar_t>& profileName, bool userProfile, Devices::NetworkType networkType,
                        bool roaming, unsigned long long duration, unsigned long long bytesIn,
                        unsigned long long bytesOut, unsigned long long maxSpeedIn, unsigned long long maxSpeedOut,
                        const Toolkit::DateTime& start, unsigned long long activeDurationIn,
                        unsigned long long activeDurationOut);

    // The connection has just come up: start now, both directions active.
    void BeginMonitoring();
    // Totals of bytes received and sent since the connection came up.
    // Allocates nothing; speeds are recomputed at most once per 500 ms.
    void Update(unsigned long long received, unsigned long long sent);
    // The connection is down: duration, average speeds, running activity.
    void EndMonitoring();

    Toolkit::DateTime GetStartDateTime() const;
    unsigned long long GetDeviceId() const { return m_uDeviceId; }
    const TString<wchar_t>& GetDeviceName() const { return m_strDeviceName; }
    unsigned long long GetImsi() const { return m_uImsi; }
    const TString<wchar_t>& GetProfileName() const { return m_strProfileName; }
    bool IsUserProfile() const { return m_bUserProfile; }
    Devices::NetworkType GetNetworkType() const { return m_NetworkType; }
    bool IsRoaming() const { return m_bRoaming; }

    // Milliseconds.
    unsigned long long GetDuration() const;
    unsigned long long GetBytesIn() const;
    unsigned long long GetBytesOut() const;
    // Both ways, read together.
    unsigned long long GetVolume() const;
    // Bytes per second.
    unsigned long long GetCurrentSpeedIn() const;
    unsigned long long GetCurrentSpeedOut() const;
    unsigned long long GetMaxSpeedIn() const;
    unsigned long long GetMaxSpeedOut() const;
    // Milliseconds with more than 1024 bytes per second.
    unsigned long long GetActiveDurationIn() const;
    unsigned long long GetActiveDurationOut() const;

    // Shortest window over which current speeds are computed, ms.
    static const uint32_t c_uSpeedUpdateInterval = Toolkit::TrafficMeter::c_uSpeedUpdateInterval;
    // Above this many bytes per second a direction counts as active.
    static const unsigned long long c_uActiveSpeed = 1024;

    // The millisecond clock of every record (Toolkit::TickSource, shared
    // with the other usage measurements); null restores the default.
    static void SetTickSource(TickSource source) { Toolkit::TickSource::Set(source); }

    ConnectionStatistic(const ConnectionStatistic&) = delete;
    ConnectionStatistic& operator=(const ConnectionStatistic&) = delete;

private:
    static unsigned int Tick() { return Toolkit::TickSource::Now(); }
    // Ends or starts a direction's active period by its current speed.
    void TrackActivity(unsigned long long speed, uint32_t& mark, unsigned long long& activeDuration);

    Toolkit::DateTime m_Start;
    const unsigned long long m_uDeviceId;
    const TString<wchar_t> m_strDeviceName;
    const unsigned long long m_uImsi;
    const TString<wchar_t> m_strProfileName;
    const bool m_bUserProfile;
    const Devices::NetworkType m_NetworkType;
    const bool m_bRoaming;
    Toolkit::TrafficMeter m_Meter;
    unsigned long long m_uActiveDurationIn;
    unsigned long long m_uActiveDurationOut;
    uint32_t m_uActiveInMark;
    uint32_t m_uActiveOutMark;
    mutable Toolkit::Mutex m_Lock;
};

typedef Toolkit::smart_ptr<ConnectionStatistic, Toolkit::smart_ptr_policy> ConnectionStatisticPtr;
typedef std::vector<ConnectionStatisticPtr> ConnectionStatisticList;

} // namespace Connection
