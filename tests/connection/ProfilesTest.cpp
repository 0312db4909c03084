/*
 * Tests connection profiles and SQLProfilesAdapter, which reads operator profiles from one SQLite
 * database and keeps the user's own profiles in a second file. The fixture sets up folders and an
 * operator database for each test, and the tests look at the files directly to see what the
 * adapter did to them. Several lookups get a list that already holds an entry, to show that
 * results replace it. Result 0 can come with an empty list: only some lookups report 0x1000001
 * when they find nothing, and writes to the user's file have failure codes of their own.
 */
#include "connection/ConnectionProfile.h"
#include "connection/SQLProfilesAdapter.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include "support/ConnectionTestSupport.h"
#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using Connection::ConnectionProfile;
using Connection::ConnectionProfileList;
using Connection::ConnectionProfilePtr;
using Connection::SQLProfilesAdapter;
using kxtest::FileMode;
using kxtest::PathExists;
using kxtest::SqliteQuery;

namespace {

// Fixes everything but the name, password and read-only flag, which are the values the store tests
// tell profiles apart by.
ConnectionProfilePtr Profile(const std::wstring& name, const std::wstring& password = L"pw", bool readOnly = false)
{
    return ConnectionProfilePtr(new ConnectionProfile(name, L"Op", L"apn", L"user", password, L"1.1.1.1",
                                                      L"2.2.2.2", L"proxy:1", readOnly));
}

// Keeps the order of the list, so one comparison checks both which profiles were found and how
// they were ranked.
std::vector<std::wstring> Names(const ConnectionProfileList& list)
{
    std::vector<std::wstring> names;
    for (const ConnectionProfilePtr& p : list)
        names.push_back(p->GetName());
    return names;
}

// ---- the profile value

TEST(ConnectionProfileTest, ReadOnlyProfilesAndTheirCopiesIgnoreEverySetter)
{
    ConnectionProfile original(L"Name", L"Op", L"apn", L"user", L"pw", L"dns", L"dns2", L"proxy", true);
    // The copy has to take the read-only flag along with the texts, or copying would be a way
    // round it.
    ConnectionProfile copy(original);
    ConnectionProfile editable(L"Name", L"Op", L"apn", L"user", L"pw", L"dns", L"dns2", L"proxy");
    // All three get the same calls. The editable profile shows at the end that the setters do
    // work, so the unchanged values of the other two come from the flag.
    for (ConnectionProfile* p : {&original, &copy, &editable}) {
        p->SetName(L"N2");
        p->SetOperator(L"O2");
        p->SetAPN(L"A2");
        p->SetUser(L"U2");
        p->SetPassword(L"P2");
        p->SetDns(L"D2");
        p->SetSecondaryDns(L"S2");
        p->SetProxy(L"X2");
    }
    for (ConnectionProfile* p : {&original, &copy}) {
        EXPECT_TRUE(p->IsReadOnly());
        EXPECT_EQ(L"Name", p->GetName());
        EXPECT_EQ(L"Op", p->GetOperator());
        EXPECT_EQ(L"apn", p->GetAPN());
        EXPECT_EQ(L"user", p->GetUser());
        EXPECT_EQ(L"pw", p->GetPassword());
        EXPECT_EQ(L"dns", p->GetDns());
        EXPECT_EQ(L"dns2", p->GetSecondaryDns());
        EXPECT_EQ(L"proxy", p->GetProxy());
    }
    EXPECT_FALSE(editable.IsReadOnly());
    EXPECT_EQ(ConnectionProfile(L"N2", L"O2", L"A2", L"U2", L"P2", L"D2", L"S2", L"X2"), editable);
}

TEST(ConnectionProfileTest, EqualityComparesTheEightTextsExactlyAndNotTheFlag)
{
    ConnectionProfile named(L"Only a name");
    EXPECT_FALSE(named.IsReadOnly());
    EXPECT_TRUE(named.GetAPN().empty() && named.GetPassword().empty() && named.GetProxy().empty());

    ConnectionProfile a(L"n", L"o", L"a", L"u", L"secret", L"d", L"s", L"p", true);
    ConnectionProfile b(L"n", L"o", L"a", L"u", L"secret", L"d", L"s", L"p", false);
    // Differs from a in the case of one password letter, which is enough to make them unequal.
    ConnectionProfile c(L"n", L"o", L"a", L"u", L"Secret", L"d", L"s", L"p", true);
    // Here only the flag differs, so a read-only profile equals an editable one with the same
    // texts. Tests that care about the flag must check it separately.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a != c);
    EXPECT_EQ(ConnectionProfile(L""), ConnectionProfile(L"", L"", L"", L"", L"", L"", L"", L""));
}

// ---- the stores

class ProfilesTest : public ::testing::Test
{
protected:
    // Runs before each test body, so a test that needs a missing, damaged or sample database has
    // to replace this one itself.
    ProfilesTest() { m_Folders.BuildOperatorDatabase(); }

