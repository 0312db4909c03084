/*
 * Checks the user's connection settings, the choice of a default profile for a device and SIM, and
 * the module that creates and releases the library's singletons. UserSettingsTest makes its own
 * UserSettings and installs a profiles manager on a prepared operator database, since looking up a
 * default also saves it among the user's profiles. LibraryModuleTest starts without singletons and
 * lets the module make them. Results are checked through return values, log lines and the stored
 * preferences, often by a second object or a direct read, so that a value merely held in memory
 * does not pass.
 */
#include "connection/ConnectionLib.h"
#include "connection/ConnectionProfilesManager.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/LibModuleManager.h"
#include "toolkit/core/UTF8.h"

#include "support/ConnectionTestSupport.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

using Connection::ConnectionProfile;
using Connection::ConnectionProfileList;
using Connection::ConnectionProfilePtr;
using Connection::ConnectionProfilesManager;
using Connection::UserSettings;
using Toolkit::DateTime;

namespace {

// Written out again as text in the expected listener calls and in the key of the devices
// dictionary below; a change here has to be made there too.
const unsigned long long c_uImei = 358000000000001ULL;
const unsigned long long c_uImsi = 262011234567890ULL;

// Keeps each notification as device/SIM/profile name, with a dash for a null profile, so that a
// test can compare the number, order and content of the calls at once.
class RecordingListener : public Connection::UserSettingsEvent
{
public:
    void OnDefaultProfileChanged(unsigned long long imei, unsigned long long imsi, ConnectionProfilePtr profile) override
    {
        m_Calls.push_back(std::to_string(imei) + "/" + std::to_string(imsi) + "/" +
                          (profile ? std::string(profile->GetName().begin(), profile->GetName().end()) : "-"));
    }
    std::vector<std::string> m_Calls;
};

// Has its own settings object and does not use the UserSettings singleton, so the library's module
// need not be initialised.
class UserSettingsTest : public ::testing::Test
{
protected:
    UserSettingsTest() : m_Profiles(nullptr)
    {
        // The operator database has to exist before the profiles manager is made. That is why the
        // manager's scope is held by a unique_ptr and set here: a plain member would be built
        // before this body runs.
        m_Folders.BuildOperatorDatabase();
        m_Profiles.reset(new kxtest::SingletonScope<ConnectionProfilesManager>(ConnectionProfilesManager::Create()));
    }

    // Reads the saved profiles through the manager. A new user has none, and the list is then
    // empty.
    ConnectionProfileList UserProfiles()
    {
        ConnectionProfileList list;
        (**m_Profiles).GetUserProfiles(list);
        return list;
    }

