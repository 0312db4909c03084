#include "wifi/SQLStatisticsAdapter.h"

#include "db/DataField.h"
#include "db/StringField.h"
#include "toolkit/system/ProgramFolders.h"

namespace Wifi {

namespace {

const char* const c_szSelectCommon =
    "select \"Date\", Network, MacAddr, Duration, BytesIn, BytesOut, SpeedInMax, SpeedOutMax from "
    "ConnectionStatistics ";
const char* const c_szFindTable = "select tbl_name from sqlite_master where tbl_name = 'ConnectionStatistics'";
const char* const c_szCreateTable =
    "CREATE TABLE ConnectionStatistics ( \"Date\"\t\tdatetime NOT NULL, Network\t\ttext NOT NULL, MacAddr\t\ttext "
    "NOT NULL, Duration\t\tinteger NOT NULL, BytesIn\t\tinteger NOT NULL, BytesOut\t\tinteger NOT NULL, "
    "SpeedInMax\t\tinteger NOT NULL, SpeedOutMax\tinteger NOT NULL, PRIMARY KEY (\"Date\", Network, MacAddr) )";
const char* const c_szInsert =
    "INSERT INTO ConnectionStatistics(\"Date\", Network, MacAddr, Duration, BytesIn, BytesOut, SpeedInMax, "
    "SpeedOutMax)  VALUES(?, ?, ?, ?, ?, ?, ?, ?)";
const char* const c_szSumPeriod =
    "select SUM(Duration), SUM(BytesIn), SUM(BytesOut),MAX(SpeedInMax), MAX(SpeedOutMax) from ConnectionStatistics "
    "where Date >=? and Date <=?";
const char* const c_szDateRange = "select min(\"Date\"), max(\"Date\") from ConnectionStatistics";
const char* const c_szNetworkMap = "select distinct MacAddr, Network from ConnectionStatistics";
const char* const c_szNetworkList = "select distinct Network from ConnectionStatistics";
const char* const c_szDelete = "delete from ConnectionStatistics where \"Date\"=? and Network=? and MacAddr=?";

typedef DB::DataField<unsigned long long> Number;

DB::StringField BssidText(const MacAddr& bssid)
{
    return DB::StringField(bssid.ToAnsiString(MacAddr::c_strSeparator2));
}

DB::StringField IsoText(const Toolkit::DateTime& value)
{
    TString<char> text;
    value.GetIsoString(text, false);
    return DB::StringField(text);
}

unsigned long long ValueOr0(const Number& field)
{
    return field.HasValue() ? field.GetValue() : 0;
}

} // namespace

ConnectionStatisticsManagerPtr ConnectionStatisticsManager::Create()
{
    return ConnectionStatisticsManagerPtr(new SQLStatisticsAdapter());
}

SQLStatisticsAdapter::SQLStatisticsAdapter()
    : m_selectCommon(c_szSelectCommon), m_fileName(L"wstatistics.kxf"),
      m_path(Toolkit::ProgramFolders::FileIn(Toolkit::ProgramFolders::ApplicationData(), m_fileName))
{
}

DB::DatabasePtr SQLStatisticsAdapter::Open() const
{
    if (m_path.empty())
        return DB::DatabasePtr();
    DB::DatabasePtr database(new DB::Database(m_path, DB::Database::ReadWrite));
    return database->IsOpened() ? database : DB::DatabasePtr();
}

int SQLStatisticsAdapter::InsertStatistic(DB::DatabasePtr database, const ConnectionStatistic& statistic)
{
    DB::Request request(database, c_szInsert);
    request << DB::DataField<Toolkit::DateTime>(statistic.GetDate()) << DB::StringField(statistic.GetSSID())
            << BssidText(statistic.GetMacAddress()) << Number(statistic.GetDuration())
            << Number(statistic.GetBytesIn()) << Number(statistic.GetBytesOut())
            << Number(statistic.GetSpeedInMax()) << Number(statistic.GetSpeedOutMax());
    return request.Execute();
}

uint32_t SQLStatisticsAdapter::RegisterStatistic(const ConnectionStatistic& statistic)
{
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uFailed;
    if (DB::Request(database, c_szFindTable).Execute() == DB::Request::c_iDone &&
        DB::Request(database, c_szCreateTable).Execute() != DB::Request::c_iDone)
        return c_uFailed;

    ConnectionStatisticList pieces;
    SplitStatistics(statistic, pieces);
    if (pieces.empty())
        return InsertStatistic(database, statistic) == DB::Request::c_iDone ? c_uSuccess : c_uFailed;
    for (const ConnectionStatisticPtr& piece : pieces)
        if (InsertStatistic(database, *piece) != DB::Request::c_iDone)
            return c_uFailed;
    return c_uSuccess;
}

uint32_t SQLStatisticsAdapter::DeleteStatistics(const ConnectionStatisticList& statistics)
{
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, c_szDelete);
    for (const ConnectionStatisticPtr& statistic : statistics) {
        if (!statistic)
            continue;
        request << DB::DataField<Toolkit::DateTime>(statistic->GetDate()) << DB::StringField(statistic->GetSSID())
                << BssidText(statistic->GetMacAddress());
        request.Execute();
    }
    return c_uSuccess;
}

void SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, DB::Request& request) const
{
    while (request.Execute() == DB::Request::c_iRow) {
        DB::DataField<Toolkit::DateTime> date;
        DB::StringField network, bssid;
        Number duration, bytesIn, bytesOut, speedInMax, speedOutMax;
        request >> date >> network >> bssid >> duration >> bytesIn >> bytesOut >> speedInMax >> speedOutMax;
        statistics.push_back(ConnectionStatisticPtr(new ConnectionStatistic(
            network.GetUValue(), MacAddr(bssid.GetUValue(), MacAddr::c_strSeparator), ValueOr0(duration),
            ValueOr0(bytesIn), ValueOr0(bytesOut), ValueOr0(speedInMax), ValueOr0(speedOutMax),
            date.HasValue() ? date.GetValue() : Toolkit::DateTime())));
    }
}

uint32_t SQLStatisticsAdapter::Query(ConnectionStatisticList& statistics, const char* suffix,
                                     const std::function<void(DB::Request&)>& bind) const
{
    statistics.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, m_selectCommon + suffix);
    bind(request);
    GetStatistics(statistics, request);
    return c_uSuccess;
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics) const
{
    return Query(statistics, "order by \"Date\"", [](DB::Request&) {});
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid) const
{
    return Query(statistics, "where Network=? order by \"Date\" desc",
                 [&](DB::Request& r) { r << DB::StringField(ssid); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const MacAddr& bssid) const
{
    return Query(statistics, "where MacAddr=? order by \"Date\" desc", [&](DB::Request& r) { r << BssidText(bssid); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                                             const Toolkit::DateTime& to) const
{
    statistics.clear();
    if (from >= to)
        return c_uBadRange;
    return Query(statistics, "where \"Date\">=? and \"Date\"<=? order by \"Date\" desc",
                 [&](DB::Request& r) { r << IsoText(from) << IsoText(to); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& ssid,
                                             const Toolkit::DateTime& from, const Toolkit::DateTime& to) const
{
    statistics.clear();
    if (from >= to)
        return c_uBadRange;
    return Query(statistics, "where Network=? and \"Date\">=? and \"Date\"<=? order by \"Date\" desc",
                 [&](DB::Request& r) { r << DB::StringField(ssid) << IsoText(from) << IsoText(to); });
}

uint32_t SQLStatisticsAdapter::GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                                            const Toolkit::DateTime& to) const
{
    statistic = ConnectionStatisticPtr();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, c_szSumPeriod);
    request << IsoText(from) << IsoText(to);
    if (request.Execute() != DB::Request::c_iRow)
        return c_uFailed;
    Number duration, bytesIn, bytesOut, speedInMax, speedOutMax;
    request >> duration >> bytesIn >> bytesOut >> speedInMax >> speedOutMax;
    statistic = ConnectionStatisticPtr(new ConnectionStatistic(TString<wchar_t>(), MacAddr(), ValueOr0(duration),
                                                               ValueOr0(bytesIn), ValueOr0(bytesOut),
                                                               ValueOr0(speedInMax), ValueOr0(speedOutMax),
                                                               Toolkit::DateTime()));
    return c_uSuccess;
}

uint32_t SQLStatisticsAdapter::GetDateRange(DateTimePtr& first, DateTimePtr& last) const
{
    first = DateTimePtr();
    last = DateTimePtr();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, c_szDateRange);
    if (request.Execute() != DB::Request::c_iRow)
        return c_uFailed;
    DB::DataField<Toolkit::DateTime> min, max;
    request >> min >> max;
    if (!min.HasValue() || !max.HasValue())
        return c_uFailed;
    first = DateTimePtr(new Toolkit::DateTime(min.GetValue()));
    last = DateTimePtr(new Toolkit::DateTime(max.GetValue()));
    return c_uSuccess;
}

uint32_t SQLStatisticsAdapter::GetNetworks(NetworkMap& networks) const
{
    networks.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, c_szNetworkMap);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField bssid, ssid;
        request >> bssid >> ssid;
        if (bssid.HasValue() && ssid.HasValue())
            networks.insert(NetworkMap::value_type(MacAddr(bssid.GetUValue(), MacAddr::c_strSeparator),
                                                   ssid.GetUValue()));
    }
    return c_uSuccess;
}

uint32_t SQLStatisticsAdapter::GetNetworks(NetworkList& networks) const
{
    networks.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uCannotOpen;
    DB::Request request(database, c_szNetworkList);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField ssid;
        request >> ssid;
        if (ssid.HasValue())
            networks.push_back(ssid.GetUValue());
    }
    return c_uSuccess;
}

} // namespace Wifi