    // Must stay the same name as the adapter's default, since tests use this path to inspect or
    // prepare the file the adapter opens.
    std::string UserFile() { return m_Folders.UserFile("User Profiles.kxf"); }

    kxtest::ConnectionFolders m_Folders;
};

TEST_F(ProfilesTest, UserFileLiesInTheApplicationDataFolderUnderTheNameGiven)
{
    SQLProfilesAdapter store;
    const std::wstring user = Toolkit::UTF8::ToUNICODE(m_Folders.User());
    EXPECT_EQ(user + L"/User Profiles.kxf", store.GetUserProfilesFilePath());
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(m_Folders.ConfigFile("profils.db")), store.GetOperatorDatabasePath());
    store.SetUserProfilesFileName(L"Other.kxf");
    EXPECT_EQ(user + L"/Other.kxf", store.GetUserProfilesFilePath());
    // An empty name brings back the default instead of leaving a path that ends at the folder.
    store.SetUserProfilesFileName(L"");
    EXPECT_EQ(user + L"/User Profiles.kxf", store.GetUserProfilesFilePath());

    // The folder may come with or without a slash at its end; the path must hold one slash either
    // way.
    Toolkit::Instance<Toolkit::PathManager>()->m_strApplicationDataPath = user + L"/";
    store.SetUserProfilesFileName(L"");
    EXPECT_EQ(user + L"/User Profiles.kxf", store.GetUserProfilesFilePath());
}

// One lookup by IMSI with the result code and the profile names expected, best first. The number
// starts with a three-digit country code, followed by a network code of two or three digits.
struct ImsiCase
{
    unsigned long long imsi;
    uint32_t result;
    std::vector<std::wstring> names;
};

// The number 262011234567890 is read first as country 262 with network 011, and then, as that has
// no operator, as network 01. An operator with ranges counts only when one of them holds the
// value. Whenever no usable profile remains, the result is 0x1000001 and the list is empty.
TEST_F(ProfilesTest, ImsiLookupTriesThreeDigitNetworkCodesThenTwoRangesFirstBestProfileFirst)
{
    SQLProfilesAdapter store;
    const ImsiCase cases[] = {
        // 262 01 1...: no operator for 011, the operator of 01; merit 9 first; MMS left out.
        {262011234567890ULL, 0, {L"Kx Internet", L"Kx WAP"}},
        // A one-value range holds that value; 0<100 on the same code does not.
        {999031234567890ULL, 0, {L"Kx Exact"}},
        // Only ranged operators on 03 and none holds it: not found by code alone either.
        {999039999999999ULL, 0x1000001, {}},
        // "abc;5" is no usable range.
        {262051234567890ULL, 0x1000001, {}},
        // 999-150 has no profile: the two-digit pass finds 999-15 afresh.
        {999150123456789ULL, 0, {L"Kx Two Digits"}},
        // MMS only; a profile without its RasProfileInfo row.
        {262091234567890ULL, 0x1000001, {}},
        {262041234567890ULL, 0x1000001, {}},
        // Too short for either pattern.
        {0, 0x1000001, {}},
        {26201, 0x1000001, {}},
    };
    for (const ImsiCase& c : cases) {
        // The left-over entry must be gone after failed lookups too, or a caller could take it for
        // a result.
        ConnectionProfileList profiles{Profile(L"left over")};
        EXPECT_EQ(c.result, store.GetProfiles(c.imsi, profiles)) << c.imsi;
        EXPECT_EQ(c.names, Names(profiles)) << c.imsi;
    }

    ConnectionProfileList profiles;
    ASSERT_EQ(0u, store.GetProfiles(262011234567890ULL, profiles));
    const ConnectionProfile& best = *profiles[0];
    // Operator profiles come back read-only by default; the next test covers the preference that
    // changes this.
    EXPECT_TRUE(best.IsReadOnly());
    EXPECT_TRUE(profiles[1]->IsReadOnly());
    EXPECT_EQ(ConnectionProfile(L"Kx Internet", L"Kx Test Mobil", L"internet.kx.test", L"web", L"web-secret",
                                L"10.0.0.1", L"10.0.0.2", L""),
              best);
    // This profile has a proxy and no password, the best one a password and no proxy, so values
    // carried over from one row to the next would show.
    EXPECT_EQ(L"proxy.test:8080", profiles[1]->GetProxy());
    EXPECT_EQ(L"", profiles[1]->GetPassword());
}