    // Members are destroyed in reverse order: the settings go first, then the profiles manager,
    // and the folders they work in last.
    kxtest::ConnectionFolders m_Folders;
    std::unique_ptr<kxtest::SingletonScope<ConnectionProfilesManager> > m_Profiles;
    UserSettings m_Settings;
};

TEST_F(UserSettingsTest, FlagsAndLimitsHaveTheirDefaultsAndAreKept)
{
    EXPECT_FALSE(m_Settings.IsAutoConnectEnabled());
    EXPECT_FALSE(m_Settings.IsConnectionInRoamingEnabled());
    EXPECT_FALSE(m_Settings.IsWarnWhenRoamingEnabled());
    EXPECT_FALSE(m_Settings.GetWarningOnVolumeOverflow());
    EXPECT_FALSE(m_Settings.GetWarningOnDurationOverflow());
    EXPECT_EQ(1u, m_Settings.GetBillingDay());
    unsigned long long volume = 0, duration = 0;
    m_Settings.GetStatisticsMaximums(volume, duration);
    EXPECT_EQ(500u, volume);
    EXPECT_EQ(240u, duration);

    EXPECT_TRUE(m_Settings.EnableAutoConnect(true));
    EXPECT_TRUE(m_Settings.EnableConnectionsInRoaming(true));
    EXPECT_TRUE(m_Settings.EnableWarnWhenRoaming(true));
    m_Settings.SetWarningOnVolumeOverflow(true);
    m_Settings.SetWarningOnDurationOverflow(true);
    m_Settings.SetBillingDay(15);
    // The volume is kept in the preferences as an int, so its upper bits are dropped: 4294967396,
    // which is 2^32 + 100, is read back as 100. The duration of 90 fits and comes back unchanged.
    m_Settings.SetStatisticsMaximums((1ULL << 32) + 100, 90);

    // A second object has to find the values, which shows that the setters wrote them to the
    // preferences and not just to their own object.
    UserSettings other;
    EXPECT_TRUE(other.IsAutoConnectEnabled());
    EXPECT_TRUE(other.IsConnectionInRoamingEnabled());
    EXPECT_TRUE(other.IsWarnWhenRoamingEnabled());
    EXPECT_TRUE(other.GetWarningOnVolumeOverflow());
    EXPECT_TRUE(other.GetWarningOnDurationOverflow());
    EXPECT_EQ(15u, other.GetBillingDay());
    other.GetStatisticsMaximums(volume, duration);
    EXPECT_EQ(100u, volume);
    EXPECT_EQ(90u, duration);

    Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open("Connection");
    int stored = 0;
    ASSERT_TRUE(hive->Get(TString<char>("BillingDayKey"), stored));
    EXPECT_EQ(15, stored);
    ASSERT_TRUE(hive->Get(TString<char>("VolumeMax"), stored));
    EXPECT_EQ(100, stored);
}

// A limit stored as text is read in full: 8589934592 is 2^33 and is not cut to 32 bits. Text
// without digits gives 0, not the default of 240 that applies when nothing is stored.
TEST_F(UserSettingsTest, LimitsStoredAsTextAreRead)
{
    m_Folders.SetDefault("Connection", "VolumeMax", "8589934592");
    m_Folders.SetDefault("Connection", "DurationMax", "no digits");
    unsigned long long volume = 0, duration = 0;
    m_Settings.GetStatisticsMaximums(volume, duration);
    EXPECT_EQ(1ULL << 33, volume);
    EXPECT_EQ(0u, duration);
}

TEST_F(UserSettingsTest, ABillingDayOutsideTheMonthCountsAsTheFirst)
{
    Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open("Connection");
    // Written directly to the preferences, so the correction is shown to happen on reading. Values
    // below 1 or above 31 give 1; 31 itself is accepted.
    for (int day : {0, 32, -5, INT_MAX}) {
        ASSERT_TRUE(hive->Set(TString<char>("BillingDayKey"), day));
        EXPECT_EQ(1u, m_Settings.GetBillingDay()) << day;
    }
    ASSERT_TRUE(hive->Set(TString<char>("BillingDayKey"), 31));
    EXPECT_EQ(31u, m_Settings.GetBillingDay());

    DateTime start, end;
    // A day of 0 passed as an argument is treated as 1 as well, and does not stand for the stored
    // day, which is 31 at this point. The result is the calendar month of March.
    m_Settings.GetBillingPeriod(DateTime(2011, 3, 3, 12, 0, 0), start, end, 0);
    EXPECT_TRUE(start == DateTime(2011, 3, 1, 0, 0, 0));
    EXPECT_TRUE(end == DateTime(2011, 3, 31, 23, 59, 59));
}

TEST_F(UserSettingsTest, BillingPeriodsRunFromTheBillingDayToTheSecondBeforeTheNext)
{
    // The period starts on the billing day in the month of the given date, even if the date comes
    // before it: 3 March with day 15 gives 15 March. A day the month lacks becomes the first of
    // the next month, so 20 April with day 31 starts on 1 May. The end is worked out the same way
    // for the following month, less one second: from 30 January, 30 February becomes 1 March, and
    // the period ends on 28 February.
    struct Case
    {
        DateTime date;
        unsigned int day;
        DateTime start, end;
    } cases[] = {
        {DateTime(2011, 3, 3, 8, 0, 0), 15, DateTime(2011, 3, 15, 0, 0, 0), DateTime(2011, 4, 14, 23, 59, 59)},
        {DateTime(2011, 4, 20, 8, 0, 0), 31, DateTime(2011, 5, 1, 0, 0, 0), DateTime(2011, 5, 30, 23, 59, 59)},
        {DateTime(2011, 1, 10, 8, 0, 0), 30, DateTime(2011, 1, 30, 0, 0, 0), DateTime(2011, 2, 28, 23, 59, 59)},
        {DateTime(2011, 2, 10, 8, 0, 0), 30, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 3, 29, 23, 59, 59)},
        {DateTime(2011, 12, 20, 8, 0, 0), 10, DateTime(2011, 12, 10, 0, 0, 0), DateTime(2012, 1, 9, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        DateTime start, end;
        m_Settings.GetBillingPeriod(c.date, start, end, c.day);
        TString<wchar_t> s, e;
        start.GetIsoString(s);
        end.GetIsoString(e);
        EXPECT_TRUE(start == c.start) << c.day << " " << std::string(s.begin(), s.end());
        EXPECT_TRUE(end == c.end) << c.day << " " << std::string(e.begin(), e.end());
    }
    m_Settings.SetBillingDay(15);
    DateTime start, end;
    // Without a day argument the stored billing day is used, here the 15 set above.
    m_Settings.GetBillingPeriod(DateTime(2011, 3, 3, 8, 0, 0), start, end);
    EXPECT_TRUE(start == DateTime(2011, 3, 15, 0, 0, 0));
}

TEST_F(UserSettingsTest, TheOperatorsBestProfileBecomesTheDefaultOnceAndIsRemembered)
{
    kxtest::Log().Clear();
    EXPECT_FALSE(m_Settings.GetDefaultProfile(c_uImei, 999039999999999ULL));
    EXPECT_TRUE(kxtest::Log().Contains(L"Default profile not found"));
    // An operator without profiles is no failure: said at info level.
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogWarning).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogError).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(UserProfiles().empty());

