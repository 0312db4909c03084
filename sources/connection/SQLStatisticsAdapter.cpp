/*
 * Stores finished connections in one SQLite table and answers listings, totals and deletions from
 * it. The constructor settles the path, creates the table and adds the active-duration columns to
 * an older file; later operations open the file again for themselves. Listings pass through Query,
 * which joins the base select with a condition, binds the values and lets GetStatistics build the
 * records, while totals pass through Sum. The column lists, the bind calls and the read calls
 * depend on each other by position alone, so they must change together.
 */
#include "connection/SQLStatisticsAdapter.h"

#include "toolkit/system/ProgramFolders.h"
#include "db/DataField.h"
#include "db/StringField.h"
#include "toolkit/system/PathManager.h"

namespace Connection {

const TString<wchar_t> SQLStatisticsAdapter::c_strFileName(L"statistics.kxf");

namespace {

// GetStatistics reads these fifteen columns by position. The space at the end is needed because
// Query appends its condition directly.
const char* const c_szBaseSelect =
    "select \"Date\", Imei, Device, Imsi, Profile, User, Type, Duration, BytesIn, BytesOut, SpeedInMax, "
    "SpeedOutMax, Roaming, ActiveDurationIn, ActiveDurationOut from ConnectionStatistics ";

const char* const c_szFindTable =
    "select tbl_name from sqlite_master where tbl_name = 'ConnectionStatistics'";
const char* const c_szTableSql = "select sql from sqlite_master where tbl_name='ConnectionStatistics'";
// The primary key allows one record per start time and device, so storing the same connection
// twice fails on the second insert.
const char* const c_szCreateTable =
    "CREATE TABLE ConnectionStatistics ( \"Date\"\t\tdatetime NOT NULL, Imei\t\t\ttext NOT NULL, Device\t\t\ttext "
    "NOT NULL, Imsi\t\t\ttext NOT NULL, Profile\t\ttext NOT NULL, User\t\t\tboolean NOT NULL, Type\t\t\tinteger NOT "
    "NULL, Duration\t\tinteger NOT NULL, BytesIn\t\tinteger NOT NULL, BytesOut\t\tinteger NOT NULL, "
    "SpeedInMax\t\tinteger NOT NULL, SpeedOutMax\tinteger NOT NULL, Roaming\t\tboolean NOT NULL,  ActiveDurationIn "
    "integer NOT NULL DEFAULT -1, ActiveDurationOut integer NOT NULL DEFAULT -1, PRIMARY KEY (\"Date\", Imei) )";
const char* const c_szInsert =
    "INSERT INTO ConnectionStatistics(\"Date\", Imei, Device, Imsi, Profile, User, Type, Duration, BytesIn, "
    "BytesOut, SpeedInMax, SpeedOutMax, Roaming, ActiveDurationIn, ActiveDurationOut)  VALUES(?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?)";
// An aggregate without grouping returns one row even when nothing matches; its values are then
// null, which Sum turns into 0.
const char* const c_szSumPeriod =
    "select SUM(Duration), SUM(BytesIn), SUM(BytesOut),MAX(SpeedInMax), MAX(SpeedOutMax) from ConnectionStatistics "
    "where Date >=? and Date <=?";
// Same five results in the same order as above, so Sum can read either; the period is narrowed to
// one SIM and to roaming or home use.
const char* const c_szSumPeriodOfSim =
    "select SUM(Duration), SUM(BytesIn), SUM(BytesOut),MAX(SpeedInMax), MAX(SpeedOutMax) from ConnectionStatistics "
    "where Date >=? and Date <=? and Imsi=? and Roaming=?";
const char* const c_szDateRange = "select min(\"Date\"), max(\"Date\") from ConnectionStatistics";
const char* const c_szProfiles = "select distinct Profile, User from ConnectionStatistics";
const char* const c_szDevices = "select distinct Imei, Device from ConnectionStatistics";
const char* const c_szDeleteOne = "delete from ConnectionStatistics where \"Date\"=? and Imei=?";
const char* const c_szDeleteSim = "delete from ConnectionStatistics where Imsi=?";
// The column is added with a default and then filled from Duration, so an older record counts as
// active for its whole length.
const char* const c_szAddActiveIn = "alter table ConnectionStatistics add ActiveDurationIn Integer NOT NULL DEFAULT -1";
const char* const c_szFillActiveIn = "update ConnectionStatistics set ActiveDurationIn = Duration";
const char* const c_szAddActiveOut =
    "alter table ConnectionStatistics add ActiveDurationOut Integer NOT NULL DEFAULT -1";
const char* const c_szFillActiveOut = "update ConnectionStatistics set ActiveDurationOut = Duration";

// Device and SIM numbers are stored in text columns, so they are bound as decimal text both when
// written and when looked up.
DB::StringField Decimal(unsigned long long value)
{
    return DB::StringField(TString<char>(value));
}

// ISO text puts the largest unit first, so comparing two such texts as strings also compares them
// in time.
TString<char> IsoText(const Toolkit::DateTime& value)
{
    TString<char> text;
    value.GetIsoString(text, false);
    return text;
}

// Covers null columns, above all the sums and maxima of a period without records.
unsigned long long ValueOr0(const DB::DataField<unsigned long long>& field)
{
    return field.HasValue() ? field.GetValue() : 0;
}

// False when the table is missing and cannot be made.
bool MakeTable(DB::DatabasePtr database)
{
    // The table is created only when the lookup ends without a row. Otherwise the first test is
    // already true and the CREATE statement is not run.
    return DB::Request(database, c_szFindTable).Execute() != DB::Request::c_iDone ||
           DB::Request(database, c_szCreateTable).Execute() == DB::Request::c_iDone;
}

} // namespace

ConnectionStatisticsManagerPtr ConnectionStatisticsManager::Create()
{
    return ConnectionStatisticsManagerPtr(new SQLStatisticsAdapter());
}

SQLStatisticsAdapter::SQLStatisticsAdapter() : m_strBaseSelect(c_szBaseSelect), m_strFileName(c_strFileName)
{
    // Without program folders there is no private place for the file.
    const TString<wchar_t> folder = Toolkit::ProgramFolders::ApplicationData();
    if (!folder.empty())
        Toolkit::PathManager::AppendPath(m_strDatabasePath, folder, m_strFileName);
    // Must come after the path is set, since it opens the file. Its failure is not reported here,
    // and RegisterStatistic makes sure of the table again.
    PatchTableActiveDuration();
}

SQLStatisticsAdapter::~SQLStatisticsAdapter() {}

DB::DatabasePtr SQLStatisticsAdapter::Open() const
{
    DB::DatabasePtr database(new DB::Database(m_strDatabasePath, DB::Database::ReadWrite));
    // An unopened database becomes a null pointer, the one failure sign the callers test for.
    if (!database->IsOpened())
        return DB::DatabasePtr();
    return database;
}

void SQLStatisticsAdapter::PatchTableActiveDuration()
{
    DB::DatabasePtr database = Open();
    if (!database)
        return;
    // A new user's screens read the statistics long before the first
    // connection writes any: the table is there from the start.
    if (!MakeTable(database))
        return;
    TString<wchar_t> sql;
    {
        // The inner block ends this request before the table is altered; a read still in progress
        // could keep the schema change from going through.
        DB::Request request(database, c_szTableSql);
        if (request.Execute() != DB::Request::c_iRow)
            return;
        DB::StringField text;
        request >> text;
        sql = text.GetUValue();
    }
    // The two columns are tested separately, so a file that has just one of them gets the other. A
    // table made above already has both and is left alone.
    if (!sql.Contains(L"ActiveDurationIn")) {
        DB::Request(database, c_szAddActiveIn).Execute();
        // Runs only together with adding the column. On later starts the column is found in the
        // table's text, so values recorded since are not overwritten.
        DB::Request(database, c_szFillActiveIn).Execute();
    }
    if (!sql.Contains(L"ActiveDurationOut")) {
        DB::Request(database, c_szAddActiveOut).Execute();
        DB::Request(database, c_szFillActiveOut).Execute();
    }
}

// Writes one row and returns the raw result of the request, which the caller compares with
// c_iDone. The values follow the column order of c_szInsert.
int SQLStatisticsAdapter::InsertStatistic(DB::DatabasePtr database, const ConnectionStatistic& statistic)
{
    DB::Request request(database, c_szInsert);
    request << DB::DataField<Toolkit::DateTime>(statistic.GetStartDateTime()) << Decimal(statistic.GetDeviceId())
            << DB::StringField(statistic.GetDeviceName()) << Decimal(statistic.GetImsi())
            << DB::StringField(statistic.GetProfileName()) << DB::DataField<bool>(statistic.IsUserProfile())
            << DB::DataField<int>(static_cast<int>(statistic.GetNetworkType()))
            << DB::DataField<unsigned long long>(statistic.GetDuration())
            << DB::DataField<unsigned long long>(statistic.GetBytesIn())
            << DB::DataField<unsigned long long>(statistic.GetBytesOut())
            << DB::DataField<unsigned long long>(statistic.GetMaxSpeedIn())
            << DB::DataField<unsigned long long>(statistic.GetMaxSpeedOut())
            << DB::DataField<bool>(statistic.IsRoaming())
            << DB::DataField<unsigned long long>(statistic.GetActiveDurationIn())
            << DB::DataField<unsigned long long>(statistic.GetActiveDurationOut());
    return request.Execute();
}

uint32_t SQLStatisticsAdapter::RegisterStatistic(const ConnectionStatistic& statistic)
{
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreFailed;
    // Repeated here because the constructor may have failed to open the file or make the table,
    // and the insert cannot work without it.
    if (!MakeTable(database))
        return c_uStoreFailed;

    ConnectionStatisticList parts;
    SplitStatistics(statistic, parts);
    // No parts means there was nothing to split, so the record is stored whole.
    if (parts.empty())
        return InsertStatistic(database, statistic) == DB::Request::c_iDone ? c_uStoreSuccess : c_uStoreFailed;
    for (const ConnectionStatisticPtr& part : parts)
        if (InsertStatistic(database, *part) != DB::Request::c_iDone)
            return c_uStoreFailed;
    return c_uStoreSuccess;
}

// Turns the remaining rows of a prepared request into records and appends them. It expects the
// columns of the base select and the values already bound.
void SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, DB::Request& request) const
{
    while (request.Execute() == DB::Request::c_iRow) {
        DB::DataField<Toolkit::DateTime> date;
        DB::StringField imei, device, imsi, profile;
        DB::DataField<bool> user, roaming;
        DB::DataField<int> type;
        DB::DataField<unsigned long long> duration, bytesIn, bytesOut, speedInMax, speedOutMax, activeIn, activeOut;
        request >> date >> imei >> device >> imsi >> profile >> user >> type >> duration >> bytesIn >> bytesOut >>
            speedInMax >> speedOutMax >> roaming >> activeIn >> activeOut;
        // A missing date becomes a default DateTime, so the row is still listed.
        const Toolkit::DateTime start = date.HasValue() ? date.GetValue() : Toolkit::DateTime();
        // The constructor's order differs from the column order: roaming comes before the
        // duration, and the start date moves from first place to just before the active durations.
        statistics.push_back(ConnectionStatisticPtr(new ConnectionStatistic(
            imei.GetValue().ToUint64(), device.GetUValue(), imsi.GetValue().ToUint64(), profile.GetUValue(),
            user.HasValue() && user.GetValue(), static_cast<Devices::NetworkType>(type.GetValue()),
            roaming.HasValue() && roaming.GetValue(), ValueOr0(duration), ValueOr0(bytesIn), ValueOr0(bytesOut),
            ValueOr0(speedInMax), ValueOr0(speedOutMax), start, ValueOr0(activeIn), ValueOr0(activeOut))));
    }
}