TEST_F(ProfilesTest, CanEditReadOnlyProfileMakesOperatorProfilesEditable)
{
    // Set before the store exists, so the test does not depend on when the store reads the
    // preference.
    m_Folders.SetDefaultFlag("Connection", "CanEditReadOnlyProfile", true);
    SQLProfilesAdapter store;
    EXPECT_TRUE(store.CanEditReadOnlyProfile());
    ConnectionProfileList profiles;
    ASSERT_EQ(0u, store.GetProfiles(262011234567890ULL, profiles));
    ASSERT_EQ(2u, profiles.size());
    EXPECT_FALSE(profiles[0]->IsReadOnly());
    EXPECT_FALSE(profiles[1]->IsReadOnly());
}

// Semicolons separate ranges and a less-than sign separates the two bounds. In "9<9;1<4" the value
// 3 misses the first range but lies in the second, so it is contained. "1<2<3" holds 2 but not 3,
// so the third number does not widen the range. "3<1" does not hold 2, as low lies above high, and
// "x<9" still holds 0 although its low bound is no number.
TEST(ImsiRangeTest, RangesAreLowLessThanHighWithBothBoundsIncluded)
{
    struct Case
    {
        const char* ranges;
        // The last row needs all 64 bits unsigned: its bounds and value are the largest number of
        // this type, which a signed type could not hold.
        unsigned long long value;
        bool contained;
    } cases[] = {
        {"5<5", 5, true},        {"5<5", 6, false},      {"0<100", 101, false}, {"0<100", 100, true},
        {"abc;5", 5, false},     {"abc;5", 0, false},    {"1<2<3", 2, true},    {"1<2<3", 3, false},
        {"1<2<3", 1, true},      {";;", 0, false},       {"", 0, false},        {"x<9", 0, true},
        {"x<9", 10, false},      {" 7 < 9", 8, true},    {"3<1", 2, false},     {"9<9;1<4", 3, true},
        {"18446744073709551615<18446744073709551615", 18446744073709551615ULL, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.contained, Connection::detail::ImsiRangeContains(c.ranges, c.value))
            << c.ranges << " " << c.value;
}

TEST_F(ProfilesTest, CountriesAndOperatorsAreThoseWithDataProfiles)
{
    SQLProfilesAdapter store;
    // If the store appended instead of replacing, the result would have three entries and not two.
    std::vector<TString<wchar_t> > countries{L"old"};
    ASSERT_EQ(0u, store.GetCountries(countries));
    EXPECT_EQ((std::vector<TString<wchar_t> >{L"262", L"999"}), countries);

    // Each entry pairs an operator's name with its id as text; this id is what GetProfiles takes
    // to find the profiles of one operator.
    Connection::ConnectionProfilesManager::OperatorList operators{{L"old", L"0"}};
    ASSERT_EQ(0u, store.GetOperators(L"999", operators));
    // By name without regard to case; 999-150's only profile has no APN.
    EXPECT_EQ((Connection::ConnectionProfilesManager::OperatorList{
                  {L"Kx Exact Range", L"16011"}, {L"kx Fast Two Digits", L"16013"}, {L"Kx Small Range", L"16010"}}),
              operators);

    ASSERT_EQ(0u, store.GetOperators(L"262", operators));
    // Once each; the MMS-only operator left out; the one whose profile lacks
    // its RasProfileInfo row listed all the same.
    EXPECT_EQ((Connection::ConnectionProfilesManager::OperatorList{{L"Kx Missing Ras", L"16005"},
                                                                    {L"Kx Test Mobil", L"16001"},
                                                                    {L"Kx Tiny Range", L"16003"},
                                                                    {L"Kx Unusable Range", L"16002"}}),
              operators);
    // A country without operators is a valid answer: the result is 0, and the entries of the
    // previous call are cleared.
    ASSERT_EQ(0u, store.GetOperators(L"998", operators));
    EXPECT_TRUE(operators.empty());
}

TEST_F(ProfilesTest, ProfilesByOperatorAndByNetworkComeBestFirst)
{
    SQLProfilesAdapter store;
    ConnectionProfileList profiles{Profile(L"left over")};
    // One text is an operator id, two texts are a country and a network code, and a number is an
    // IMSI. The explicit TString keeps these overloads apart.
    ASSERT_EQ(0u, store.GetProfiles(TString<wchar_t>(L"16001"), profiles));
    EXPECT_EQ((std::vector<std::wstring>{L"Kx Internet", L"Kx WAP"}), Names(profiles));
    // This operator is in the list for its country, yet it has no complete profile. The result is
    // 0 with an empty list, whereas a lookup by IMSI that ends without profiles gives 0x1000001.
    ASSERT_EQ(0u, store.GetProfiles(TString<wchar_t>(L"16005"), profiles));
    EXPECT_TRUE(profiles.empty());
    ASSERT_EQ(0u, store.GetProfiles(TString<wchar_t>(L"262"), TString<wchar_t>(L"01"), profiles));
    EXPECT_EQ((std::vector<std::wstring>{L"Kx Internet", L"Kx WAP"}), Names(profiles));
    ASSERT_EQ(0u, store.GetProfiles(TString<wchar_t>(L"999"), TString<wchar_t>(L"1"), profiles));
    EXPECT_EQ((std::vector<std::wstring>{L"Kx Two Digits"}), Names(profiles));
}

TEST_F(ProfilesTest, AMissingOperatorDatabaseIsReportedAndNeverCreated)
{
    // The fixture has already built the database, so it must go before the store looks for it.
    ASSERT_EQ(0, std::remove(m_Folders.ConfigFile("profils.db").c_str()));
    SQLProfilesAdapter store;
    ConnectionProfileList profiles{Profile(L"left over")};
    std::vector<TString<wchar_t> > countries{L"old"};
    Connection::ConnectionProfilesManager::OperatorList operators{{L"old", L"0"}};
    EXPECT_EQ(0x1000001u, store.GetProfiles(262011234567890ULL, profiles));
    EXPECT_TRUE(profiles.empty());
    EXPECT_EQ(0x1000001u, store.GetCountries(countries));
    EXPECT_TRUE(countries.empty());
    EXPECT_EQ(0x1000001u, store.GetOperators(L"262", operators));
    EXPECT_TRUE(operators.empty());
    // The list is filled again because the lookup above emptied it; this overload has to clear it
    // by itself.
    profiles.push_back(Profile(L"left over"));
    EXPECT_EQ(0x1000001u, store.GetProfiles(TString<wchar_t>(L"262"), TString<wchar_t>(L"01"), profiles));
    EXPECT_TRUE(profiles.empty());
    EXPECT_EQ(0x1000001u, store.GetProfiles(TString<wchar_t>(L"16001"), profiles));
    // SQLite by default creates a file that it is asked to open and cannot find. That would leave
    // an empty database behind, and later lookups would no longer see the file as missing.
    EXPECT_FALSE(PathExists(m_Folders.ConfigFile("profils.db")));
}

TEST_F(ProfilesTest, ADamagedOperatorDatabaseGivesNoProfileAndStaysAsItWas)
{
    // The file exists but is no SQLite database. SQLite notices this only when it first reads the
    // content, so this takes a different path from the missing file above.
    kxtest::WriteFile(m_Folders.ConfigFile("profils.db"), std::string(4096, 'x'));
    SQLProfilesAdapter store;
    ConnectionProfileList profiles;
    std::vector<TString<wchar_t> > countries;
    EXPECT_EQ(0x1000001u, store.GetProfiles(262011234567890ULL, profiles));
    // Unlike with a missing file, the result is 0 here, and the empty list alone shows that
    // nothing could be read.
    EXPECT_EQ(0u, store.GetCountries(countries));
    EXPECT_TRUE(countries.empty());
    EXPECT_EQ(std::string(4096, 'x'), kxtest::ReadFile(m_Folders.ConfigFile("profils.db")));
}

TEST_F(ProfilesTest, TheSampleOperatorDatabaseAnswersTheTestSim)
{
    // The sample data must answer this IMSI with the same two profiles, in the same order, as the
    // database built by the fixture.
    m_Folders.CopySampleOperatorDatabase();
    SQLProfilesAdapter store;
    ConnectionProfileList profiles;
    ASSERT_EQ(0u, store.GetProfiles(262011234567890ULL, profiles));
    EXPECT_EQ((std::vector<std::wstring>{L"Kx Internet", L"Kx WAP"}), Names(profiles));
}

// ---- the user's file

TEST_F(ProfilesTest, ReadingAMissingUserFileGivesNothingAndNoTable)
{
    SQLProfilesAdapter store;
    ConnectionProfileList profiles{Profile(L"left over")};
    EXPECT_EQ(0u, store.GetUserProfiles(profiles));
    EXPECT_TRUE(profiles.empty());
    profiles.push_back(Profile(L"left over"));
    EXPECT_EQ(0u, store.GetUserProfiles(L"Home", profiles));
    EXPECT_TRUE(profiles.empty());
    // Reading leaves a database without any table; the table comes with the first profile stored.
    EXPECT_EQ("0\n", SqliteQuery(UserFile(), "select count(*) from sqlite_master;"));
    // The file is private to its owner even while empty, so passwords stored later never pass
    // through a wider mode.
    EXPECT_EQ(0600, FileMode(UserFile()));
}

TEST_F(ProfilesTest, CreateStoresOnceByExactNameAndDeleteFreesTheName)
{
    SQLProfilesAdapter store;
    // A new user's file, without the table yet: nothing to delete, quietly.
    kxtest::Log().Clear();
    EXPECT_EQ(0u, store.DeleteUserProfile(Profile(L"Home")));
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogWarning).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_EQ(0u, store.CreateUserProfile(Profile(L"Home", L"first")));
    // 0x10000002 means the name is taken. The stored profile stays as it was: the password read
    // back below is still "first".
    EXPECT_EQ(0x10000002u, store.CreateUserProfile(Profile(L"Home", L"second")));
    // Names are compared exactly when storing, so this becomes a second profile beside "Home".
    EXPECT_EQ(0u, store.CreateUserProfile(Profile(L"home", L"lower")));
    EXPECT_EQ(0u, store.CreateUserProfile(Profile(L"b-profile", L"b", true)));
    EXPECT_EQ(0u, store.CreateUserProfile(Profile(L"C-profile", L"c")));

    ConnectionProfileList profiles;
    ASSERT_EQ(0u, store.GetUserProfiles(L"Home", profiles));
    ASSERT_EQ(1u, profiles.size());
    // This comparison leaves out the read-only flag, which is why the next line checks it.
    EXPECT_EQ(*Profile(L"Home", L"first"), *profiles[0]);
    EXPECT_FALSE(profiles[0]->IsReadOnly());

    ASSERT_EQ(0u, store.GetUserProfiles(profiles));
    ASSERT_EQ(4u, profiles.size());
    // The list is sorted without regard to case. By character code the capital C would come before
    // the small b.
    EXPECT_EQ(L"b-profile", profiles[0]->GetName());
    EXPECT_TRUE(profiles[0]->IsReadOnly());
    EXPECT_EQ(L"C-profile", profiles[1]->GetName());
    // "Home" and "home" are equal in this order, so either may come first and the check accepts
    // both.
    EXPECT_EQ(0, profiles[2]->GetName().compareNoCase(L"home"));
    EXPECT_EQ(0, profiles[3]->GetName().compareNoCase(L"home"));

    EXPECT_EQ(0u, store.DeleteUserProfile(Profile(L"Home")));
    // Deleting a name that is not stored counts as success, so callers need not look it up first.
    EXPECT_EQ(0u, store.DeleteUserProfile(Profile(L"never stored")));
    // This works only if the delete above removed the row; otherwise the result would be
    // 0x10000002.
    EXPECT_EQ(0u, store.CreateUserProfile(Profile(L"Home", L"again")));
    ASSERT_EQ(0u, store.GetUserProfiles(L"Home", profiles));
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(L"again", profiles[0]->GetPassword());
    // Deleting matches the exact name too, so removing "Home" left "home" and its password in
    // place.
    ASSERT_EQ(0u, store.GetUserProfiles(L"home", profiles));
    EXPECT_EQ(L"lower", profiles[0]->GetPassword());
}

