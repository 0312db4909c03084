// Operators: names, equality, network type and the name lookup in the
// operator database (the sample profils.db and databases made per test).
#include "device/Operator.h"

#include "support/SqliteCli.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include "support/DeviceConfigSupport.h"

using Devices::Operator;

namespace {

// An operator of the current-operator form, looked up in `db`.
Operator Lookup(const std::string& db, const std::string& code)
{
    // This constructor neither sets a database path nor looks anything up, so the path has to be
    // assigned before the explicit call. The code goes in as the name and is replaced only when a
    // row is found.
    Operator op(code, "", "", Devices::OperatorStatusCurrent, Devices::PlmnGsm);
    op.m_strProfilesDBPath = Toolkit::UTF8::ToUNICODE(db);
    op.GetOperatorNameFromCode();
    return op;
}

// The rows are SQL statements run after the table is made. Both code columns are TEXT, which keeps
// leading zeros, so '01' and '001' stay different.
void MakeOperatorDb(const std::string& path, const std::string& rows)
{
    kxtest::SqliteQuery(path, "CREATE TABLE Operator (OperatorID INTEGER PRIMARY KEY, Name TEXT NOT NULL, "
                              "CountryNetworkCode TEXT NOT NULL, OperatorNetworkCode TEXT NOT NULL, ImsiRange TEXT);" +
                                  rows);
}

} // namespace

