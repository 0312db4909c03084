// ConnectionStatistic: the measurement of one Wi-Fi connection (or of one
// day's part of it): network, access point, begin, duration, bytes each way,
// current and highest speeds. The same class carries the rows the
// statistics store reads back and the totals it sums.
//
// A live record is fed on the thread that reports the connection's status
// (BeginMonitoring at the first Connected, Update at each later one,
// EndMonitoring at the end) while other threads read it: the values that
// change are guarded by the record's recursive lock, each read whole under
// it. Network and access point never change and are read without it. The
// measurement itself (counter resets, speed windows, maxima) is
// Toolkit::TrafficMeter on the Toolkit::TickSource clock.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/MacAddr.h"

#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/data/TrafficMeter.h"

#include <cstdint>
#include <vector>

namespace Wifi {

class KX_EXPORT ConnectionStatistic
{
public:
    // Speeds start as the averages over the duration.
    ConnectionStatistic(const TString<wchar_t>& ssid, const MacAddr& bssid, unsigned long long duration,
                        unsigned long long bytesIn, unsigned long long bytesOut, unsigned long long speedInMax,
                        unsigned long long speedOutMax, const Toolkit::DateTime& date);

    // The connection is up: the begin is now.
    void BeginMonitoring();
    // The byte totals the plug-in read since the connection came up.
    void Update(unsigned long long bytesIn, unsigned long long bytesOut);
    // The connection is down: the duration is final, the current speeds
    // become the averages.
    void EndMonitoring();

    Toolkit::DateTime GetDate() const;
    const TString<wchar_t>& GetSSID() const { return m_strSSID; }
    const MacAddr& GetMacAddress() const { return m_MacAddr; }
    // Milliseconds.
    unsigned long long GetDuration() const;
    unsigned long long GetBytesIn() const;
    unsigned long long GetBytesOut() const;
    // Bytes received and sent, read together.
    unsigned long long GetVolume() const;
    // Bytes per second.
    unsigned long long GetSpeedIn() const;
    unsigned long long GetSpeedOut() const;
    unsigned long long GetSpeedInMax() const;
    unsigned long long GetSpeedOutMax() const;
    // The clock at BeginMonitoring; 0 before.
    uint32_t GetBeginTick() const;

    static const uint32_t c_uSpeedUpdateInterval = Toolkit::TrafficMeter::c_uSpeedUpdateInterval;

    ConnectionStatistic(const ConnectionStatistic&) = delete;
    ConnectionStatistic& operator=(const ConnectionStatistic&) = delete;

private:
    Toolkit::DateTime m_date;
    const TString<wchar_t> m_strSSID;
    const MacAddr m_MacAddr;
    Toolkit::TrafficMeter m_Meter;
    mutable Toolkit::Mutex m_mutex;
};

typedef Toolkit::smart_ptr<ConnectionStatistic, Toolkit::smart_ptr_policy> ConnectionStatisticPtr;
typedef std::vector<ConnectionStatisticPtr> ConnectionStatisticList;

} // namespace Wifi