TEST_F(ProfilesTest, NullProfilesTouchNoFile)
{
    SQLProfilesAdapter store;
    // A null profile is turned away with its own code before the file is opened. The last check
    // proves the order, since the file does not even come into being.
    EXPECT_EQ(0x10000001u, store.CreateUserProfile(ConnectionProfilePtr()));
    EXPECT_EQ(0x10000001u, store.DeleteUserProfile(ConnectionProfilePtr()));
    EXPECT_FALSE(PathExists(UserFile()));
}

TEST_F(ProfilesTest, TheUserFileIsKeptPrivateAndNoPasswordIsLogged)
{
    // The file is there beforehand with mode 0644, so the test shows that an existing file is
    // tightened, and not only that a new one starts private.
    kxtest::WriteFile(UserFile(), "");
    ASSERT_EQ(0, ::chmod(UserFile().c_str(), 0644));
    SQLProfilesAdapter store;
    kxtest::Log().Clear();
    ASSERT_EQ(0u, store.CreateUserProfile(Profile(L"Home", L"TopSecret42")));
    EXPECT_EQ(0600, FileMode(UserFile()));
    ConnectionProfileList profiles;
    store.GetUserProfiles(profiles);
    store.DeleteUserProfile(Profile(L"Home"));
    // Searched after storing, reading and deleting, so a password logged by any of the three steps
    // would be found.
    EXPECT_FALSE(kxtest::Log().Contains(L"TopSecret42"));
}

