#include "wifi/SqlConnectionProfilesManager.h"

#include "db/DataField.h"
#include "db/StringField.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/ProgramFolders.h"

#include <cstdio>

namespace Wifi {

const char* const SqlConnectionProfilesManager::c_strRequestCommon =
    "SELECT p.authent, p.crypt, p.oneX, p.key, p.material, p.sc, p.scuser, p.scpwd, s.Hidden, s.SSID, m.MacAddr "
    "FROM Parameters as p LEFT OUTER JOIN MacAddr as m ON m.IdParam=p.Id LEFT OUTER JOIN SSID as s ON "
    "s.IdParam=p.Id ";
const char* const SqlConnectionProfilesManager::c_strRemoveOrphansProfiles =
    "delete from Parameters where Id not in (select IdParam from MacAddr) and Id not in (select IdParam from SSID)";

namespace {

const char* const c_szTables =
    "select tbl_name from sqlite_master where tbl_name='MacAddr' or tbl_name='Parameters' or tbl_name='SSID'";
const char* const c_szCreateMacAddr = "CREATE TABLE MacAddr (MacAddr  text PRIMARY KEY NOT NULL, IdParam  integer "
                                      "NOT NULL)";
const char* const c_szCreateParameters =
    "CREATE TABLE Parameters (Id        integer PRIMARY KEY NOT NULL, authent   integer NOT NULL, crypt     integer "
    "NOT NULL, oneX      integer NOT NULL, \"key\"     integer NOT NULL, material  text NOT NULL, sc        integer "
    "NOT NULL, scuser    text NOT NULL, scpwd     text NOT NULL )";
const char* const c_szCreateSSID = "CREATE TABLE SSID (Id       integer PRIMARY KEY NOT NULL, SSID     text NOT NULL, "
                                   "Hex      text, IdParam  integer NOT NULL, Hidden\t  boolean NOT NULL)";
const char* const c_szSSIDSql = "select sql from sqlite_master where tbl_name='SSID'";
const char* const c_szAddHidden = "alter table SSID add Hidden boolean NOT NULL DEFAULT 0";
const char* const c_szFindParameters = "select id from Parameters where authent=? and crypt=? and oneX=? and key=? "
                                       "and material=? and sc=? and scuser=? and scpwd=?";
const char* const c_szInsertParameters = "insert into Parameters(authent, crypt, oneX, key, material, sc, scuser, "
                                         "scpwd) values(?, ?, ?, ?, ?, ?, ?, ?)";
const char* const c_szInsertSSID = "insert into SSID(SSID, Hex, IdParam, Hidden) values(?, NULL, ?, ?)";
const char* const c_szInsertMacAddr = "insert into MacAddr(MacAddr, IdParam) values(?, ?)";
const char* const c_szDeleteMacAddr = "delete from MacAddr where MacAddr=?";
const char* const c_szDeleteSSID = "delete from SSID where SSID=?";

typedef DB::DataField<unsigned int> Unsigned;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The key form drops leading zeros, so only a key of twelve digits (every
// byte 0x10 or more) gives its address back; any other key reads as the
// all-zero address, a profile by SSID.
MacAddr KeyToMacAddr(const TString<char>& key)
{
    if (key.size() != 12)
        return MacAddr();
    unsigned char bytes[6];
    for (size_t i = 0; i < 6; ++i) {
        const int high = HexValue(key[2 * i]);
        const int low = HexValue(key[2 * i + 1]);
        if (high < 0 || low < 0)
            return MacAddr();
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return MacAddr(bytes);
}

// The eight settings of a profile in the order both Parameters statements
// bind them.
void BindSettings(DB::Request& request, const ConnectionProfile& profile)
{
    request << Unsigned(profile.GetAuthenticationMode()) << Unsigned(profile.GetEncryptionMode())
            << DB::DataField<bool>(profile.Is8021x()) << Unsigned(profile.GetKeyType())
            << DB::StringField(profile.GetKey()) << Unsigned(profile.GetSmartClientType())
            << DB::StringField(profile.GetSmartClientUser()) << DB::StringField(profile.GetSmartClientPassword());
}

} // namespace

ConnectionProfilesManagerPtr ConnectionProfilesManager::Create()
{
    return ConnectionProfilesManagerPtr(new SqlConnectionProfilesManager());
}

SqlConnectionProfilesManager::SqlConnectionProfilesManager()
    : m_strDefaultFileName(L"wprofiles.kxf"), m_strUserFileName(L"wprofiles.kxf")
{
    m_strDefaultPath = Toolkit::ProgramFolders::FileIn(Toolkit::ProgramFolders::Configuration(), m_strDefaultFileName);
    m_strUserPath = Toolkit::ProgramFolders::FileIn(Toolkit::ProgramFolders::ApplicationData(), m_strUserFileName);
    CheckDbStructure();
}

DB::DatabasePtr SqlConnectionProfilesManager::OpenDefault() const
{
    // A missing default store is normal: nothing to read, nothing to log.
    if (m_strDefaultPath.empty() || !Toolkit::PathManager::FileExists(m_strDefaultPath))
        return DB::DatabasePtr();
    DB::DatabasePtr database(new DB::Database(m_strDefaultPath, DB::Database::ReadOnly));
    return database->IsOpened() ? database : DB::DatabasePtr();
}

DB::DatabasePtr SqlConnectionProfilesManager::OpenUser() const
{
    if (m_strUserPath.empty())
        return DB::DatabasePtr();
    DB::DatabasePtr database(new DB::Database(m_strUserPath, DB::Database::ReadWrite));
    return database->IsOpened() ? database : DB::DatabasePtr();
}

TString<char> SqlConnectionProfilesManager::FormatMacAddr(const MacAddr& bssid) const
{
    TString<char> key;
    for (int i = 0; i < 6; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof(digits), "%X", static_cast<unsigned int>(bssid.GetBytes()[i]));
        key += digits;
    }
    return key;
}

void SqlConnectionProfilesManager::CheckDbStructure()
{
    DB::DatabasePtr database = OpenUser();
    if (!database)
        return;
    bool macAddr = false, parameters = false, ssid = false;
    {
        DB::Request tables(database, c_szTables);
        while (tables.Execute() == DB::Request::c_iRow) {
            DB::StringField name;
            tables >> name;
            macAddr = macAddr || name.GetValue() == "MacAddr";
            parameters = parameters || name.GetValue() == "Parameters";
            ssid = ssid || name.GetValue() == "SSID";
        }
    }
    if (!macAddr)
        DB::Request(database, c_szCreateMacAddr).Execute();
    if (!parameters)
        DB::Request(database, c_szCreateParameters).Execute();
    if (!ssid) {
        DB::Request(database, c_szCreateSSID).Execute();
        return;
    }
    TString<char> sql;
    {
        DB::Request creation(database, c_szSSIDSql);
        if (creation.Execute() != DB::Request::c_iRow)
            return;
        DB::StringField text;
        creation >> text;
        sql = text.GetValue();
    }
    if (!sql.Contains(TString<char>("Hidden")))
        DB::Request(database, c_szAddHidden).Execute();
}

int32_t SqlConnectionProfilesManager::GetOrCreateProfileIndex(const ConnectionProfile& profile)
{
    DB::DatabasePtr database = OpenUser();
    if (!database)
        return -1;
    {
        DB::Request find(database, c_szFindParameters);
        BindSettings(find, profile);
        if (find.Execute() == DB::Request::c_iRow) {
            Unsigned id;
            find >> id;
            return static_cast<int32_t>(id.GetValue());
        }
    }
    DB::Request insert(database, c_szInsertParameters);
    BindSettings(insert, profile);
    if (insert.Execute() != DB::Request::c_iDone)
        return -1;
    return static_cast<int32_t>(database->GetLastInsertId());
}

bool SqlConnectionProfilesManager::CreateProfile(const ConnectionProfile& profile)
{
    CheckDbStructure();
    const int32_t index = GetOrCreateProfileIndex(profile);
    if (index == -1)
        return false;
    DB::DatabasePtr database = OpenUser();
    if (!database)
        return false;
    bool written = false;
    if (!profile.GetSSID().empty()) {
        DB::Request insert(database, c_szInsertSSID);
        insert << DB::StringField(profile.GetSSID()) << Unsigned(static_cast<unsigned int>(index))
               << DB::DataField<bool>(profile.IsHidden());
        written = insert.Execute() == DB::Request::c_iDone;
    }
    if (profile.GetMacAddress().IsValid()) {
        DB::Request insert(database, c_szInsertMacAddr);
        insert << DB::StringField(FormatMacAddr(profile.GetMacAddress()))
               << Unsigned(static_cast<unsigned int>(index));
        written = insert.Execute() == DB::Request::c_iDone || written;
    }
    if (written)
        SendProfileCreated(profile);
    return written;
}

bool SqlConnectionProfilesManager::DeleteProfile(const MacAddr& bssid)
{
    DB::DatabasePtr database = OpenUser();
    if (!database)
        return false;
    DB::Request remove(database, c_szDeleteMacAddr);
    remove << DB::StringField(FormatMacAddr(bssid));
    if (remove.Execute() != DB::Request::c_iDone || database->GetChanges() == 0)
        return false;
    DB::Request(database, c_strRemoveOrphansProfiles).Execute();
    // Listeners hear of the deletion only once no copy has that profile.
    ProfileList left;
    GetProfiles(bssid, left);
    if (left.empty())
        SendProfileDeleted(bssid);
    return true;
}

bool SqlConnectionProfilesManager::DeleteProfile(const TString<wchar_t>& ssid)
{
    DB::DatabasePtr database = OpenUser();
    if (!database)
        return false;
    DB::Request remove(database, c_szDeleteSSID);
    remove << DB::StringField(ssid);
    if (remove.Execute() != DB::Request::c_iDone || database->GetChanges() == 0)
        return false;
    DB::Request(database, c_strRemoveOrphansProfiles).Execute();
    if (!IsProfileExist(ssid))
        SendProfileDeleted(ssid);
    return true;
}

void SqlConnectionProfilesManager::GetProfiles(DB::Request& request, ProfileList& profiles, bool fromDefault) const
{
    while (request.Execute() == DB::Request::c_iRow) {
        DB::DataField<int> authent, crypt, key, sc;
        DB::DataField<bool> oneX, hidden;
        DB::StringField material, scuser, scpwd, ssid, bssid;
        request >> authent >> crypt >> oneX >> key >> material >> sc >> scuser >> scpwd >> hidden >> ssid >> bssid;
        profiles.push_back(ConnectionProfilePtr(new ConnectionProfile(
            fromDefault, ssid.GetUValue(), KeyToMacAddr(bssid.GetValue()),
            static_cast<AuthenticationMode>(authent.GetValue()), static_cast<EncryptionMode>(crypt.GetValue()),
            oneX.GetValue(), static_cast<KeyType>(key.GetValue()), material.GetUValue(),
            static_cast<SmartClientType>(sc.GetValue()), scuser.GetUValue(), scpwd.GetUValue(), hidden.GetValue())));
    }
}

template <class Bind>
void SqlConnectionProfilesManager::Read(ProfileList& profiles, const char* where, Bind bind)
{
    profiles.clear();
    const TString<char> sql = TString<char>(c_strRequestCommon) + where;
    DB::DatabasePtr stores[2] = {OpenDefault(), OpenUser()};
    for (int i = 0; i < 2; ++i) {
        if (!stores[i])
            continue;
        DB::Request request(stores[i], sql);
        bind(request);
        GetProfiles(request, profiles, i == 0);
    }
}

void SqlConnectionProfilesManager::GetProfiles(const MacAddr& bssid, ProfileList& profiles)
{
    const TString<char> key = FormatMacAddr(bssid);
    Read(profiles, "WHERE m.MacAddr=?", [&](DB::Request& r) { r << DB::StringField(key); });
}

void SqlConnectionProfilesManager::GetProfiles(const TString<wchar_t>& ssid, ProfileList& profiles)
{
    Read(profiles, "WHERE s.SSID=?", [&](DB::Request& r) { r << DB::StringField(ssid); });
}

void SqlConnectionProfilesManager::GetProfiles(ProfileList& profiles, bool withHidden)
{
    Read(profiles, withHidden ? "WHERE s.SSID IS NOT NULL" : "WHERE s.SSID IS NOT NULL AND s.Hidden <> 1",
         [](DB::Request&) {});
}

void SqlConnectionProfilesManager::GetHiddenProfiles(ProfileList& profiles)
{
    Read(profiles, "WHERE s.SSID IS NOT NULL AND s.Hidden = 1", [](DB::Request&) {});
}

bool SqlConnectionProfilesManager::IsProfileExist(const TString<wchar_t>& ssid)
{
    const TString<char> sql = TString<char>(c_strRequestCommon) + "WHERE s.SSID=?";
    DB::DatabasePtr stores[2] = {OpenDefault(), OpenUser()};
    for (const DB::DatabasePtr& store : stores) {
        if (!store)
            continue;
        DB::Request request(store, sql);
        request << DB::StringField(ssid);
        if (request.Execute() == DB::Request::c_iRow)
            return true;
    }
    return false;
}

} // namespace Wifi
