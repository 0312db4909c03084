// SQLStatisticsAdapter: the statistics store in "statistics.kxf" in the
// private application data folder: one row per finished connection, or two
// for a connection that ran past midnight, keyed by start and device. The
// file is kept readable by its owner alone. No lock, no cached connection:
// every operation opens the file and closes it again, so any thread may
// call; concurrent access is left to SQLite's file locking. Nothing here
// logs: the caller decides (ConnectionStatisticsManager::StoreStatistic).
#pragma once

#include "connection/ConnectionStatisticsManager.h"
#include "db/Database.h"
#include "db/Request.h"
#include "toolkit/core/Export.h"

#include <functional>

namespace Connection {

class KX_EXPORT SQLStatisticsAdapter : public ConnectionStatisticsManager
{
public:
    SQLStatisticsAdapter();
    virtual ~SQLStatisticsAdapter();

    uint32_t RegisterStatistic(const ConnectionStatistic& statistic) override;
    uint32_t DeleteStatistics(const ConnectionStatisticList& statistics) override;
    uint32_t DeleteStatistics(unsigned long long imsi) override;
    uint32_t GetDevices(DeviceMap& devices) const override;
    uint32_t GetProfiles(ProfileKeyList& profiles) const override;
    uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long imsi, bool all) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                           const Toolkit::DateTime& to) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const ProfileKey& profile) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& profile) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& profile,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override;
    uint32_t GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                          const Toolkit::DateTime& to) const override;
    uint32_t GetStatistic(ConnectionStatisticPtr& statistic, unsigned long long imsi, const Toolkit::DateTime& from,
                          const Toolkit::DateTime& to, bool roaming) const override;

    // Inserts one row; the step result (101 when written).
    int InsertStatistic(DB::DatabasePtr database, const ConnectionStatistic& statistic);
    // Appends one statistic per row of a prepared base select.
    void GetStatistics(ConnectionStatisticList& statistics, DB::Request& request) const;
    // Makes the table when the file has none, and gives a table from
    // before the active durations both columns, each old row active for
    // its whole duration.
    void PatchTableActiveDuration();

    const TString<wchar_t>& GetDatabasePath() const { return m_strDatabasePath; }

    static const TString<wchar_t> c_strFileName;

private:
    DB::DatabasePtr Open() const;
    // Base select + suffix, parameters bound by `bind`, rows read.
    uint32_t Query(ConnectionStatisticList& statistics, const char* suffix,
                   const std::function<void(DB::Request&)>& bind) const;
    uint32_t Sum(ConnectionStatisticPtr& statistic, DB::Request& request) const;

    const TString<char> m_strBaseSelect;
    const TString<wchar_t> m_strFileName;
    TString<wchar_t> m_strDatabasePath;
};

} // namespace Connection