TEST(OperatorTest, SampleDatabaseNamesTheCodesItHolds)
{
    const std::string db = kxtest::SampleConfigDir() + "/profils.db";
    // A missing file would also leave every name equal to its code, so its presence is settled
    // first.
    ASSERT_TRUE(kxtest::PathExists(db));
    // The first three digits are the country and the other two or three the network: "20801" is
    // 208 and 01, "302220" is 302 and 220. Texts of any other length keep the code as the name.
    struct Case
    {
        const char* code;
        const char* name;
    } cases[] = {
        {"20801", "Orange F"}, {"20810", "SFR"},  {"20815", "Free Mobile"}, {"302220", "TELUS"},
        {"310410", "AT&T"},    {"00101", "KX Test Network"},
        // Not looked up, or unknown: the name stays the code.
        {"99999", "99999"},    {"208", "208"},    {"01", "01"},             {"", ""},
        {"2080", "2080"},      {"2080101", "2080101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, Lookup(db, c.code).m_strName) << c.code;
}

// A network code is compared whole: "01" is not a part of "001", "010" or
// "015", whatever order the rows come in.
TEST(OperatorTest, NetworkCodeMatchesExactlyNotAsPartOfAnother)
{
    kxtest::TempDir tmp;
    const std::string db = tmp.File("ops.db");
    MakeOperatorDb(db, "INSERT INTO Operator VALUES (1,'Zero-zero-one','208','001',NULL);"
                       "INSERT INTO Operator VALUES (2,'Zero-one-zero','208','010',NULL);"
                       "INSERT INTO Operator VALUES (3,'Zero-one-five','208','015',NULL);"
                       "INSERT INTO Operator VALUES (4,'Right one','208','01',NULL);"
                       "INSERT INTO Operator VALUES (5,'Other country','209','01',NULL);");
    // "20801" asks for country 208 and network "01". The first three rows contain "01" inside a
    // longer code and come earlier, so a search for a part would return one of them.
    EXPECT_EQ("Right one", Lookup(db, "20801").m_strName);
    EXPECT_EQ("Zero-zero-one", Lookup(db, "208001").m_strName);
    EXPECT_EQ("Zero-one-five", Lookup(db, "208015").m_strName);
    EXPECT_EQ("Other country", Lookup(db, "20901").m_strName);
    EXPECT_EQ("20802", Lookup(db, "20802").m_strName);
}

// Modem text that is not a 5- or 6-digit code never reaches the database,
// so neither SQL wildcards nor quotes can widen the match.
TEST(OperatorTest, OnlyDigitCodesAreLookedUp)
{
    kxtest::TempDir tmp;
    const std::string db = tmp.File("ops.db");
    // The second row holds '%' itself, so "208%" would find "Percent" even by plain equality if
    // the text were not checked before the query.
    MakeOperatorDb(db, "INSERT INTO Operator VALUES (1,'Any','208','01',NULL);"
                       "INSERT INTO Operator VALUES (2,'Percent','208','%',NULL);");
    // Several of these are five or six characters long, such as "208_1" and "20801" with a line
    // feed, so a check of the length alone would let them through.
    for (const char* code : {"208%", "208%%", "208_1", "2080_", "208' OR '1'='1", "20801\n", " 20801", "208-1"})
        EXPECT_EQ(code, Lookup(db, code).m_strName) << code;
}

// The lookup meets a file that is absent, one that is no database and one without the Operator
// table. Each time it must return normally and leave the code as the name.
TEST(OperatorTest, MissingOrBrokenDatabaseLeavesTheCode)
{
    kxtest::TempDir tmp;
    const std::string missing = tmp.File("none.db");
    EXPECT_EQ("20801", Lookup(missing, "20801").m_strName);
    EXPECT_FALSE(kxtest::PathExists(missing)) << "the lookup only reads";

    const std::string garbage = tmp.File("garbage.db");
    kxtest::WriteFile(garbage, std::string(4096, 'x'));
    EXPECT_EQ("20801", Lookup(garbage, "20801").m_strName);
    // The unchanged content shows that the lookup did not turn the file into a new database.
    EXPECT_EQ(std::string(4096, 'x'), kxtest::ReadFile(garbage));

    const std::string noTable = tmp.File("empty.db");
    kxtest::SqliteQuery(noTable, "CREATE TABLE Other (x);");
    EXPECT_EQ("20801", Lookup(noTable, "20801").m_strName);
}

TEST(OperatorTest, ConstructorsSetTheirMembers)
{
    // The scope must come before the operators: the default constructor takes its path from the
    // configuration folder, and the numeric form below needs it to find the sample database.
    kxtest::ConfigFolderScope paths(kxtest::SampleConfigDir());
    const TString<wchar_t> dbPath = Toolkit::UTF8::ToUNICODE(kxtest::SampleConfigDir() + "/profils.db");

    Operator none;
    EXPECT_EQ(dbPath, none.m_strProfilesDBPath);
    EXPECT_EQ(Devices::OperatorModeNone, none.m_eMode);
    EXPECT_EQ(Devices::OperatorStatusUnknown, none.m_eStatus);
    EXPECT_EQ(Devices::PlmnNone, none.m_eAccessTechnology);
    EXPECT_TRUE(none.m_strName.empty() && none.m_strLongName.empty());

    Operator entry("Long", "Short", "20801", Devices::OperatorStatusForbidden, Devices::PlmnUtran);
    EXPECT_TRUE(entry.m_strProfilesDBPath.empty());
    EXPECT_EQ("Long", entry.m_strName) << "no lookup for a list entry";
    EXPECT_EQ("Long", entry.m_strLongName);
    EXPECT_EQ("Short", entry.m_strShortName);
    EXPECT_EQ("20801", entry.m_strNumericName);
    EXPECT_EQ(Devices::OperatorModeNone, entry.m_eMode);

    // The numeric name format makes the constructor look the code up: the name becomes "SFR".
    Operator numeric("20810", Devices::OperatorNameNumeric, Devices::OperatorModeManual, Devices::PlmnUtran);
    EXPECT_EQ("SFR", numeric.m_strName);
    EXPECT_EQ("20810", numeric.m_strLongName) << "the long name keeps the code";
    EXPECT_TRUE(numeric.m_strShortName.empty() && numeric.m_strNumericName.empty());
    EXPECT_EQ(Devices::OperatorStatusCurrent, numeric.m_eStatus);
    EXPECT_EQ(Devices::OperatorModeManual, numeric.m_eMode);

    // The same code that gave "SFR" above, now passed as a long name, shows that the format
    // decides on the lookup and not the look of the text.
    Operator named("20810", Devices::OperatorNameLong, Devices::OperatorModeAutomatic, Devices::PlmnGsm);
    EXPECT_EQ("20810", named.m_strName) << "a long name is not looked up";
}

TEST(OperatorTest, EqualityIgnoresOnlyTheDatabasePath)
{
    const Operator base("Long", "Short", "20801", Devices::OperatorStatusAvailable, Devices::PlmnGsm);
    Operator other(base);
    other.m_strProfilesDBPath = L"/elsewhere/profils.db";
    EXPECT_TRUE(base == other);
    EXPECT_FALSE(base != other);

    // Seven copies, each with one compared member changed, so a member left out of the comparison
    // shows up by its index. A new compared member needs one more copy here.
    std::vector<Operator> changed(7, base);
    changed[0].m_strName = "x";
    changed[1].m_strLongName = "x";
    changed[2].m_strShortName = "x";
    changed[3].m_strNumericName = "20802";
    changed[4].m_eMode = Devices::OperatorModeManual;
    changed[5].m_eStatus = Devices::OperatorStatusCurrent;
    changed[6].m_eAccessTechnology = Devices::PlmnUtran;
    for (size_t i = 0; i < changed.size(); ++i) {
        // Both operators are checked, so they cannot drift apart.
        EXPECT_FALSE(base == changed[i]) << i;
        EXPECT_TRUE(base != changed[i]) << i;
    }
    Operator prefix(base);
    // "Lon" is the beginning of "Long"; a comparison over the shorter length only would call them
    // equal.
    prefix.m_strLongName = "Lon";
    EXPECT_TRUE(base != prefix) << "strings compare by length too";
}

TEST(OperatorTest, NetworkTypeFollowsTheAccessTechnology)
{
    struct Case
    {
        // Kept as an int and cast below, so that the table can also hold 8, which must come out as
        // unknown.
        int plmn;
        Devices::NetworkType type;
    } cases[] = {{0, Devices::NetworkTypeGsmGroup}, {1, Devices::NetworkTypePacketGroup},
                 {2, Devices::NetworkType3G},       {-2, Devices::NetworkTypeNoService},
                 {-1, Devices::NetworkTypeUnknown}, {7, Devices::NetworkTypeLte},
                 // GSM with EGPRS; UTRAN with HSDPA, HSUPA, both.
                 {3, Devices::NetworkTypePacketGroup}, {4, Devices::NetworkType3G},
                 {5, Devices::NetworkType3G},       {6, Devices::NetworkType3G},
                 {8, Devices::NetworkTypeUnknown}};
    for (const Case& c : cases) {
        Operator op("n", "", "", Devices::OperatorStatusCurrent, static_cast<Devices::PLMN>(c.plmn));
        EXPECT_EQ(c.type, op.GetNetworkType()) << c.plmn;
    }
    EXPECT_NE(Devices::NetworkTypeGsm, Operator("n", "", "", Devices::OperatorStatusCurrent, Devices::PlmnGsm).GetNetworkType())
        << "the GSM group's bit, not the GSM code";
}
