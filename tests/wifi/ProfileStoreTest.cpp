// The Wi-Fi profile store on real SQLite files in a test's own program
// folders, looked at from outside with the sqlite3 tool: the tables it
// makes and upgrades, how profiles share settings rows, the default and
// the user's store read together, deletions and their events, the
// access-point key, privacy of the user's file.
#include "wifi/SqlConnectionProfilesManager.h"

#include "support/WifiTestSupport.h"

#include "toolkit/core/UTF8.h"

#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/ProgramFoldersScope.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"
#include "support/WorkingFolderScope.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Wifi::ConnectionProfile;
using Wifi::MacAddr;
using Wifi::SqlConnectionProfilesManager;

class EventRecorder : public Wifi::ConnectionProfilesManagerEvent
{
public:
    void OnProfileCreated(const ConnectionProfile& profile) override
    {
        lines.push_back("created " + Toolkit::UTF8::ToUTF8(profile.GetSSID()));
    }
    void OnProfileDeleted(const TString<wchar_t>& ssid) override
    {
        lines.push_back("deleted " + Toolkit::UTF8::ToUTF8(ssid));
    }
    void OnProfileDeleted(const MacAddr& bssid) override
    {
        lines.push_back("deleted " + Toolkit::UTF8::ToUTF8(bssid.ToString(L":")));
    }
    std::vector<std::string> lines;
};

ConnectionProfile Make(const std::wstring& ssid, const MacAddr& bssid = MacAddr(), bool hidden = false,
                       const std::wstring& key = L"pass phrase", Wifi::SmartClientType type = Wifi::NoSmartClient)
{
    return ConnectionProfile(false, ssid, bssid, Wifi::Wpa2Psk, Wifi::Ccmp, false, 0, key, type, L"", L"", hidden);
}

std::vector<std::string> Ssids(const Wifi::ConnectionProfilesManager::ProfileList& profiles)
{
    std::vector<std::string> names;
    for (const Wifi::ConnectionProfilePtr& p : profiles)
        names.push_back((p->IsBuiltIn() ? "default:" : "user:") + Toolkit::UTF8::ToUTF8(p->GetSSID()));
    return names;
}

typedef std::vector<std::string> Names;

class ProfileStoreTest : public ::testing::Test
{
protected:
    ProfileStoreTest() : m_pRecorder(new EventRecorder)
    {
        m_Store.reset(new SqlConnectionProfilesManager());
        m_Store->AddListener(Wifi::ConnectionProfilesManager::ListenerPtr(m_pRecorder));
    }

    std::string UserDb() const { return m_Folders.UserFile("wprofiles.kxf"); }
    std::string DefaultDb() const { return m_Folders.ConfigFile("wprofiles.kxf"); }

    // A default store holding the sample profiles (read only, as shipped
    // stores are).
    void InstallSamples()
    {
        ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", "-bail", DefaultDb(),
                                         ".read " + kxwifitest::SourceFile("data/wprofiles/00-schema.sql"),
                                         ".read " + kxwifitest::SourceFile("tests/data/wifi/sample-profiles.sql")}));
        ::chmod(DefaultDb().c_str(), 0444);
    }

    kxtest::ProgramFoldersScope m_Folders;
    std::unique_ptr<SqlConnectionProfilesManager> m_Store;
    EventRecorder* m_pRecorder;
};

TEST_F(ProfileStoreTest, AFreshStoreHasTheThreeTablesInAPrivateFile)
{
    EXPECT_EQ("MacAddr\nParameters\nSSID\n",
              kxtest::SqliteQuery(UserDb(), "select name from sqlite_master where type='table' order by name"));
    EXPECT_EQ(0600, kxtest::FileMode(UserDb()));
    EXPECT_FALSE(kxtest::PathExists(DefaultDb()));
}