// A symbolic link at the user's file would send the passwords wherever it
// points: refused and logged, whether its target exists or not, and the
// target is left as it was.
TEST_F(ProfilesTest, ALinkAtTheUserFileIsRefusedAndItsTargetNeverGetsThePassword)
{
    kxtest::TempDir elsewhere;
    // The two states fail in different ways: through a link to an existing file the store could
    // change that file, and through a dangling link it could create a new one at the far end.
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        const std::string target = elsewhere.File(targetExists ? "shared" : "missing");
        if (targetExists) {
            kxtest::WriteFile(target, "someone else's file");
            ASSERT_EQ(0, ::chmod(target.c_str(), 0644));
        }
        ::unlink(UserFile().c_str());
        ASSERT_EQ(0, ::symlink(target.c_str(), UserFile().c_str()));
        kxtest::Log().Clear();
        SQLProfilesAdapter store;
        EXPECT_NE(0u, store.CreateUserProfile(Profile(L"Home", L"TopSecret42")));
        ConnectionProfileList profiles;
        // Reading gives 0 and an empty list, just as for a file without profiles; the log is what
        // tells the two apart.
        EXPECT_EQ(0u, store.GetUserProfiles(profiles));
        EXPECT_TRUE(profiles.empty());
        EXPECT_TRUE(kxtest::Log().Contains(L"symbolic link"));
        EXPECT_FALSE(kxtest::Log().Contains(L"TopSecret42"));
        if (targetExists) {
            EXPECT_EQ("someone else's file", kxtest::ReadFile(target));
            // Setting the mode to 0600 by path would follow the link and change the target, so the
            // mode is compared as well as the content.
            EXPECT_EQ(0644, FileMode(target));
        } else {
            EXPECT_FALSE(PathExists(target));
        }
    }
}

