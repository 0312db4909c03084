// Connection settings in the fake settings service through the worker:
// the hash NetworkManager receives, whole; the path of the new connection,
// known by its uuid; only the plug-in's own connections ever deleted; a
// connection published after its wait is deleted when it appears.
#include "NmWifiTestSupport.h"

#include "wifi/LinuxNMWifi/NetworkAdapter.h"
#include "wifi/LinuxNMWifi/OwnedConnections.h"

#include "support/LogCapture.h"

#include <regex>

using namespace nmtest;
using kxtest::NmAccessPoint;

namespace {

const std::string c_strSettings = "/org/freedesktop/NetworkManagerSettings/";

class SettingsDBusTest : public NmFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Wpa2("Home", "secret123")})));
        ASSERT_NO_FATAL_FAILURE(StartPlugin());
    }

    Wifi::NetworkPtr Network(const std::wstring& ssid, Wifi::AuthenticationMode authentication = Wifi::Wpa2Psk,
                             Wifi::EncryptionMode encryption = Wifi::Ccmp)
    {
        Wifi::NetworkAdapterPtr adapter(new LinuxNMWifi::NetworkAdapter(m_pNm->DevicePath(0), "wlan0"));
        return Wifi::NetworkPtr(new Wifi::Network(ssid, Wifi::MacAddr(), Wifi::Network::Infrastructure,
                                                  Wifi::Network::Dot11g, adapter, true, authentication, encryption,
                                                  70, false));
    }

    static Wifi::ConnectionProfilePtr Profile(const std::wstring& ssid, const std::wstring& key)
    {
        return Wifi::ConnectionProfilePtr(new Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                      Wifi::Ccmp, false, 0, key, Wifi::NoSmartClient,
                                                                      L"", L"", false));
    }

    // A connection of another program, with its own uuid and the id given.
    std::string AddForeign(const std::string& id, const std::string& uuid)
    {
        std::string reply;
        EXPECT_TRUE(m_pNm->Settings("AddForeign", {"string:{\"connection\":{\"id\":[\"s\",\"" + id +
                                                   "\"],\"uuid\":[\"s\",\"" + uuid + "\"]}}"},
                                    &reply));
        const size_t at = reply.find("object path \"");
        return at == std::string::npos ? std::string() : reply.substr(at + 13, reply.rfind('"') - at - 13);
    }

    static std::string UuidOf(const std::string& hash)
    {
        std::smatch m;
        return std::regex_search(hash, m, std::regex("\"uuid\":\\[\"s\",\"([0-9a-f-]{36})\"\\]")) ? m[1].str()
                                                                                                : std::string();
    }

    std::set<TString<char>> Owned()
    {
        return LinuxNMWifi::OwnedConnections(m_Folders.UserFile(LinuxNMWifi::OwnedConnections::c_szFileName)).All();
    }

    bool Deleted(const std::string& path)
    {
        const std::vector<std::string> deletes = m_pNm->Calls("settings Delete ");
        return std::find(deletes.begin(), deletes.end(), "settings Delete " + path) != deletes.end();
    }
};

} // namespace

TEST_F(SettingsDBusTest, TheHashNetworkManagerReceivesAndThePathOfTheNewConnection)
{
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*home, Profile(L"Home", L"secret123")));
    EXPECT_EQ(c_strSettings + "1", Wrapper().GetRegisteredSystemSetting());

    const std::string hash = m_pNm->AddedHash(1);
    const std::string uuid = UuidOf(hash);
    ASSERT_EQ(36u, uuid.size()) << hash;
    const std::string psk = KX_NM_BUILD == 7 ? kxtest::ReferencePsk("secret123", "Home") : "secret123";
    EXPECT_EQ("{\"802-11-wireless\":{\"mode\":[\"s\",\"infrastructure\"],\"security\":[\"s\",\"802-11-wireless-security\"],"
              "\"ssid\":[\"ay\",\"486f6d65\"]},"
              "\"802-11-wireless-security\":{\"key-mgmt\":[\"s\",\"wpa-psk\"],\"pairwise\":[\"as\",[\"ccmp\"]],"
              "\"proto\":[\"as\",[\"rsn\"]],\"psk\":[\"s\",\"" + psk + "\"]},"
              "\"connection\":{\"autoconnect\":[\"b\",false],\"id\":[\"s\",\"[Home]\"],\"type\":[\"s\",\"802-11-wireless\"],"
              "\"uuid\":[\"s\",\"" + uuid + "\"]}}",
              hash);
    EXPECT_EQ(std::set<TString<char>>{uuid}, Owned()) << "noted as the plug-in's own";

    Wrapper().UnregisterSystemSetting(c_strSettings + "1");
    EXPECT_TRUE(Deleted(c_strSettings + "1"));
    EXPECT_TRUE(Owned().empty());
    EXPECT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().empty(); }))
        << "its proxy goes with the service's Removed";
}