TEST_F(ProfileStoreTest, AStoreOfTheFirstLayoutGainsTheHiddenFlag)
{
    m_Store.reset();
    ::unlink(UserDb().c_str());
    kxtest::SqliteQuery(UserDb(), "CREATE TABLE SSID (Id integer PRIMARY KEY NOT NULL, SSID text NOT NULL, Hex text, "
                                  "IdParam integer NOT NULL); INSERT INTO SSID(SSID, IdParam) VALUES('Old', 1);");
    m_Store.reset(new SqlConnectionProfilesManager());
    EXPECT_EQ("Old|0\n", kxtest::SqliteQuery(UserDb(), "select SSID, Hidden from SSID"));
    EXPECT_EQ("MacAddr\nParameters\nSSID\n",
              kxtest::SqliteQuery(UserDb(), "select name from sqlite_master where type='table' order by name"));
}

TEST_F(ProfileStoreTest, ProfilesWithTheSameSettingsShareOneSettingsRow)
{
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"A")));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"B")));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"C", MacAddr(), false, L"another key")));
    EXPECT_EQ("2\n", kxtest::SqliteQuery(UserDb(), "select count(*) from Parameters"));
    EXPECT_TRUE(m_Store->DeleteProfile(TString<wchar_t>(L"A")));
    EXPECT_EQ("2\n", kxtest::SqliteQuery(UserDb(), "select count(*) from Parameters"));
    EXPECT_TRUE(m_Store->DeleteProfile(TString<wchar_t>(L"B")));
    EXPECT_EQ("1\n", kxtest::SqliteQuery(UserDb(), "select count(*) from Parameters"));
    EXPECT_EQ((Names{"created A", "created B", "created C", "deleted A", "deleted B"}), m_pRecorder->lines);
}

TEST_F(ProfileStoreTest, WhatCreateWrites)
{
    // Twice the same SSID: two rows, read twice.
    EXPECT_TRUE(m_Store->CreateProfile(Make(L"Twice")));
    EXPECT_TRUE(m_Store->CreateProfile(Make(L"Twice")));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    m_Store->GetProfiles(TString<wchar_t>(L"Twice"), profiles);
    EXPECT_EQ((Names{"user:Twice", "user:Twice"}), Ssids(profiles));

    // Neither an SSID nor an access point: a settings row only, no event.
    m_pRecorder->lines.clear();
    EXPECT_FALSE(m_Store->CreateProfile(Make(L"", MacAddr(), false, L"orphan key")));
    EXPECT_TRUE(m_pRecorder->lines.empty());
    EXPECT_EQ("1\n", kxtest::SqliteQuery(UserDb(), "select count(*) from Parameters where material='orphan key'"));

    // The access-point key: hexadecimal without leading zeros.
    const MacAddr bssid(0x00, 0x1A, 0x2B, 0x03, 0x04, 0x05);
    EXPECT_EQ("01A2B345", std::string(m_Store->FormatMacAddr(bssid)));
    EXPECT_EQ("000000", std::string(m_Store->FormatMacAddr(MacAddr())));
    EXPECT_TRUE(m_Store->CreateProfile(Make(L"", bssid, false, L"ap key")));
    EXPECT_EQ("01A2B345\n", kxtest::SqliteQuery(UserDb(), "select MacAddr from MacAddr"));
    // A second profile of that access point fails its access-point half.
    EXPECT_FALSE(m_Store->CreateProfile(Make(L"", bssid, false, L"other")));
    EXPECT_TRUE(m_Store->CreateProfile(Make(L"WithSsid", bssid, false, L"other")));
    m_Store->GetProfiles(bssid, profiles);
    EXPECT_EQ(1u, profiles.size());
}

