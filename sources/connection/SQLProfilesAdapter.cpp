/*
 * Reads operator profiles from an installed SQLite database and keeps the user's own profiles in a
 * second one. An IMSI is resolved in passes: LookUpImsi splits it into country and network code,
 * finds an operator by IMSI range or else by network code, and loads that operator's profiles.
 * Operator and user queries both end in SelectProfiles, which relies on the column order of the
 * statements below. The user table is created or extended on the first save, so the reading and
 * deleting methods must cope with a missing table, and reading also with an older one.
 */
#include "connection/SQLProfilesAdapter.h"

#include "toolkit/system/ProgramFolders.h"
#include "db/DataField.h"
#include "db/StringField.h"
#include "preferences/AppPreferences.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExp.h"

#include <sstream>

namespace Connection {

const TString<wchar_t> SQLProfilesAdapter::c_strOperatorDatabaseName(L"profils.db");

namespace {

// The eight columns stand in the order SelectProfiles reads them, so a change here needs the same
// change there. The inner joins drop a profile that lacks its operator, RAS or UMTS row, and the
// highest Merit comes first.
const char* const c_szProfilesByOperator =
    "SELECT O.Name AS OName,C.Name AS CName, U.AccessPointName AS Apn,R.Login AS Login,R.Password AS "
    "Password,R.DnsAddress AS Dns,R.DnsAddressAlt AS DnsAlt,R.ProxyHttp AS Proxy FROM ConnectionProfiles AS C "
    "INNER JOIN Operator AS O ON O.OperatorID=C.OperatorID INNER JOIN RasProfileInfo AS R ON "
    "R.RasProfileInfoID=C.RasInfoID INNER JOIN UmtsEdgeGprsProfileInfo AS U ON "
    "U.UmtsEdgeGprsProfileInfoID=C.UmtsEdgeGprsInfoID WHERE O.OperatorID= ? AND C.MmscProfileInfoId IS NULL "
    "ORDER BY C.Merit DESC";

// Same columns as the statement above, but chosen by country and network code. The caller puts the
// percent signs for LIKE into the bound value.
const char* const c_szProfilesByNetwork =
    "SELECT O.Name AS OName,C.Name AS CName, U.AccessPointName AS Apn,R.Login AS Login,R.Password AS "
    "Password,R.DnsAddress AS Dns,R.DnsAddressAlt AS DnsAlt,R.ProxyHttp AS Proxy FROM ConnectionProfiles AS C "
    "INNER JOIN Operator AS O ON O.OperatorID=C.OperatorID INNER JOIN RasProfileInfo AS R ON "
    "R.RasProfileInfoID=C.RasInfoID INNER JOIN UmtsEdgeGprsProfileInfo AS U ON "
    "U.UmtsEdgeGprsProfileInfoID=C.UmtsEdgeGprsInfoID WHERE O.CountryNetworkCode= ? AND O.OperatorNetworkCode "
    "LIKE ? AND C.MmscProfileInfoId IS NULL ORDER BY C.Merit DESC";

// This statement and the next split the operators of a network in two, those with IMSI ranges and
// those without, so one operator is never a candidate in both searches.
const char* const c_szOperatorsWithRanges =
    "SELECT O.OperatorID, O.ImsiRange FROM Operator AS O WHERE O.CountryNetworkCode= ? AND O.OperatorNetworkCode "
    "LIKE ? AND O.ImsiRange IS NOT NULL AND O.ImsiRange <> '' ";

const char* const c_szOperatorsWithoutRanges =
    "SELECT O.OperatorID FROM Operator AS O WHERE O.CountryNetworkCode= ? AND O.OperatorNetworkCode LIKE ? AND "
    "(O.ImsiRange IS NULL OR O.ImsiRange = '' ) ";

// The joins leave out countries without a usable profile, and the grouping reduces the many joined
// rows to one per country code.
const char* const c_szCountries =
    "SELECT C.CountryNetworkCode FROM Country AS C INNER JOIN Operator AS O\t\t\t\tON "
    "O.CountryNetworkCode=C.CountryNetworkCode INNER JOIN ConnectionProfiles AS CP\tON CP.OperatorID=O.OperatorID "
    "WHERE CP.MmscProfileInfoId IS NULL AND CP.UmtsEdgeGprsInfoID IS NOT NULL GROUP BY C.CountryNetworkCode ";

// GetOperators reads the name first and the identifier second, as listed here. The grouping keeps
// an operator with several profiles from appearing several times.
const char* const c_szOperators =
    "SELECT O.Name, O.OperatorID FROM Operator AS O INNER JOIN ConnectionProfiles AS CP ON "
    "CP.OperatorID=O.OperatorID WHERE O.CountryNetworkCode = ? AND CP.MmscProfileInfoId IS NULL AND "
    "CP.UmtsEdgeGprsInfoID IS NOT NULL GROUP BY O.OperatorID ORDER BY O.Name COLLATE NOCASE";

// The first eight columns match the operator statements, so one reader serves both; ReadOnly has
// to stay last because it is read only in some cases.
const char* const c_szAllUserProfiles =
    "SELECT Operator, Name, Apn, User, Password, DNS, DNSAlt, Proxy, ReadOnly FROM UserProfiles ORDER BY Name "
    "COLLATE NOCASE";
const char* const c_szUserProfileByName =
    "SELECT Operator, Name, Apn, User, Password, DNS, DNSAlt, Proxy, ReadOnly FROM UserProfiles WHERE Name = ? "
    "ORDER BY Name COLLATE NOCASE";
// The same for a file written before the ReadOnly column existed.
const char* const c_szAllUserProfilesOld =
    "SELECT Operator, Name, Apn, User, Password, DNS, DNSAlt, Proxy FROM UserProfiles ORDER BY Name COLLATE NOCASE";
const char* const c_szUserProfileByNameOld =
    "SELECT Operator, Name, Apn, User, Password, DNS, DNSAlt, Proxy FROM UserProfiles WHERE Name = ? ORDER BY Name "
    "COLLATE NOCASE";

const char* const c_szFindUserTable = "select tbl_name from sqlite_master where tbl_name = 'UserProfiles'";
const char* const c_szUserTableSql = "select sql from sqlite_master where tbl_name='UserProfiles'";
// Name is the primary key, so a second profile of the same name makes the insert fail instead of
// replacing the first.
const char* const c_szCreateUserTable =
    "CREATE TABLE UserProfiles ( Name\t\ttext PRIMARY KEY NOT NULL, Operator\ttext NOT NULL, Apn\t\ttext NOT NULL, "
    "User\t\ttext NOT NULL, Password\ttext NOT NULL, DNS \t\ttext NOT NULL, DNSAlt\t\ttext NOT NULL, Proxy \t\ttext "
    "NOT NULL, ReadOnly\tboolean NOT NULL DEFAULT 0)";
// SQLite accepts a new NOT NULL column only with a default that is not null; the rows already
// stored read as 0, not read-only.
const char* const c_szAddReadOnlyColumn = "alter table UserProfiles add ReadOnly boolean NOT NULL DEFAULT 0";
// Name comes before Operator here, the reverse of the select statements, and CreateUserProfile
// binds in this order.
const char* const c_szInsertUserProfile =
    "INSERT INTO UserProfiles(Name, Operator, Apn, User, Password, DNS, DNSAlt, Proxy, ReadOnly)  VALUES(?, ?, ?, "
    "?, ?, ?, ?, ?, ?)";
const char* const c_szDeleteUserProfile = "DELETE FROM UserProfiles WHERE Name = ?";

// Whether the stored UserProfiles table has the ReadOnly column; true when
// the table is missing (then no read finds anything anyway).
bool HasReadOnlyColumn(DB::DatabasePtr database)
{
    // SQLite keeps the text of the CREATE TABLE statement in sqlite_master and updates it when a
    // column is added, so searching that text for the column's name is enough.
    DB::Request request(database, c_szUserTableSql);
    if (request.Execute() != DB::Request::c_iRow)
        return true;
    DB::StringField sql;
    request >> sql;
    return !sql.HasValue() || sql.GetValue().Contains("ReadOnly");
}

// Reading stops at the first character that is not a digit, so "120 " gives 120. Empty text and a
// number too large for 64 bits both fail and give 0.
unsigned long long ReadBound(const std::string& text)
{
    std::istringstream in(text);
    unsigned long long value = 0;
    in >> value;
    return in.fail() ? 0 : value;
}

} // namespace

namespace detail {

bool ImsiRangeContains(const TString<char>& ranges, unsigned long long value)
{
    std::vector<TString<char> > pieces;
    ranges.GetTokens(";", pieces, false);
    for (const TString<char>& piece : pieces) {
        // For "100<199;300<399" and value 350, the first piece gives 350 <= 199, which is false,
        // and the second gives 300 <= 350 <= 399, so the answer is true.
        const size_t first = piece.find('<');
        if (first == TString<char>::npos)
            continue;
        // In "10<20<30" the signs stand at positions 2 and 5, so the upper bound is the 5 - 2 - 1
        // = 2 characters from position 3, "20".
        const size_t second = piece.find('<', first + 1);
        const unsigned long long low = ReadBound(piece.substr(0, first));
        const unsigned long long high =
            ReadBound(piece.substr(first + 1, second == TString<char>::npos ? TString<char>::npos : second - first - 1));
        // The comparison is numeric, so leading zeros in a bound do not matter. A missing lower
        // bound reads as 0 and leaves the range open downwards; a missing upper bound also reads
        // as 0, so "100<" holds nothing.
        if (low <= value && value <= high)
            return true;
    }
    return false;
}

} // namespace detail

ConnectionProfilesManagerPtr ConnectionProfilesManager::Create()
{
    return ConnectionProfilesManagerPtr(new SQLProfilesAdapter());
}

SQLProfilesAdapter::SQLProfilesAdapter() : m_bCanEditReadOnly(false)
{
    // Without a configuration folder the database path stays empty.
    const TString<wchar_t> folder = Toolkit::ProgramFolders::Configuration();
    if (!folder.empty())
        Toolkit::PathManager::AppendPath(m_strOperatorDatabasePath, folder, c_strOperatorDatabaseName);
    Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open("Connection");
    if (prefs) {
        // The member changes only when the preference is really read; otherwise operator profiles
        // stay read-only, as set in the initializer.
        bool canEdit = false;
        if (prefs->Get(TString<char>("CanEditReadOnlyProfile"), canEdit))
            m_bCanEditReadOnly = canEdit;
    }
}

SQLProfilesAdapter::~SQLProfilesAdapter() {}

DB::DatabasePtr SQLProfilesAdapter::OpenOperatorDatabase() const
{
    // Installed data: never created or changed here, so a missing file is
    // reported instead of an empty database being made in its place.
    DB::DatabasePtr database(new DB::Database(m_strOperatorDatabasePath, DB::Database::ReadOnly));
    // A database that did not open is turned into a null pointer, so callers have a single thing
    // to test.
    if (!database->IsOpened())
        return DB::DatabasePtr();
    return database;
}

DB::DatabasePtr SQLProfilesAdapter::OpenUserDatabase() const
{
    // The path is a member inherited from the base class. Writing needs this mode, and the read
    // methods share it.
    DB::DatabasePtr database(new DB::Database(m_strUserProfilesFilePath, DB::Database::ReadWrite));
    if (!database->IsOpened())
        return DB::DatabasePtr();
    return database;
}

int SQLProfilesAdapter::SelectProfiles(DB::Request& request, bool operatorRows, ConnectionProfileList& profiles,
                                       bool hasReadOnlyColumn) const
{
    int count = 0;
    // Execute moves the request to its next row, so the loop ends on the end of the data and on an
    // error alike. Rows are appended: clearing the list is the caller's task.
    while (request.Execute() == DB::Request::c_iRow) {
        ++count;
        DB::StringField text[8];
        for (DB::StringField& field : text)
            request >> field;
        bool readOnly = false;
        // The preference overrides both sources: when it is set, no profile comes out read-only,
        // whatever its row says.
        if (m_bCanEditReadOnly) {
            readOnly = false;
        } else if (operatorRows) {
            readOnly = true;
        } else if (hasReadOnlyColumn) {
            DB::DataField<bool> flag;
            // Fields are taken in column order, so the flag can be read only after the eight
            // texts. For a table without the column this branch is skipped and the profile stays
            // editable.
            request >> flag;
            readOnly = flag.HasValue() && flag.GetValue();
        }
        // Columns: operator, name, APN, user, password, DNS, secondary DNS, proxy.
        profiles.push_back(ConnectionProfilePtr(new ConnectionProfile(
            text[1].GetUValue(), text[0].GetUValue(), text[2].GetUValue(), text[3].GetUValue(), text[4].GetUValue(),
            text[5].GetUValue(), text[6].GetUValue(), text[7].GetUValue(), readOnly)));
    }
    return count;
}

long long SQLProfilesAdapter::FindOperatorByRange(DB::DatabasePtr database, const TString<char>& country,
                                                  const TString<char>& network, unsigned long long value) const
{
    DB::Request request(database, c_szOperatorsWithRanges);
    // Values are bound in the order of the question marks: country, then the network pattern.
    request << DB::StringField(country) << DB::StringField(network);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::DataField<long long> id;
        DB::StringField ranges;
        request >> id >> ranges;
        // The first operator whose ranges hold the value ends the search. A null identifier
        // becomes 0, which the caller takes as not found.
        if (detail::ImsiRangeContains(ranges.GetValue(), value))
            return id.HasValue() ? id.GetValue() : 0;
    }
    return 0;
}