// libdbus ends the process on a string that is not UTF-8: the name of the
// connection is cut at a whole character.
TEST_F(SettingsDBusTest, ALongSsidIsCutToAWholeCharacterInTheName)
{
    // 31 bytes: the 30th is the first of the last character's two.
    const std::wstring ssid = std::wstring(29, L'a') + L"\u00e9";
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(ssid), Profile(ssid, L"secret123")));
    EXPECT_NE(std::string::npos, m_pNm->AddedHash(1).find("\"id\":[\"s\",\"[" + std::string(29, 'a') + "]\"]"));
}

// Only a connection whose settings carry the uuid just generated is the new
// one: another program's connection announced meanwhile, or updated, is not.
TEST_F(SettingsDBusTest, AnotherProgramsConnectionDoesNotPassForTheNewOne)
{
    ASSERT_TRUE(m_pNm->Settings("SetSilent", {"boolean:true"}));
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    const std::string foreign = AddForeign("[Other]", "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    ASSERT_EQ(c_strSettings + "2", foreign);
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().size() == 1; }));
    ASSERT_TRUE(m_pNm->Settings("EmitUpdated", {"objpath:" + foreign}));

    EXPECT_EQ("", Wrapper().GetRegisteredSystemSetting());
    EXPECT_TRUE(kxtest::Log().Contains(L"Profile creation timeout"));
    const std::string uuid = UuidOf(m_pNm->AddedHash(1));
    EXPECT_EQ(std::set<TString<char>>{uuid}, Owned());

    // Published late: deleted when it appears; the other program's stays.
    ASSERT_TRUE(m_pNm->Settings("Announce", {"objpath:" + c_strSettings + "1"}));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Deleted(c_strSettings + "1"); }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Owned().empty(); }));
    EXPECT_FALSE(Deleted(foreign));
}

TEST_F(SettingsDBusTest, ANewRegistrationRemovesOnlyThePluginsOwnConnections)
{
    const std::string sameName = AddForeign("[home]", "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    const std::string first = Wrapper().GetRegisteredSystemSetting();
    ASSERT_EQ(c_strSettings + "2", first);
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    EXPECT_EQ(c_strSettings + "3", Wrapper().GetRegisteredSystemSetting());
    EXPECT_TRUE(Deleted(first)) << "the plug-in's earlier connection of that name";
    EXPECT_FALSE(Deleted(sameName)) << "a user's connection of the same name stays";
    EXPECT_TRUE(kxtest::Log().Contains(L"Existing profile : " + std::wstring(first.begin(), first.end()) +
                                       L" : [Home] deleted"));
    EXPECT_EQ(1u, Owned().size());
}

// A run that crashed left its connection (and key) behind; the next
// registration finds it by the uuid in the private file.
TEST_F(SettingsDBusTest, AConnectionLeftByACrashedRunIsRemoved)
{
    const std::string leftUuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string left = AddForeign("[Cafe]", leftUuid);
    LinuxNMWifi::OwnedConnections(m_Folders.UserFile(LinuxNMWifi::OwnedConnections::c_szFileName)).Add(leftUuid);
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().size() == 1; }));
    // The worker read the file when it was made: start it anew.
    m_Plugin.Release();
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    EXPECT_TRUE(Deleted(left));
    EXPECT_EQ(1u, Owned().size());
    EXPECT_EQ(0u, Owned().count(leftUuid));
}