TEST_F(ProfileStoreTest, ReadsBySsidAccessPointHiddenFlag)
{
    const MacAddr ap(0x10, 0x20, 0x30, 0x40, 0x50, 0x60);
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Visible")));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Hidden", MacAddr(), true, L"k2")));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"", ap, false, L"k3")));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    m_Store->GetProfiles(profiles, false);
    EXPECT_EQ((Names{"user:Visible"}), Ssids(profiles));
    m_Store->GetProfiles(profiles, true);
    EXPECT_EQ((Names{"user:Visible", "user:Hidden"}), Ssids(profiles));
    m_Store->GetHiddenProfiles(profiles);
    ASSERT_EQ((Names{"user:Hidden"}), Ssids(profiles));
    EXPECT_TRUE(profiles[0]->IsHidden());
    m_Store->GetProfiles(ap, profiles);
    ASSERT_EQ(1u, profiles.size());
    // A key of twelve digits gives its address back.
    EXPECT_EQ(ap, profiles[0]->GetMacAddress());
    EXPECT_TRUE(profiles[0]->GetSSID().empty());
}

TEST_F(ProfileStoreTest, ASettingsRowSharedBySeveralNamesAndAccessPointsPairsThemAll)
{
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"One", MacAddr(1, 1, 1, 1, 1, 1))));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Two", MacAddr(2, 2, 2, 2, 2, 2))));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    m_Store->GetProfiles(TString<wchar_t>(L"One"), profiles);
    EXPECT_EQ(2u, profiles.size());
    m_Store->GetProfiles(profiles, true);
    EXPECT_EQ(4u, profiles.size());
}

TEST_F(ProfileStoreTest, TheDefaultStoreIsReadFirstAndNeverWritten)
{
    InstallSamples();
    const std::string before = kxtest::ReadFile(DefaultDb());
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Old WEP", MacAddr(), false, L"mine")));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    m_Store->GetProfiles(TString<wchar_t>(L"Old WEP"), profiles);
    ASSERT_EQ((Names{"default:Old WEP", "user:Old WEP"}), Ssids(profiles));
    EXPECT_EQ(Wifi::Shared, profiles[0]->GetAuthenticationMode());
    EXPECT_EQ(Wifi::Wep104, profiles[0]->GetEncryptionMode());

    m_Store->GetProfiles(TString<wchar_t>(L"Cafe Hotspot"), profiles);
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(Wifi::Wispr, profiles[0]->GetSmartClientType());
    EXPECT_EQ(L"guest@cafe", std::wstring(profiles[0]->GetSmartClientUser()));
    EXPECT_TRUE(profiles[0]->IsComplete());

    m_Store->GetHiddenProfiles(profiles);
    EXPECT_EQ((Names{"default:Hidden Lab"}), Ssids(profiles));
    EXPECT_TRUE(m_Store->IsProfileExist(TString<wchar_t>(L"Home WPA2")));
    EXPECT_FALSE(m_Store->IsProfileExist(TString<wchar_t>(L"home wpa2")));
    EXPECT_EQ(before, kxtest::ReadFile(DefaultDb()));
    EXPECT_EQ(0444, kxtest::FileMode(DefaultDb()));
}

TEST_F(ProfileStoreTest, TheShippedDefaultStoreIsEmpty)
{
    kxwifitest::WifiEnvironment environment(KX_WIFI_PLUGIN_DIR);
    ASSERT_NO_FATAL_FAILURE(environment.InstallDefaultProfiles(false));
    SqlConnectionProfilesManager store;
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    store.GetProfiles(profiles, true);
    EXPECT_TRUE(profiles.empty());
    EXPECT_EQ("0\n", kxtest::SqliteQuery(environment.Folders().ConfigFile("wprofiles.kxf"),
                                         "select (select count(*) from SSID) + (select count(*) from MacAddr) + "
                                         "(select count(*) from Parameters)"));
}