// The fallback for operators that give no IMSI ranges. An operator that has ranges is not
// considered here, even when its network code fits, since its ranges have already excluded the
// number.
long long SQLProfilesAdapter::FindOperatorByNetwork(DB::DatabasePtr database, const TString<char>& country,
                                                    const TString<char>& network) const
{
    DB::Request request(database, c_szOperatorsWithoutRanges);
    request << DB::StringField(country) << DB::StringField(network);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::DataField<long long> id;
        request >> id;
        if (id.HasValue() && id.GetValue() != 0)
            return id.GetValue();
    }
    return 0;
}

bool SQLProfilesAdapter::LookUpImsi(DB::DatabasePtr database, const TString<char>& imsi, unsigned int digits,
                                    ConnectionProfileList& profiles) const
{
    // With 3 digits, 208011234567890 splits into country 208, network 011 and the rest; with 2
    // digits the network is 01. The last group needs at least one digit, so an IMSI that is too
    // short matches nothing.
    const Toolkit::RegExp pattern(TString<char>("^([0-9]{3})([0-9]{") + TString<char>(digits) + "})([0-9]+)");
    Toolkit::MatchResultPtr match = pattern.Match(imsi);
    if (!match || match->m_Count < 0)
        return false;
    auto country = match->m_Groups[1];
    auto mnc = match->m_Groups[2];
    if (!country || !mnc)
        return false;
    // The percent signs let the code stand anywhere in the operator's network code column.
    const TString<char> network = TString<char>("%") + mnc->m_Value + "%";
    // Ranges are compared with the IMSI less its three country digits: 208011234567890 becomes
    // 011234567890, read as the number 11234567890.
    const unsigned long long value = TString<char>(imsi.substr(3)).ToUint64();

    // Every pass searches afresh: an operator a longer network code named
    // but that has no profile does not hide the operator of a shorter code.
    long long operatorId = FindOperatorByRange(database, country->m_Value, network, value);
    // Ranges come first because they are the narrower criterion: several operators can share one
    // network code.
    if (operatorId == 0)
        operatorId = FindOperatorByNetwork(database, country->m_Value, network);
    if (operatorId == 0)
        return false;

    DB::Request request(database, c_szProfilesByOperator);
    request << DB::DataField<long long>(operatorId);
    // An operator without profiles counts as a failed pass, which lets GetProfiles go on to the
    // shorter network code.
    return SelectProfiles(request, true, profiles) > 0;
}