TEST_F(SettingsDBusTest, AnotherProgramsConnectionIsNeverDeletedByPath)
{
    const std::string foreign = AddForeign("[Home]", "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    Wrapper().UnregisterSystemSetting(foreign);
    EXPECT_FALSE(Deleted(foreign));
    EXPECT_TRUE(kxtest::Log().Contains(L"Not deleting a connection this program did not make"));
}

// A connection whose uuid cannot be read may be anyone's: it stays, until
// its uuid shows it to be the plug-in's own.
TEST_F(SettingsDBusTest, AConnectionWhoseUuidCannotBeReadIsNotDeleted)
{
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    const std::string own = Wrapper().GetRegisteredSystemSetting();
    ASSERT_EQ(c_strSettings + "1", own);
    ASSERT_TRUE(m_pNm->Settings("SetFailing", {"objpath:" + own, "boolean:true"}));
    Wrapper().UnregisterSystemSetting(own);
    EXPECT_FALSE(Deleted(own));
    EXPECT_TRUE(kxtest::Log().Contains(L"Not deleting a connection this program did not make, or cannot tell : " +
                                       std::wstring(own.begin(), own.end())));
    EXPECT_EQ(1u, Owned().size());

    ASSERT_TRUE(m_pNm->Settings("SetFailing", {"objpath:" + own, "boolean:false"}));
    ASSERT_TRUE(Wrapper().RegisterSystemSetting(*Network(L"Home"), Profile(L"Home", L"secret123")));
    EXPECT_TRUE(Deleted(own)) << "readable again: the plug-in's own";
}

// The settings service checks what it gets and may refuse for want of
// privileges: no connection is made, the registration fails, and nothing
// is noted as the plug-in's.
TEST_F(SettingsDBusTest, ConnectionsTheSettingsServiceRefuses)
{
    const struct
    {
        const char* name;
        std::wstring ssid;
        std::wstring key;
        bool refusing;
        // What the service names as the reason, empty when it accepts.
        std::string refused;
    } rows[] = {
        {"no SSID", L"", L"secret123", false, "802-11-wireless.ssid"},
        {"an SSID of 33 bytes", std::wstring(33, L'a'), L"secret123", false, "802-11-wireless.ssid"},
        {"no privileges", L"Home", L"secret123", true, "not privileged"},
        // 0.7 hands NetworkManager the key derived from the pass phrase.
        {"a pass phrase of 5 characters", L"Home", L"short", false,
         KX_NM_BUILD == 7 ? "" : "802-11-wireless-security.psk"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_pNm->Settings("SetRefusing", {std::string("boolean:") + (row.refusing ? "true" : "false")}));
        const size_t refusals = m_pNm->Calls("settings Refused ").size();
        const std::string stored = m_pNm->StoredConnections();
        const std::set<TString<char>> owned = Owned();
        const bool made = Wrapper().RegisterSystemSetting(*Network(row.ssid), Profile(row.ssid, row.key));
        EXPECT_EQ(row.refused.empty(), made);
        if (row.refused.empty()) {
            EXPECT_FALSE(Wrapper().GetRegisteredSystemSetting().empty());
            continue;
        }
        const std::vector<std::string> refused = m_pNm->Calls("settings Refused ");
        ASSERT_EQ(refusals + 1, refused.size());
        EXPECT_EQ("settings Refused " + row.refused, refused.back());
        EXPECT_EQ(stored, m_pNm->StoredConnections());
        EXPECT_EQ(owned, Owned());
    }
}

TEST_F(SettingsDBusTest, StraySignalsOfTheSettingsService)
{
    const std::string foreign = AddForeign("[Home]", "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().size() == 1; }));
    ASSERT_TRUE(m_pNm->Settings("Announce", {"objpath:" + foreign}));
    EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"Proxy already exist " +
                                                                    std::wstring(foreign.begin(), foreign.end())); }));
    ASSERT_TRUE(m_pNm->Settings("EmitRemoved", {"objpath:" + foreign}));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Wrapper().ListenedSettingsConnections().empty(); }))
        << "Removed ends the tracking, even from an object that stays";
}