// Shared path of the list queries. The suffix holds fixed SQL with placeholders, and the values
// enter only through bind. Since bind is called before this method returns, the callers' lambdas
// may capture their arguments by reference.
uint32_t SQLStatisticsAdapter::Query(ConnectionStatisticList& statistics, const char* suffix,
                                     const std::function<void(DB::Request&)>& bind) const
{
    // Cleared before the file is opened, so a failure never leaves the results of an earlier query
    // in the list.
    statistics.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    // The conditions differ only in this suffix, so a new filter needs just a text and a matching
    // bind function.
    DB::Request request(database, m_strBaseSelect + suffix);
    bind(request);
    GetStatistics(statistics, request);
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics) const
{
    // This listing runs from oldest to newest, while the filtered ones below start with the
    // newest. There is no placeholder, hence the empty bind function.
    return Query(statistics, "order by \"Date\"", [](DB::Request&) {});
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId) const
{
    return Query(statistics, "where Imei=? order by \"Date\" desc",
                 [&](DB::Request& r) { r << Decimal(deviceId); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, unsigned long long imsi,
                                             bool all) const
{
    // The flag widens the result: when set, every record of the SIM is listed; otherwise a further
    // test on the profile column applies.
    if (all)
        return Query(statistics, "where Imsi=? order by \"Date\" desc", [&](DB::Request& r) { r << Decimal(imsi); });
    return Query(statistics, "where Imsi=? and Profile='' order by \"Date\" desc",
                 [&](DB::Request& r) { r << Decimal(imsi); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const Toolkit::DateTime& from,
                                             const Toolkit::DateTime& to) const
{
    // Equal bounds are refused as well, although the query includes both ends. Query is not
    // reached in this case, so the list has to be cleared here.
    if (from >= to) {
        statistics.clear();
        return c_uStoreBadArgument;
    }
    return Query(statistics, "where \"Date\">=? and \"Date\"<=? order by \"Date\" desc", [&](DB::Request& r) {
        r << DB::StringField(IsoText(from)) << DB::StringField(IsoText(to));
    });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, unsigned long long deviceId,
                                             const Toolkit::DateTime& from, const Toolkit::DateTime& to) const
{
    if (from >= to) {
        statistics.clear();
        return c_uStoreBadArgument;
    }
    // The placeholders are device, start and end, and the lambda binds them in that order.
    return Query(statistics, "where Imei=? and \"Date\">=? and \"Date\"<=? order by \"Date\" desc",
                 [&](DB::Request& r) {
                     r << Decimal(deviceId) << DB::StringField(IsoText(from)) << DB::StringField(IsoText(to));
                 });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const ProfileKey& profile) const
{
    // The name alone does not identify a profile: the flag separates a user's profile from an
    // operator's of the same name.
    return Query(statistics, "where Profile=? and User=? order by \"Date\" desc", [&](DB::Request& r) {
        r << DB::StringField(profile.first) << DB::DataField<bool>(profile.second);
    });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics,
                                             const TString<wchar_t>& profile) const
{
    // Without the flag, the records of a user profile and an operator profile with the same name
    // come back together.
    return Query(statistics, "where Profile=? order by \"Date\" desc",
                 [&](DB::Request& r) { r << DB::StringField(profile); });
}

uint32_t SQLStatisticsAdapter::GetStatistics(ConnectionStatisticList& statistics, const TString<wchar_t>& profile,
                                             const Toolkit::DateTime& from, const Toolkit::DateTime& to) const
{
    // Unlike the other period listings, this one does not compare the bounds first: a start after
    // the end simply matches no record.
    return Query(statistics, "where Profile=? and \"Date\">=? and \"Date\"<=? order by \"Date\" desc",
                 [&](DB::Request& r) {
                     r << DB::StringField(profile) << DB::StringField(IsoText(from)) << DB::StringField(IsoText(to));
                 });
}

// Reads the single row of an aggregate request into a record that carries totals only. Device,
// SIM, profile and date are left neutral, and the active durations are 0 because the statements do
// not sum them.
uint32_t SQLStatisticsAdapter::Sum(ConnectionStatisticPtr& statistic, DB::Request& request) const
{
    // A period without records still yields a row, so this return means that the query itself
    // failed. An empty period gives a record of zeros and success.
    if (request.Execute() != DB::Request::c_iRow)
        return c_uStoreFailed;
    DB::DataField<unsigned long long> duration, bytesIn, bytesOut, speedInMax, speedOutMax;
    request >> duration >> bytesIn >> bytesOut >> speedInMax >> speedOutMax;
    statistic = ConnectionStatisticPtr(new ConnectionStatistic(
        0, TString<wchar_t>(), 0, TString<wchar_t>(), false, Devices::NetworkTypeUnknown, false, ValueOr0(duration),
        ValueOr0(bytesIn), ValueOr0(bytesOut), ValueOr0(speedInMax), ValueOr0(speedOutMax), Toolkit::DateTime(), 0,
        0));
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::GetStatistic(ConnectionStatisticPtr& statistic, const Toolkit::DateTime& from,
                                            const Toolkit::DateTime& to) const
{
    // Reset first, so that the caller gets a null pointer, not an older total, when something
    // fails.
    statistic = ConnectionStatisticPtr();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szSumPeriod);
    // Both ends belong to the period. The bounds are not compared here, so a reversed period gives
    // zeros instead of an error.
    request << DB::StringField(IsoText(from)) << DB::StringField(IsoText(to));
    return Sum(statistic, request);
}

uint32_t SQLStatisticsAdapter::GetStatistic(ConnectionStatisticPtr& statistic, unsigned long long imsi,
                                            const Toolkit::DateTime& from, const Toolkit::DateTime& to,
                                            bool roaming) const
{
    statistic = ConnectionStatisticPtr();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szSumPeriodOfSim);
    // Four values in the statement's order: start, end, SIM, roaming. Home and roaming use are
    // never mixed, so a full total takes two calls.
    request << DB::StringField(IsoText(from)) << DB::StringField(IsoText(to))
            << DB::DataField<unsigned long long>(imsi) << DB::DataField<bool>(roaming);
    return Sum(statistic, request);
}

uint32_t SQLStatisticsAdapter::GetDateRange(DateTimePtr& first, DateTimePtr& last) const
{
    // Both results are cleared first and set together at the end, so a caller sees either two
    // dates or none.
    first = DateTimePtr();
    last = DateTimePtr();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szDateRange);
    if (request.Execute() != DB::Request::c_iRow)
        return c_uStoreFailed;
    DB::DataField<Toolkit::DateTime> min, max;
    request >> min >> max;
    // On an empty table, min and max still return one row, but with null values; this is where "no
    // statistics yet" becomes a failure code.
    if (!min.HasValue() || !max.HasValue())
        return c_uStoreFailed;
    first = DateTimePtr(new Toolkit::DateTime(min.GetValue()));
    last = DateTimePtr(new Toolkit::DateTime(max.GetValue()));
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::GetProfiles(ProfileKeyList& profiles) const
{
    profiles.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    // The distinct applies to name and flag together, so a name used by both a user and an
    // operator profile gives two keys.
    DB::Request request(database, c_szProfiles);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField name;
        DB::DataField<bool> user;
        request >> name >> user;
        if (name.HasValue() && user.HasValue())
            profiles.push_back(ProfileKey(name.GetUValue(), user.GetValue()));
    }
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::GetDevices(DeviceMap& devices) const
{
    devices.clear();
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    // The pair is what is distinct: a device recorded under two names gives two rows with the same
    // number.
    DB::Request request(database, c_szDevices);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField imei, device;
        request >> imei >> device;
        if (imei.HasValue() && device.HasValue())
            devices.insert(std::make_pair(imei.GetValue().ToUint64(), device.GetUValue()));
    }
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::DeleteStatistics(const ConnectionStatisticList& statistics)
{
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    // One request serves the whole list and is bound anew for each record.
    DB::Request request(database, c_szDeleteOne);
    for (const ConnectionStatisticPtr& statistic : statistics) {
        if (!statistic)
            continue;
        // Start time and device number form the table's primary key, so a round removes at most
        // one row.
        request << DB::DataField<Toolkit::DateTime>(statistic->GetStartDateTime()) << Decimal(statistic->GetDeviceId());
        // The result is not examined: a record that is no longer stored does not stop the others,
        // and the method still returns success.
        request.Execute();
    }
    return c_uStoreSuccess;
}

uint32_t SQLStatisticsAdapter::DeleteStatistics(unsigned long long imsi)
{
    DB::DatabasePtr database = Open();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szDeleteSim);
    request << Decimal(imsi);
    // Completing is enough for success, so a SIM without any records is not an error.
    return request.Execute() == DB::Request::c_iDone ? c_uStoreSuccess : c_uStoreFailed;
}

} // namespace Connection