    // The first lookup picks the profile from the operator's list, which the log marks as LIST,
    // and saves it among the user's profiles. The lookup further down is answered from the cache
    // and marked MAP.
    ConnectionProfilePtr first = m_Settings.GetDefaultProfile(c_uImei, c_uImsi);
    ASSERT_TRUE(first);
    EXPECT_EQ(L"Kx Internet", first->GetName());
    EXPECT_TRUE(first->IsReadOnly());
    EXPECT_TRUE(kxtest::Log().Contains(L"Default profile found in LIST NAME[Kx Internet]"));
    // Saved over a profile of its name in a new user's file, which has no
    // profiles table yet: nothing to replace, nothing amiss.
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogWarning).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogError).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    ConnectionProfileList saved = UserProfiles();
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ(*first, *saved[0]);
    EXPECT_TRUE(saved[0]->IsReadOnly());

    // The second time from the cache: not saved again.
    (**m_Profiles).DeleteUserProfile(first);
    ConnectionProfilePtr second = m_Settings.GetDefaultProfile(c_uImei, c_uImsi);
    EXPECT_TRUE(second == first);
    EXPECT_TRUE(kxtest::Log().Contains(L"Default profile found in MAP NAME[Kx Internet]"));
    EXPECT_TRUE(UserProfiles().empty());
}

// Follows one device and SIM through three states: the operator's profile from the cache, a stored
// choice that takes precedence, and the cached profile again once the choice is removed.
TEST_F(UserSettingsTest, AStoredDefaultWinsAndItsRemovalBringsTheCachedOneBack)
{
    auto listener = Toolkit::smart_ptr<RecordingListener>(new RecordingListener);
    RecordingListener target;
    // Two ways to listen are tested side by side: an object held by a smart pointer, and a sink
    // that passes the calls on to an object on the stack. Both must record the same calls.
    m_Settings.AddListener(listener);
    m_Settings.AddListener(Toolkit::smart_ptr<Connection::UserSettingsEvent>(
        new Connection::UserSettingsEventSink(target)));
    ConnectionProfilePtr cached = m_Settings.GetDefaultProfile(c_uImei, c_uImsi);
    ASSERT_TRUE(cached);

    ConnectionProfilePtr mine(new ConnectionProfile(L"Mine", L"Op", L"my.apn", L"me", L"pw", L"", L"", L""));
    ASSERT_TRUE(m_Settings.SetDefaultProfile(c_uImei, c_uImsi, mine));
    // Two profiles: the operator's one, saved by the first lookup, and Mine, saved when it was
    // made the default.
    EXPECT_EQ(2u, UserProfiles().size());
    kxtest::Log().Clear();
    ConnectionProfilePtr found = m_Settings.GetDefaultProfile(c_uImei, c_uImsi);
    ASSERT_TRUE(found);
    EXPECT_EQ(*mine, *found);
    EXPECT_TRUE(kxtest::Log().Contains(L"Default profile found NAME[Mine]"));
    EXPECT_TRUE(m_Settings.GetStoredDefaultProfile(c_uImei, c_uImsi));
    // Another device with the same SIM has no stored default.
    EXPECT_FALSE(m_Settings.GetStoredDefaultProfile(c_uImei + 1, c_uImsi));

    // A null profile removes the stored default, and counts as a success.
    ASSERT_TRUE(m_Settings.SetDefaultProfile(c_uImei, c_uImsi, ConnectionProfilePtr()));
    EXPECT_FALSE(m_Settings.GetStoredDefaultProfile(c_uImei, c_uImsi));
    EXPECT_TRUE(m_Settings.GetDefaultProfile(c_uImei, c_uImsi) == cached);

    // Setting and removing notify, in that order. The lookups in between do not, including the
    // first one, which picked and saved a profile.
    const std::vector<std::string> calls{"358000000000001/262011234567890/Mine", "358000000000001/262011234567890/-"};
    EXPECT_EQ(calls, listener->m_Calls);
    EXPECT_EQ(calls, target.m_Calls);
}