uint32_t SQLProfilesAdapter::GetProfiles(unsigned long long imsi, ConnectionProfileList& profiles) const
{
    profiles.clear();
    const TString<char> text(imsi);
    DB::DatabasePtr database = OpenOperatorDatabase();
    if (!database)
        return c_uStoreCannotOpen;
    // The three-digit code is tried first, as it is the more specific one; the two-digit pass runs
    // only when this one yields no profile.
    if (LookUpImsi(database, text, 3, profiles))
        return c_uStoreSuccess;
    profiles.clear();
    if (LookUpImsi(database, text, 2, profiles))
        return c_uStoreSuccess;
    profiles.clear();
    // An IMSI without profiles gives the same code as a database that did not open, and the list
    // is empty in both cases.
    return c_uStoreCannotOpen;
}

// Serves both public overloads: a null name reads the whole table, otherwise the one profile of
// that name.
uint32_t SQLProfilesAdapter::ReadUserProfiles(const TString<wchar_t>* name, ConnectionProfileList& profiles) const
{
    profiles.clear();
    DB::DatabasePtr database = OpenUserDatabase();
    // Unlike the operator database, a user database that does not open is reported as success with
    // an empty list.
    if (!database)
        return c_uStoreSuccess;
    // A new user's file has no table until the first profile is saved:
    // no profile, and nothing to report.
    if (DB::Request(database, c_szFindUserTable).Execute() == DB::Request::c_iDone)
        return c_uStoreSuccess;
    // A file from before the ReadOnly column still shows its profiles
    // (not read-only) instead of none.
    const bool hasReadOnly = HasReadOnlyColumn(database);
    // The statement must fit the stored table, since naming a missing column would make the whole
    // query fail. Only the variants for one name have a placeholder, which is why the bind below
    // depends on the same test.
    const char* sql = name ? (hasReadOnly ? c_szUserProfileByName : c_szUserProfileByNameOld)
                           : (hasReadOnly ? c_szAllUserProfiles : c_szAllUserProfilesOld);
    DB::Request request(database, sql);
    if (name)
        request << DB::StringField(*name);
    SelectProfiles(request, false, profiles, hasReadOnly);
    return c_uStoreSuccess;
}