TEST_F(ProfilesTest, AFileWithoutTheReadOnlyColumnIsReadAndUpgradedOnTheNextWrite)
{
    // Holds the eight texts in the order of the profile's constructor, but no column for the
    // read-only flag.
    kxtest::RunSql(UserFile(),
                   "CREATE TABLE UserProfiles ( Name text PRIMARY KEY NOT NULL, Operator text NOT NULL, Apn text NOT "
                   "NULL, User text NOT NULL, Password text NOT NULL, DNS text NOT NULL, DNSAlt text NOT NULL, Proxy "
                   "text NOT NULL);"
                   "INSERT INTO UserProfiles VALUES ('Old', 'Op', 'old.apn', 'u', 'p', '', '', '');");
    SQLProfilesAdapter store;
    ConnectionProfileList profiles;
    ASSERT_EQ(0u, store.GetUserProfiles(profiles));
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(L"old.apn", profiles[0]->GetAPN());
    // With no flag stored, the profile counts as editable.
    EXPECT_FALSE(profiles[0]->IsReadOnly());
    ASSERT_EQ(0u, store.GetUserProfiles(L"Old", profiles));
    EXPECT_EQ(1u, profiles.size());

    // Stores a read-only profile, so the write has to add the column first and keep the row that
    // is already there.
    ASSERT_EQ(0u, store.CreateUserProfile(Profile(L"New", L"pw", true)));
    ASSERT_EQ(0u, store.GetUserProfiles(profiles));
    ASSERT_EQ(2u, profiles.size());
    EXPECT_EQ(L"New", profiles[0]->GetName());
    EXPECT_TRUE(profiles[0]->IsReadOnly());
    EXPECT_EQ(L"Old", profiles[1]->GetName());
    EXPECT_FALSE(profiles[1]->IsReadOnly());
    // The schema kept in the file must name the column, which shows that the table itself changed
    // and the flag is not merely assumed when reading.
    EXPECT_NE(std::string::npos, SqliteQuery(UserFile(), "select sql from sqlite_master;").find("ReadOnly"));
}

