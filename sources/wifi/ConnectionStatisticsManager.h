// ConnectionStatisticsManager: the Wi-Fi statistics store ("wstatistics.kxf",
// one row per connection and calendar day) with the library's singleton,
// and the rule that cuts a connection running past midnight into two day
// parts. Results are the codes below. Lists and maps are emptied first,
// also when the operation then fails.
//
// Any thread may call the store: each operation opens its own connection
// and the file's own locking orders writers.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionStatistic.h"
#include "wifi/MacAddr.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Wifi {

class ConnectionStatisticsManager;
typedef Toolkit::smart_ptr<ConnectionStatisticsManager, Toolkit::smart_ptr_policy> ConnectionStatisticsManagerPtr;

class KX_EXPORT ConnectionStatisticsManager
{
public:
    typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;
    typedef std::map<MacAddr, TString<wchar_t>> NetworkMap;   // BSSID -> SSID
    typedef std::vector<TString<wchar_t>> NetworkList;

    static const uint32_t c_uSuccess = 0;
    static const uint32_t c_uCannotOpen = 0x01000001;
    static const uint32_t c_uFailed = 0x10000000;
    static const uint32_t c_uBadRange = 0x10000001;   // the begin not before the end

    ConnectionStatisticsManager() {}
    virtual ~ConnectionStatisticsManager() {}

    // The store's one implementation.
    static ConnectionStatisticsManagerPtr Create();
    // Empties `pieces`, then fills it with the two day parts of a statistic
    // that runs past the midnight after its begin; empty when it does not.
    static void SplitStatistics(const ConnectionStatistic& statistic, ConnectionStatisticList& pieces);
    // Stores a finished statistic through the singleton; a failure (no
    // store, a clash with a stored row, a locked or damaged file) is logged
    // instead of being lost unseen. The store's result.
    static uint32_t StoreStatistic(const ConnectionStatistic& statistic);

    virtual uint32_t RegisterStatistic(const ConnectionStatistic& statistic) = 0;
    virtual uint32_t DeleteStatistics(const ConnectionStatisticList& statistics) = 0;
    // The first SSID read for a BSSID stands.
    virtual uint32_t GetNetworks(NetworkMap& networks) const = 0;
    virtual uint32_t GetNetworks(NetworkList& networks) const = 0;
    virtual uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const = 0;
    // Every row, oldest first; the filtered forms newest first.
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const MacAddr& bssid) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                                   const Toolkit::DateTime& to) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid,
                                   const Toolkit::DateTime& from, const Toolkit::DateTime& to) const = 0;
    // The sums of a period in one new statistic (zero when no row).
    virtual uint32_t GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                                  const Toolkit::DateTime& to) const = 0;

    static ConnectionStatisticsManagerPtr* s_pInstance;

    ConnectionStatisticsManager(const ConnectionStatisticsManager&) = delete;
    ConnectionStatisticsManager& operator=(const ConnectionStatisticsManager&) = delete;
};

} // namespace Wifi