uint32_t SQLProfilesAdapter::GetUserProfiles(ConnectionProfileList& profiles) const
{
    return ReadUserProfiles(nullptr, profiles);
}

uint32_t SQLProfilesAdapter::GetUserProfiles(const TString<wchar_t>& name, ConnectionProfileList& profiles) const
{
    return ReadUserProfiles(&name, profiles);
}

// Brings the table up to date before inserting, because the insert names ReadOnly and needs that
// column to exist. An existing profile is not updated: the name must be new.
uint32_t SQLProfilesAdapter::CreateUserProfile(ConnectionProfilePtr profile)
{
    if (!profile)
        return c_uStoreBadArgument;
    DB::DatabasePtr database = OpenUserDatabase();
    if (!database)
        return c_uStoreFailed;

    // The lookups are finished (and release their read lock) before the
    // schema is changed.
    const bool noTable = DB::Request(database, c_szFindUserTable).Execute() == DB::Request::c_iDone;
    if (noTable) {
        if (DB::Request(database, c_szCreateUserTable).Execute() != DB::Request::c_iDone)
            return c_uStoreFailed;
    } else if (!HasReadOnlyColumn(database)) {
        // The result is not tested here: if the column could not be added, the insert below fails
        // too and its code reaches the caller.
        DB::Request(database, c_szAddReadOnlyColumn).Execute();
    }

    DB::Request insert(database, c_szInsertUserProfile);
    insert << DB::StringField(profile->GetName()) << DB::StringField(profile->GetOperator())
           << DB::StringField(profile->GetAPN()) << DB::StringField(profile->GetUser())
           << DB::StringField(profile->GetPassword()) << DB::StringField(profile->GetDns())
           << DB::StringField(profile->GetSecondaryDns()) << DB::StringField(profile->GetProxy())
           << DB::DataField<bool>(profile->IsReadOnly());
    return insert.Execute() == DB::Request::c_iDone ? c_uStoreSuccess : c_uStoreInsertFailed;
}