// A deletion is true only when a row of the user's store went, and heard of
// only when no copy of the profile can be read any more.
TEST_F(ProfileStoreTest, DeletionsAndTheirEvents)
{
    InstallSamples();
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Old WEP", MacAddr(), false, L"mine")));
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"Mine only")));
    const MacAddr ap(0x10, 0x20, 0x30, 0x40, 0x50, 0x60);
    ASSERT_TRUE(m_Store->CreateProfile(Make(L"", ap, false, L"ap key")));
    m_pRecorder->lines.clear();

    // Only in the default store: nothing of the user's went.
    EXPECT_FALSE(m_Store->DeleteProfile(TString<wchar_t>(L"Cafe Hotspot")));
    EXPECT_TRUE(m_Store->IsProfileExist(TString<wchar_t>(L"Cafe Hotspot")));
    // In both: the user's copy goes, the default one is still read.
    EXPECT_TRUE(m_Store->DeleteProfile(TString<wchar_t>(L"Old WEP")));
    EXPECT_TRUE(m_Store->IsProfileExist(TString<wchar_t>(L"Old WEP")));
    // Only the user's: gone, and heard of.
    EXPECT_TRUE(m_Store->DeleteProfile(TString<wchar_t>(L"Mine only")));
    EXPECT_FALSE(m_Store->DeleteProfile(TString<wchar_t>(L"Mine only")));
    EXPECT_TRUE(m_Store->DeleteProfile(ap));
    EXPECT_FALSE(m_Store->DeleteProfile(ap));
    EXPECT_FALSE(m_Store->DeleteProfile(MacAddr(0, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E)));
    EXPECT_EQ((Names{"deleted Mine only", "deleted 10:20:30:40:50:60"}), m_pRecorder->lines);
}

TEST_F(ProfileStoreTest, WithoutProgramFoldersNothingIsCreatedInTheWorkingFolder)
{
    kxtest::WorkingFolderScope workingFolder;
    ASSERT_TRUE(workingFolder.Entered());
    kxtest::SingletonScope<Toolkit::PathManager> noFolders(nullptr);
    SqlConnectionProfilesManager store;
    EXPECT_FALSE(store.CreateProfile(Make(L"Nowhere")));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    store.GetProfiles(profiles, true);
    EXPECT_TRUE(profiles.empty());
    EXPECT_FALSE(store.DeleteProfile(TString<wchar_t>(L"Nowhere")));
    EXPECT_EQ("", workingFolder.Listing());
}

TEST_F(ProfileStoreTest, NoKeyOrPasswordReachesTheLog)
{
    kxtest::Log().Clear();
    ConnectionProfile secret(false, L"Secret", MacAddr(), Wifi::Wpa2Psk, Wifi::Ccmp, false, 0, L"k3yMaterial",
                             Wifi::Wispr, L"someone", L"pa55word", false);
    ASSERT_TRUE(m_Store->CreateProfile(secret));
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    m_Store->GetProfiles(TString<wchar_t>(L"Secret"), profiles);
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(L"pa55word", std::wstring(profiles[0]->GetSmartClientPassword()));
    EXPECT_TRUE(m_Store->DeleteProfile(TString<wchar_t>(L"Secret")));
    EXPECT_FALSE(kxtest::Log().Contains(L"k3yMaterial"));
    EXPECT_FALSE(kxtest::Log().Contains(L"pa55word"));
}

TEST(ProfileStoreListenersTest, TheEventListIsSafeToChangeDuringAPass)
{
    kxtest::ProgramFoldersScope folders;
    class Listener : public Wifi::ConnectionProfilesManagerEvent
    {
    public:
        explicit Listener(std::function<void()> f) : m_f(f) {}
        void OnProfileDeleted(const TString<wchar_t>&) override { m_f(); }

    private:
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<SqlConnectionProfilesManager, Wifi::ConnectionProfilesManagerEvent> check;
    check.makeSender = [] { return std::make_unique<SqlConnectionProfilesManager>(); };
    check.makeListener = [](std::function<void()> onCall) {
        return Wifi::ConnectionProfilesManager::ListenerPtr(new Listener(onCall));
    };
    check.send = [](SqlConnectionProfilesManager& s) { s.SendProfileDeleted(TString<wchar_t>(L"x")); };
    check.Run();
}

} // namespace
