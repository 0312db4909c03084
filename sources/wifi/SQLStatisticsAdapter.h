// SQLStatisticsAdapter: the Wi-Fi statistics store in the SQLite file
// "wstatistics.kxf" of the user's private data folder (kept private to its
// owner by the database layer). No connection is kept between operations;
// the table is made by the first statistic stored. Without program folders
// the store has no path and every operation fails to open, so nothing is
// created in the working folder.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionStatisticsManager.h"

#include "db/Database.h"
#include "db/Request.h"

#include <functional>

namespace Wifi {

class KX_EXPORT SQLStatisticsAdapter : public ConnectionStatisticsManager
{
public:
    SQLStatisticsAdapter();
    virtual ~SQLStatisticsAdapter() {}

    uint32_t RegisterStatistic(const ConnectionStatistic& statistic) override;
    uint32_t DeleteStatistics(const ConnectionStatisticList& statistics) override;
    uint32_t GetNetworks(NetworkMap& networks) const override;
    uint32_t GetNetworks(NetworkList& networks) const override;
    uint32_t GetDateRange(DateTimePtr& first, DateTimePtr& last) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const MacAddr& bssid) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                           const Toolkit::DateTime& to) const override;
    uint32_t GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid,
                           const Toolkit::DateTime& from, const Toolkit::DateTime& to) const override;
    uint32_t GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                          const Toolkit::DateTime& to) const override;

    // The raw result of one INSERT of `statistic`.
    int InsertStatistic(DB::DatabasePtr database, const ConnectionStatistic& statistic);
    // Appends one statistic per row of a bound request.
    void GetStatistics(ConnectionStatisticList& statistics, DB::Request& request) const;

    const TString<wchar_t>& GetPath() const { return m_path; }

private:
    // The file opened for reading and writing; empty when it does not open.
    DB::DatabasePtr Open() const;
    // Clears `statistics`, then reads the rows of m_selectCommon + `suffix`.
    uint32_t Query(ConnectionStatisticList& statistics, const char* suffix,
                   const std::function<void(DB::Request&)>& bind) const;

    TString<char> m_selectCommon;
    TString<wchar_t> m_fileName;
    TString<wchar_t> m_path;
};

} // namespace Wifi