// A new user: no profile saved yet, not even the user profiles' table. The
// lookup finds nothing and says so at info level, with no warning.
TEST_F(UserSettingsTest, LookingForAStoredDefaultMakesTheDevicesDictionary)
{
    kxtest::Log().Clear();
    EXPECT_FALSE(m_Settings.GetStoredDefaultProfile(c_uImei, c_uImsi));
    // Contains() would find the text at any level. Searching the info lines alone also proves the
    // level at which it was logged.
    bool infoLine = false;
    for (const std::wstring& line : kxtest::Log().LinesAt(Toolkit::LogInfo))
        infoLine = infoLine || line.find(L"Stored profile not found") != std::wstring::npos;
    EXPECT_TRUE(infoLine) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogWarning).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogError).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    // The preferences are opened directly to show that a lookup which found nothing still left an
    // entry named after the device number.
    Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open("CPControler");
    ASSERT_TRUE(hive);
    EXPECT_TRUE(hive->Get(TString<char>("358000000000001")));
}

// ---- the library's module

class LibraryModuleTest : public ::testing::Test
{
protected:
    LibraryModuleTest()
    {
        // Singletons left over from an earlier test would make the checks below meaningless, so
        // their absence is checked before the test begins.
        EXPECT_EQ(nullptr, ConnectionProfilesManager::s_pInstance);
        EXPECT_EQ(nullptr, UserSettings::s_pInstance);
    }
    // Runs before the folders are destroyed, so the singletons are gone while their files still
    // exist, and the next test starts without them.
    ~LibraryModuleTest() override { LibConnectionModuleInstance()->Release(); }

    kxtest::ConnectionFolders m_Folders;
};

TEST_F(LibraryModuleTest, TheModuleIsRegisteredAndMakesTheSingletonsOnce)
{
    Connection::LibConnectionModule* module = LibConnectionModuleInstance();
    ASSERT_NE(nullptr, module);
    // Releasing before anything was initialised has to be harmless and must leave the pointers
    // null.
    module->Release();
    EXPECT_EQ(nullptr, Connection::ConnectionStatisticsManager::s_pInstance);

    module->Initialize();
    ASSERT_NE(nullptr, ConnectionProfilesManager::s_pInstance);
    ASSERT_NE(nullptr, Connection::ConnectionStatisticsManager::s_pInstance);
    ASSERT_NE(nullptr, UserSettings::s_pInstance);
    // The plain addresses are kept to compare after a second Initialize(), which must leave the
    // existing objects in place. New ones would cut off whoever already uses the old.
    UserSettings* settings = UserSettings::s_pInstance->get();
    ConnectionProfilesManager* profiles = ConnectionProfilesManager::s_pInstance->get();
    module->Initialize();
    EXPECT_EQ(settings, UserSettings::s_pInstance->get());
    EXPECT_EQ(profiles, ConnectionProfilesManager::s_pInstance->get());
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(m_Folders.UserFile("User Profiles.kxf")),
              profiles->GetUserProfilesFilePath());
}

TEST_F(LibraryModuleTest, AUserKeepsItsSettingsAfterRelease)
{
    LibConnectionModuleInstance()->Initialize();
    // A copy of the smart pointer, as a user of the settings would hold it. After Release() the
    // static pointers are null, but this object lives on: its count of 1 shows that the module has
    // given up its share, and it can still read a setting.
    Connection::UserSettingsPtr kept = *UserSettings::s_pInstance;
    LibConnectionModuleInstance()->Release();
    EXPECT_EQ(nullptr, UserSettings::s_pInstance);
    EXPECT_EQ(nullptr, ConnectionProfilesManager::s_pInstance);
    EXPECT_EQ(nullptr, Connection::ConnectionStatisticsManager::s_pInstance);
    EXPECT_EQ(1, kept.GetRefCount());
    EXPECT_EQ(1u, kept->GetBillingDay());
}

} // namespace

namespace {

// The threads ask for two devices with the same SIM. Both must get the same profile, and it must
// be saved once, even though neither may find it in the cache at first.
TEST_F(UserSettingsTest, TwoThreadsAskingTogetherGetOneDefaultSavedOnce)
{
    // Each thread writes its own element, and both are joined before the results are read, so the
    // array needs no lock.
    ConnectionProfilePtr found[2];
    std::thread a([&] { found[0] = m_Settings.GetDefaultProfile(c_uImei, c_uImsi); });
    std::thread b([&] { found[1] = m_Settings.GetDefaultProfile(c_uImei + 1, c_uImsi); });
    a.join();
    b.join();
    ASSERT_TRUE(found[0]);
    EXPECT_TRUE(found[0] == found[1]);
    EXPECT_EQ(1u, UserProfiles().size());
}

} // namespace
