// ConnectionStatisticsManager: the statistics store with the library's
// singleton, and the rule that cuts a connection running past midnight into
// two day parts. Results are the store codes of ConnectionTypes.h. Lists
// and maps are emptied first, also when the operation then fails.
#pragma once

#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <utility>
#include <vector>

namespace Connection {

class ConnectionStatisticsManager;
typedef Toolkit::smart_ptr<ConnectionStatisticsManager, Toolkit::smart_ptr_policy> ConnectionStatisticsManagerPtr;

class KX_EXPORT ConnectionStatisticsManager
{
public:
    typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;
    typedef std::map<unsigned long long, TString<wchar_t> > DeviceMap;
    typedef std::pair<TString<wchar_t>, bool> ProfileKey;   // (profile name, user profile)
    typedef std::vector<ProfileKey> ProfileKeyList;

    ConnectionStatisticsManager() {}
    virtual ~ConnectionStatisticsManager() {}

    // The store's one implementation.
    static ConnectionStatisticsManagerPtr Create();

    // Empties `parts`, then fills it with the two day parts of a statistic
    // that runs past the midnight after its start; empty when it does not.
    static void SplitStatistics(const ConnectionStatistic& statistic, ConnectionStatisticList& parts);

    // Stores a finished statistic through the singleton; a failure (no
    // store, a clash with a stored row, a locked or damaged file) is logged
    // as an error instead of being lost unseen. The store's result.
    static uint32_t StoreStatistic(const ConnectionStatistic& statistic);

    virtual uint32_t RegisterStatistic(const ConnectionStatistic& statistic) = 0;
    virtual uint32_t DeleteStatistics(const ConnectionStatisticList& statistics) = 0;
    virtual uint32_t DeleteStatistics(unsigned long long imsi) = 0;
    virtual uint32_t GetDevices(DeviceMap& devices) const = 0;
    virtual uint32_t GetProfiles(ProfileKeyList& profiles) const = 0;
    virtual uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const = 0;
    // Every row, oldest first; the filtered forms newest first.
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId) const = 0;
    // `all` false: only the rows of that SIM stored without a profile name.
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long imsi, bool all) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                                   const Toolkit::DateTime& to) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId,
                                   const Toolkit::DateTime& from, const Toolkit::DateTime& to) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const ProfileKey& profile) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& profile) const = 0;
    virtual uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& profile,
                                   const Toolkit::DateTime& from, const Toolkit::DateTime& to) const = 0;
    // Sums of a period in one new statistic.
    virtual uint32_t GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                                  const Toolkit::DateTime& to) const = 0;
    virtual uint32_t GetStatistic(ConnectionStatisticPtr& statistic, unsigned long long imsi,
                                  const Toolkit::DateTime& from, const Toolkit::DateTime& to, bool roaming) const = 0;

    static ConnectionStatisticsManagerPtr* s_pInstance;

    ConnectionStatisticsManager(const ConnectionStatisticsManager&) = delete;
    ConnectionStatisticsManager& operator=(const ConnectionStatisticsManager&) = delete;
};

} // namespace Connection
