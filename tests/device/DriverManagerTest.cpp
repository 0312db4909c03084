// Model lookup on the sample device parameters database of the build, and
// on small broken databases made in a temporary folder.
#include "support/DeviceConfigSupport.h"

#include "db/DatabaseException.h"
#include "device/configuration/DeviceConfigException.h"
#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExpException.h"

#include <gtest/gtest.h>

#include <set>

using Devices::DriverManager;
using Devices::ParametersPtr;

namespace {

// Counts captured log lines that contain the text. A line counts once however often the text
// occurs in it. The capture is not part of the fixture and keeps lines of earlier lookups, so a
// test that compares a count calls Clear() first.
size_t CountLines(const std::wstring& needle)
{
    size_t n = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        if (line.find(needle) != std::wstring::npos)
            ++n;
    return n;
}

// Find's database exception text; "" when it throws none.
std::string DatabaseError(const wchar_t* manufacturer, const wchar_t* model)
{
    // The manager is built anew on each call and takes its database path from the configuration
    // folder in force at that moment, so the caller's ConfigFolderScope must already exist.
    DriverManager drivers;
    try {
        // The returned bundle is dropped: a found model and an unknown one both end in "". Only a
        // DatabaseException is caught here; a regular expression error or a missing key passes
        // through to the caller.
        drivers.Find(manufacturer, model);
    } catch (DB::DatabaseException::Ptr& e) {
        return e->m_Message;
    }
    return "";
}

class SampleDatabaseTest : public ::testing::Test
{
protected:
    // Members are built in the order of declaration, and DriverManager takes its path from the
    // configuration folder, so the scope must stay above m_Drivers. On the way out the manager
    // goes first and the scope last.
    kxtest::ConfigFolderScope m_Config{kxtest::SampleConfigDir()};
    DriverManager m_Drivers;
};

TEST_F(SampleDatabaseTest, TheScriptedModemsIdentityFindsItsOwnRecord)
{
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(kxtest::SampleConfigDir() + "/devicesParameters.db"),
              m_Drivers.GetDatabasePath());
    // The arguments are the texts a modem reports, not display names: "KXTEST" is looked up, and
    // the bundle answers with the manufacturer name "KX Test".
    ParametersPtr p = m_Drivers.Find(L"KXTEST", L"KX-100");
    ASSERT_TRUE(p);
    // The full name is a column of its own. Joined from the two names below, it would read "KX
    // Test KX-100".
    EXPECT_EQ(L"KXTEST KX-100", p->GetFullName());
    EXPECT_EQ(L"KX Test", p->GetManufacturerName());
    EXPECT_EQ(L"KX-100", p->GetModelName());

    // Every group got its rows; group 11 reached both of its groups.
    EXPECT_EQ(0xFFFFFFFFu, p->GetDeviceSettings().m_uFeatures);
    EXPECT_EQ(L"DeviceInfoLib.plugin", p->GetInfoSettings().m_strInfoPlugin);
    EXPECT_EQ(99u, p->GetInfoSettings().m_pSignalStrength->m_uSignalError);
    EXPECT_EQ(5000u, p->GetCommunicationSettings().m_uProtocolEventPeriod);
    EXPECT_EQ(L"SmsAdapterLib.plugin", p->GetMessagesSettings().m_strSMSLib);
    EXPECT_EQ(L"LinuxPPPConnection.plugin", p->GetConnectionSettings().GetPluginLib(0x10000));
    TString<wchar_t> dial;
    // The number comes back through the argument and the return value tells whether there is one,
    // so both are checked.
    EXPECT_TRUE(p->GetConnectionSettings().GetDefaultDialNumber(dial));
    EXPECT_EQ(L"*99***1#", dial);
    EXPECT_EQ("UCS2", p->GetContactsSettings().m_strSimCharset);
    EXPECT_TRUE(p->GetATCmdSettings().GetCommand(Devices::ATCmdId::CPIN_Q));
    EXPECT_FALSE(p->GetATCmdSettings().GetCommand(Devices::ATCmdId::XCOPS_L)) << "not a standard command";

    // The first bundle is still held by p, so the second cannot land on the same address by chance
    // and the pointer comparison below is meaningful.
    ParametersPtr again = m_Drivers.Find(L"KXTEST", L"KX-100");
    ASSERT_TRUE(again);
    EXPECT_NE(p.get(), again.get()) << "every lookup makes its own bundle";
}