TEST_F(ProfilesTest, ADamagedUserFileIsNeitherReadNorOverwritten)
{
    const std::string garbage(8192, '\x5a');
    kxtest::WriteFile(UserFile(), garbage);
    SQLProfilesAdapter store;
    ConnectionProfileList profiles;
    EXPECT_EQ(0u, store.GetUserProfiles(profiles));
    EXPECT_TRUE(profiles.empty());
    EXPECT_NE(0u, store.CreateUserProfile(Profile(L"Home")));
    EXPECT_NE(0u, store.DeleteUserProfile(Profile(L"Home")));
    // Compared after two failed writes and a read, so neither a new table nor a partial write may
    // have touched a single byte.
    EXPECT_EQ(garbage, kxtest::ReadFile(UserFile()));
}

TEST_F(ProfilesTest, WithoutProgramFoldersNothingIsWrittenInTheWorkingFolder)
{
    // The path manager is one global object, so it is set aside here and put back below. The
    // checks in between use EXPECT, which carries on after a failure; a failing ASSERT would leave
    // the function before the pointer is restored and take the folders away from the tests that
    // follow.
    Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>* saved = Toolkit::PathManager::s_pInstance;
    Toolkit::PathManager::s_pInstance = nullptr;
    {
        // The inner block makes the store live and die entirely while there is no path manager.
        SQLProfilesAdapter store;
        EXPECT_TRUE(store.GetUserProfilesFilePath().empty());
        EXPECT_EQ(0x10000000u, store.CreateUserProfile(Profile(L"Home")));
        ConnectionProfileList profiles;
        EXPECT_EQ(0x1000001u, store.GetProfiles(262011234567890ULL, profiles));
    }
    Toolkit::PathManager::s_pInstance = saved;
    // With no folder in front of it, the bare file name would be a relative path and end up in the
    // working folder.
    EXPECT_FALSE(PathExists("User Profiles.kxf"));
}

} // namespace

namespace {

TEST_F(ProfilesTest, AUserFileThatCannotBeOpenedReadsEmptyAndRefusesWrites)
{
    SQLProfilesAdapter store;
    // The store's preferences made the folder again: remove it after.
    ASSERT_EQ(0, kxtest::RunCommand({"rm", "-rf", m_Folders.User()}));
    ConnectionProfileList profiles{Profile(L"left over")};
    EXPECT_EQ(0u, store.GetUserProfiles(profiles));
    EXPECT_TRUE(profiles.empty());
    // Writes report a missing folder with the same code as a missing path manager, while reading
    // above gives 0 and an empty list in place of an error.
    EXPECT_EQ(0x10000000u, store.CreateUserProfile(Profile(L"Home")));
    EXPECT_EQ(0x10000000u, store.DeleteUserProfile(Profile(L"Home")));
}

} // namespace