uint32_t SQLProfilesAdapter::DeleteUserProfile(ConnectionProfilePtr profile)
{
    if (!profile)
        return c_uStoreBadArgument;
    DB::DatabasePtr database = OpenUserDatabase();
    if (!database)
        return c_uStoreFailed;
    // A new user's file has no table yet: nothing stored, nothing to delete.
    if (DB::Request(database, c_szFindUserTable).Execute() == DB::Request::c_iDone)
        return c_uStoreSuccess;
    DB::Request request(database, c_szDeleteUserProfile);
    request << DB::StringField(profile->GetName());
    // A delete that matches no row also completes, so removing an unknown name is a success.
    return request.Execute() == DB::Request::c_iDone ? c_uStoreSuccess : c_uStoreFailed;
}

uint32_t SQLProfilesAdapter::GetCountries(std::vector<TString<wchar_t> >& countries) const
{
    countries.clear();
    DB::DatabasePtr database = OpenOperatorDatabase();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szCountries);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField code;
        request >> code;
        // Codes are handed out as text, the form in which GetOperators and GetProfiles take a
        // country.
        countries.push_back(code.GetUValue());
    }
    return c_uStoreSuccess;
}

uint32_t SQLProfilesAdapter::GetOperators(const TString<wchar_t>& country, OperatorList& operators) const
{
    operators.clear();
    DB::DatabasePtr database = OpenOperatorDatabase();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szOperators);
    request << DB::StringField(country);
    while (request.Execute() == DB::Request::c_iRow) {
        DB::StringField name;
        DB::DataField<long long> id;
        request >> name >> id;
        // The identifier goes out as text and can be passed back unchanged to the GetProfiles
        // overload that takes an operator.
        operators.push_back(std::make_pair(name.GetUValue(), TString<wchar_t>(id.GetValue())));
    }
    return c_uStoreSuccess;
}

// Collects the profiles of every operator that fits the codes, without looking at IMSI ranges.
// Finding none is still a success, unlike the lookup by IMSI.
uint32_t SQLProfilesAdapter::GetProfiles(const TString<wchar_t>& country, const TString<wchar_t>& network,
                                         ConnectionProfileList& profiles) const
{
    profiles.clear();
    DB::DatabasePtr database = OpenOperatorDatabase();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szProfilesByNetwork);
    request << DB::StringField(country) << DB::StringField(TString<wchar_t>(L"%") + network + L"%");
    SelectProfiles(request, true, profiles);
    return c_uStoreSuccess;
}

uint32_t SQLProfilesAdapter::GetProfiles(const TString<wchar_t>& operatorId, ConnectionProfileList& profiles) const
{
    profiles.clear();
    DB::DatabasePtr database = OpenOperatorDatabase();
    if (!database)
        return c_uStoreCannotOpen;
    DB::Request request(database, c_szProfilesByOperator);
    // Binds the identifier as text, whereas LookUpImsi binds a number to the same statement.
    request << DB::StringField(operatorId);
    SelectProfiles(request, true, profiles);
    return c_uStoreSuccess;
}

} // namespace Connection