// Each row is one step of the search order. "KX-100" fits both its own row and the "KX-1" pattern,
// so its full name shows which search won. A null result must also leave its line in the log.
TEST_F(SampleDatabaseTest, ExactModelsComeFirstThenPatternsHiddenModelsNever)
{
    struct Case
    {
        const wchar_t* manufacturer;
        const wchar_t* model;
        const wchar_t* fullName; // null: no model
    } cases[] = {
        {L"KXTEST", L"KX-100", L"KXTEST KX-100"},       // the "KX-1" pattern matches too
        {L"KXTEST", L"KX-250", L"KX-2 family modem"},   // anchored pattern
        {L"KXTEST", L"KX-2500", nullptr},               // ... that stops at three digits
        {L"KXTEST", L"KX-150", L"KX-1 family modem"},   // pattern without anchors
        {L"KXTEST", L"OLD KX-199 B", L"KX-1 family modem"},
        {L"KXTEST", L"KX-300", nullptr},                // hidden
        {L"KXTEST", L"--KX-300", nullptr},
        {L"KXTEST", L"kx-100", nullptr},                // texts as given
        {L"KXTEST ", L"KX-100", nullptr},
        {L"KXTEST", L"KX-100 ", L"KX-1 family modem"},  // not exact, yet the pattern matches
        {L"OTHER", L"KX-100", nullptr},
        {L"", L"", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so the count of 1 below belongs to this lookup alone.
        kxtest::Log().Clear();
        ParametersPtr p = m_Drivers.Find(c.manufacturer, c.model);
        if (!c.fullName) {
            EXPECT_FALSE(p) << c.manufacturer << "/" << c.model;
            // The message is compared letter by letter, including its spelling and the texts
            // exactly as passed in. For the two empty texts, three spaces stand between "for" and
            // the colon.
            EXPECT_EQ(1u, CountLines(std::wstring(L"Looking for ") + c.manufacturer + L" " + c.model +
                                     L" : No sutch device references found in Database!"))
                << c.model;
            continue;
        }
        ASSERT_TRUE(p) << c.manufacturer << "/" << c.model;
        EXPECT_EQ(c.fullName, p->GetFullName()) << c.model;
    }
    // Found through the pattern, this record must bring its own rows: its dial number is "*99#",
    // while the exact KX-100 record has "*99***1#".
    ParametersPtr family = m_Drivers.Find(L"KXTEST", L"KX-250");
    ASSERT_TRUE(family);
    TString<wchar_t> dial;
    EXPECT_TRUE(family->GetConnectionSettings().GetDefaultDialNumber(dial));
    EXPECT_EQ(L"*99#", dial) << "the record's own settings";
}

// The names a user sees on the dashboard: a known model by its own name, any
// other model of a known maker by the generic name, with working settings.
TEST_F(SampleDatabaseTest, RealModelsShowTheirNameOthersOfTheirMakerTheGenericOne)
{
    struct Case
    {
        const wchar_t* manufacturer;
        const wchar_t* model;
        const wchar_t* fullName; // null: no model
    } cases[] = {
        {L"huawei", L"E1750", L"Huawei E1750"},
        {L"huawei", L"E173", L"Huawei E173"},
        {L"huawei", L"E3131", L"Huawei E3131"},
        {L"huawei", L"E17500", L"Generic AT modem"}, // an exact row takes no longer text
        {L"huawei", L"K3765", L"Generic AT modem"},
        {L"ZTE INCORPORATED", L"MF626", L"ZTE MF626"},
        {L"ZTE INCORPORATED", L"MF190", L"ZTE MF190"},
        {L"ZTE INCORPORATED", L"MF100", L"Generic AT modem"},
        {L"Sierra Wireless, Incorporated", L"MC8775", L"Sierra Wireless MC8775"},
        {L"Sierra Wireless, Incorporated", L"USB 306", L"Generic AT modem"},
        {L"huawei", L"", nullptr},      // nothing reported: the pattern wants a character
        {L"Huawei", L"E1750", nullptr}, // the maker's text as the modem gives it
        {L"Unknown maker", L"E1750", nullptr},
    };
    // "E17500" shows the order again: it contains "E1750" but is not equal to it, so the exact row
    // is passed over and the maker's generic pattern takes it. Makers are compared exactly too, so
    // "Huawei" with a capital finds nothing.
    for (const Case& c : cases) {
        ParametersPtr p = m_Drivers.Find(c.manufacturer, c.model);
        if (!c.fullName) {
            EXPECT_FALSE(p) << c.manufacturer << "/" << c.model;
            continue;
        }
        ASSERT_TRUE(p) << c.manufacturer << "/" << c.model;
        EXPECT_EQ(c.fullName, p->GetFullName()) << c.manufacturer << "/" << c.model;
        // Checked for the generic record as well as the named ones: a name alone would not show
        // that the AT table and the info group were loaded for it.
        EXPECT_TRUE(p->GetATCmdSettings().GetCommand(Devices::ATCmdId::CPIN_Q)) << c.model;
        EXPECT_EQ(L"DeviceInfoLib.plugin", p->GetInfoSettings().m_strInfoPlugin) << c.model;
    }
}

// Three kinds of bad rows with two outcomes. A missing mandatory key leaves Find as an exception,
// while a duplicate key or an unknown key type is logged and the bundle is still returned.
TEST_F(SampleDatabaseTest, BrokenTestModelsAreReportedOrLoadWithErrorsLogged)
{
    EXPECT_EQ("Get'SignalError' #decType data is not present!",
              kxtest::MissingKeyMessage([&] { m_Drivers.Find(L"KXTEST", L"KX-NOKEY"); }));

    kxtest::Log().Clear();
    ParametersPtr dup = m_Drivers.Find(L"KXTEST", L"KX-DUP");
    ASSERT_TRUE(dup);
    // Group 11 is read twice, by the device and by the info settings.
    EXPECT_EQ(2u, CountLines(L"SimMem : ChameleonData has duplicate value!"));
    // Both duplicate rows are acceptable winners. The test does not fix the order in which the
    // rows are read, only that one of the two values is kept.
    EXPECT_TRUE(dup->GetDeviceSettings().m_strSimMem == "SM" || dup->GetDeviceSettings().m_strSimMem == "XX");

    kxtest::Log().Clear();
    ParametersPtr bad = m_Drivers.Find(L"KXTEST", L"KX-BADTYPE");
    ASSERT_TRUE(bad);
    // One line per bad row and per reading of group 11: two bad rows read twice give two lines for
    // each key.
    EXPECT_EQ(2u, CountLines(L"TypeSevenKey : ChameleonData invalid type!"));
    EXPECT_EQ(2u, CountLines(L"NegativeTypeKey : ChameleonData invalid type!"));
    EXPECT_EQ(99u, bad->GetInfoSettings().m_pSignalStrength->m_uSignalError) << "the other rows load";
    for (const std::wstring& line : kxtest::Log().Lines()) {
        if (line.find(L"ChameleonData") != std::wstring::npos) {
            // find() gives 0 only when the line begins with "0 ". A line starting "10 " gives 1,
            // and one without the text gives npos, so both fail the check.
            EXPECT_EQ(0u, line.find(L"0 ")) << "logged as an error: " << line;
        }
    }
}

// Lists every model record that cannot load for want of a mandatory key.
TEST_F(SampleDatabaseTest, LintOnlyTheDeliberatelyBrokenModelLacksAMandatoryKey)
{
    // A connection of the test's own to the file the manager uses, read-only so that checking the
    // sample cannot change it.
    DB::DatabasePtr database(new DB::Database(m_Drivers.GetDatabasePath(), DB::Database::ReadOnly));
    ASSERT_TRUE(database->IsOpened());
    std::vector<int> ids;
    {
        // The identifiers are gathered first, and the inner block ends this request before
        // ReadInfo starts using the same connection.
        DB::Request all(database, "select UID from Devices order by UID");
        // Each Execute() moves to the next row and returns c_iRow while there is one; the value
        // must be taken out before the next call.
        while (all.Execute() == DB::Request::c_iRow) {
            DB::DataField<int> id;
            all >> id;
            ids.push_back(id.GetValue());
        }
    }
    // A lower bound rather than an exact count, so records can be added to the sample without
    // touching this line.
    ASSERT_GE(ids.size(), 7u);
    std::set<std::string> lacking;
    for (int id : ids) {
        // Loads the record by its identifier, without any model text, so hidden and pattern
        // records are checked like the others. The request must stand on its row before ReadInfo
        // gets it.
        DB::RequestPtr row(new DB::Request(database, DriverManager::_SqlReqFindDeviceFromId));
        *row << DB::DataField<int>(id);
        ASSERT_EQ(DB::Request::c_iRow, row->Execute()) << id;
        // The text is empty when the record loads. Reading stops at the first missing key, so a
        // record adds at most one entry even if it lacks several.
        const std::string missing = kxtest::MissingKeyMessage([&] { m_Drivers.ReadInfo(database, row); });
        if (!missing.empty())
            lacking.insert(std::to_string(id) + ": " + missing);
    }
    // The whole set is compared: another record with a gap fails the test and shows its UID and
    // key, and so does record 5 if it becomes complete.
    EXPECT_EQ((std::set<std::string>{"5: Get'SignalError' #decType data is not present!"}), lacking);
}

TEST(DriverManagerTest, DatabasePathIsTheConfigurationFolderAndTheFileName)
{
    {
        // With or without a closing slash, the folder and the file name must end up joined by
        // exactly one. Building the manager and asking for the path does not need the folder to
        // exist.
        kxtest::ConfigFolderScope config("/some/config/");
        EXPECT_EQ(L"/some/config/devicesParameters.db", DriverManager().GetDatabasePath());
    }
    {
        kxtest::ConfigFolderScope config("/some/config");
        EXPECT_EQ(L"/some/config/devicesParameters.db", DriverManager().GetDatabasePath());
    }
}

TEST(DriverManagerTest, AMissingFileIsAnErrorAtEveryLookupAndIsNotCreated)
{
    kxtest::TempDir dir;
    kxtest::ConfigFolderScope config(dir.Path());
    const std::string expected =
        "Find return error: The database '" + dir.File("devicesParameters.db") + "' can not be accessed!";
    EXPECT_EQ(expected, DatabaseError(L"KXTEST", L"KX-100"));
    // The second call shows that the first one did not leave an empty file behind, which would
    // change the error to one about missing tables.
    EXPECT_EQ(expected, DatabaseError(L"KXTEST", L"KX-100"));
    EXPECT_FALSE(kxtest::PathExists(dir.File("devicesParameters.db")));
}

TEST(DriverManagerTest, AFileWithoutTablesFailsWithTheEnginesText)
{
    kxtest::TempDir dir;
    // This is a valid SQLite file with an unrelated table, so opening it succeeds and the failure
    // comes from the query.
    kxtest::SqliteQuery(dir.File("devicesParameters.db"), "CREATE TABLE Other (x);");
    kxtest::ConfigFolderScope config(dir.Path());
    const std::string error = DatabaseError(L"KXTEST", L"KX-100");
    // Position 0 means that the text begins with Find's own prefix. The rest is the engine's
    // wording, so only a part of it is checked.
    EXPECT_EQ(0u, error.find("Find return error: ")) << error;
    EXPECT_NE(std::string::npos, error.find("no such table")) << error;
}

TEST(DriverManagerTest, AFailingPatternSearchIsAnErrorNotAMissingModel)
{
    // The view makes one row fail while it is read: -9223372036854775807 - 1 is the smallest
    // 64-bit integer, and SQLite's abs() reports an integer overflow for it because the positive
    // value does not fit. CASE computes it for UID 2 only.
    kxtest::TempDir dir;
    // The full name of record 2 fails to compute: the exact search, which
    // never returns that row, finishes; the pattern search fails on it.
    kxtest::MakeDevicesDatabase(dir, R"(
        DROP TABLE Devices;
        CREATE TABLE DeviceRows (UID INTEGER PRIMARY KEY, Manufacturer_Id, Model_Id, F);
        CREATE VIEW Devices AS SELECT UID, Manufacturer_Id, Model_Id,
            CASE WHEN UID = 2 THEN F || abs(-9223372036854775807 - 1) ELSE F END AS FullName FROM DeviceRows;
        INSERT INTO Manufacturers VALUES (1, 'M', 'M');
        INSERT INTO Models VALUES (1, 'A', 'A', 0), (2, 'B', 'B.*', 1);
        INSERT INTO DeviceRows VALUES (1, 1, 1, 'a'), (2, 1, 2, 'b');)");
    kxtest::ConfigFolderScope config(dir.Path());
    kxtest::Log().Clear();
    // "X" is neither equal to "A" nor matched by "B.*", so the error comes from reading the
    // pattern row, not from choosing it.
    EXPECT_EQ("Find return error: integer overflow", DatabaseError(L"M", L"X"));
    // A failed step must not be taken for the end of the rows, which would log the model as
    // unknown.
    EXPECT_EQ(0u, CountLines(L"No sutch device")) << "not reported as a missing model";
}

TEST(DriverManagerTest, ABadPatternStopsTheLookupWithTheRegularExpressionError)
{
    kxtest::TempDir dir;
    kxtest::MakeDevicesDatabase(dir, R"(
        INSERT INTO Manufacturers VALUES (1, 'M', 'M');
        INSERT INTO Models VALUES (1, 'Bad', 'B(', 1);
        INSERT INTO Devices VALUES (1, 1, 1, 'bad');)");
    kxtest::ConfigFolderScope config(dir.Path());
    DriverManager drivers;
    // "B1" has no exact row, so the lookup goes on to the pattern "B(", whose group is never
    // closed. The exception is thrown as a pointer type, so that type has to be named here;
    // DatabaseError() would not catch it.
    EXPECT_THROW(drivers.Find(L"M", L"B1"), Toolkit::RegExpExceptionPtr);
}

TEST(DriverManagerTest, APatternMatchWithoutItsRecordIsAnError)
{
    // UID is declared without a type, so SQLite keeps the text 'one' as it is; an INTEGER PRIMARY
    // KEY column would refuse it.
    kxtest::TempDir dir;
    // A record whose identifier is no number: read as 0, it is not found
    // again by its identifier.
    kxtest::MakeDevicesDatabase(dir, R"(
        DROP TABLE Devices;
        CREATE TABLE Devices (UID, Manufacturer_Id, Model_Id, FullName);
        INSERT INTO Manufacturers VALUES (1, 'M', 'M');
        INSERT INTO Models VALUES (1, 'R', '^R', 1);
        INSERT INTO Devices VALUES ('one', 1, 1, 'r');)");
    kxtest::ConfigFolderScope config(dir.Path());
    // "R1" matches "^R", then the second query, by identifier 0, returns no row. Find raises this
    // text itself, hence no "Find return error: " in front.
    EXPECT_EQ("Find can't return good value as the device match (REGEXP) but has not been found!",
              DatabaseError(L"M", L"R1"));
}

TEST(DriverManagerTest, SettingsRowsBecomeTypedEntries)
{
    // Keys are numbered from 1 in the order inserted, and each value is ten times its key number:
    // Refresh is key 12 and gets 120, ProtocolEventPeriod is key 18 and gets 180. SimMem is key
    // 16, so its value 160 points to the shared text 'MT'. Adding or moving a key shifts the
    // expected numbers.
    kxtest::TempDir dir;
    // Model 1 with the least its groups need, and rows of every key type
    // (a key table of another origin may leave the type NULL).
    kxtest::MakeDevicesDatabase(dir, R"(
        DROP TABLE devicesettingskey;
        CREATE TABLE devicesettingskey (KeyIndex INTEGER PRIMARY KEY, KeyName TEXT, KeyType INTEGER, GroupIdx INTEGER);
        INSERT INTO Manufacturers VALUES (1, 'Maker', 'M');
        INSERT INTO Models VALUES (1, 'Model', 'X', 0);
        INSERT INTO Devices VALUES (1, 1, 1, 'Full');
        INSERT INTO devicesettingskey (KeyName, KeyType, GroupIdx) VALUES
            ('PersistentFlightModeEnabled', 4, 11), ('PersistentFlightModeDisabled', 5, 11),
            ('NetworkModeFull', 3, 11), ('NetworkModeLimited', 1, 11), ('NetworkModeFlight', 1, 11),
            ('NetworkModeDetach', 1, 11), ('NetworkSelectionModeAutomatic', 1, 11),
            ('NetworkSelectionMode3G', 1, 11), ('NetworkSelectionMode2G', 1, 11),
            ('NetworkAcquisitionModeAutomatic', 1, 11), ('NetworkAcquisitionMode2G', 1, 11),
            ('Refresh', 1, 11), ('SignalError', 1, 11),
            ('Multiplex', 0, 11), ('MinPort', 0, 11), ('SimMem', 2, 11), ('DeviceMem', 2, 11),
            ('ProtocolEventPeriod', 1, 6), ('ResetAutomaticOperatorAtInit', NULL, 11);
        INSERT INTO DeviceSettings (DeviceIndex, KeyIdx, Value)
            SELECT 1, KeyIndex, KeyIndex * 10 FROM devicesettingskey;
        INSERT INTO DeviceSettingsShared (DataIndex, StrValue) VALUES (160, 'MT');
        UPDATE DeviceSettings SET Value = 5 WHERE KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE KeyName = 'MinPort');
        UPDATE DeviceSettings SET Value = -5 WHERE KeyIdx = (SELECT KeyIndex FROM devicesettingskey WHERE KeyName = 'DeviceMem');)");
    // Group 1 has no rows: the AT table needs its keys.
    kxtest::ConfigFolderScope config(dir.Path());
    DriverManager drivers;
    // The AT table has no defaults to fall back on, unlike the contacts group checked further
    // down, so its first missing key ends the lookup.
    EXPECT_EQ("Set'CREG_Q_CMD' #decType data is not present!",
              kxtest::MissingKeyMessage([&] { drivers.Find(L"M", L"X"); }));

    // Give it the AT table of the sample's generic modem.
    const std::string sample = kxtest::SampleConfigDir() + "/devicesParameters.db";
    // An attached database belongs to one connection, so ATTACH and the copy are sent as one
    // script.
    kxtest::SqliteQuery(dir.File("devicesParameters.db"),
                        "ATTACH '" + sample + "' AS S;"
                        "INSERT INTO SettingsInput (Device, GroupIdx, KeyName, KeyType, Value, Text) "
                        "  SELECT 1, GroupIdx, KeyName, KeyType, Value, Text FROM S.SettingsInput "
                        "  WHERE Device = 1 AND GroupIdx = 1;");
    // The same manager is used after the file has changed and now succeeds, so nothing is kept
    // from the failed lookup.
    ParametersPtr p = drivers.Find(L"M", L"X");
    ASSERT_TRUE(p);
    EXPECT_EQ(L"Full", p->GetFullName());
    EXPECT_EQ(L"Maker", p->GetManufacturerName());
    EXPECT_EQ(L"Model", p->GetModelName());
    // These references point into the bundle, so p must outlive them.
    const Devices::InfoSettings& info = p->GetInfoSettings();
    EXPECT_EQ(10u, info.m_uPersistentFlightModeEnabled) << "key type 4 is an integer";
    EXPECT_EQ(20u, info.m_uPersistentFlightModeDisabled) << "key type 5 is an integer";
    // at() throws when the mode is absent, so a dropped row fails the test instead of reading as
    // 0.
    EXPECT_EQ(30u, info.m_NetworkModes.at(Devices::NetworkModeFull)) << "key type 3 is an integer";
    EXPECT_EQ(120u, info.m_uRefresh);
    const Devices::DeviceSettings& device = p->GetDeviceSettings();
    // Multiplex is key 14 with the value 140; any value other than 0 is true.
    EXPECT_TRUE(device.m_bMultiplex);
    EXPECT_EQ(1u, device.m_uMinPort) << "a boolean row of 5 is stored as 1";
    EXPECT_EQ("MT", device.m_strSimMem);
    EXPECT_EQ("", device.m_strDeviceMem) << "a text row without its shared text";
    EXPECT_EQ(180u, p->GetCommunicationSettings().m_uProtocolEventPeriod);
    EXPECT_EQ(3000u, p->GetCommunicationSettings().m_uPortAccessTimeout) << "default kept";
    EXPECT_EQ("UCS2", p->GetContactsSettings().m_strSimCharset) << "a group without rows keeps its defaults";
    // A row whose key has no type is dropped, not read as a boolean.
    EXPECT_FALSE(device.m_bResetAutomaticOperatorAtInit);
    // Find ran twice without clearing the log, so the line is looked for and not counted.
    EXPECT_TRUE(kxtest::Log().Contains(L"ResetAutomaticOperatorAtInit : ChameleonData invalid type!"));
}

} // namespace
