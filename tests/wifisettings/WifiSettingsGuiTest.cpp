// The Wi-Fi settings plug-in as a user meets it in the program's own shell:
// the built plug-in and the common UI plug-in loaded by the application's
// final initialisation through the real loader, the settings page with the
// two Wi-Fi entries, the real Wi-Fi profile store in the test's HOME (its
// default file in the configuration folder, the user's file read back with
// sqlite3) and the network choice with its test monitors and strategy. The
// user clicks and types with the pointer and the keyboard (xdotool).
#include "app/ShellFixture.h"
#include "VoravTestSupport.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "preferences/AppPreferences.h"
#include "preferences/Dictionary.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/system/ProgramFolders.h"
#include "wifi/ConnectionProfilesManager.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace kxtest {
namespace {

using kxvoravtest::TestNetwork;
using kxvoravtest::TestNetworkPtr;

const wchar_t* const c_szEditScreen = L"WifiSettings::WifiProfileEditScreen";
const wchar_t* const c_szQuestionScreen = L"UICommonCtrls::QuestionScreen";
const std::chrono::milliseconds c_Bound(20000);

// The two entries on the settings' root page: the switch first.
const char* const c_szTree = R"(<?xml version="1.0" encoding="utf-8"?>
<Settings label="LB_SETTINGS">
  <Item object="WIFI::WIFISupport"/>
  <Item object="WIFI::Favorites"/>
</Settings>
)";

class WifiSettingsGuiTest : public ShellGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        WriteFile(Pack("settings.xml"), c_szTree);
        if (m_bWithoutHiddenBox) {
            ASSERT_NO_FATAL_FAILURE(DropHiddenBox());
        }
        const std::string plugins = f->Folders().Plugins();
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, plugins + "/CommonCtrls.plugin"}));
        ASSERT_EQ(0, RunCommand({"cp", KX_WIFISETTINGS_PLUGIN, plugins + "/WifiSettings.plugin"}));
        for (const char* plugin : {kxvoravtest::Plugins::ModemMonitor, kxvoravtest::Plugins::WifiMonitor,
                                   kxvoravtest::Plugins::Strategy})
            ASSERT_EQ(0, RunCommand({"cp", std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + plugin,
                                     plugins + "/" + plugin}));
        WriteFile(Config("quorrel.cdf"),
                  "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,WifiSettings.plugin\n");
        // The default file of the configuration folder holds a profile of
        // its own, which the page never lists.
        ASSERT_EQ(0, RunCommand({"cp", std::string(KX_TEST_CONFIG_DIR) + "/wprofiles.kxf", Config("wprofiles.kxf")}));
        SqliteQuery(Config("wprofiles.kxf"),
                    "INSERT INTO Parameters(Id, authent, crypt, oneX, \"key\", material, sc, scuser, scpwd) "
                    "VALUES(1, 0, 0, 0, 0, '', 0, '', '');"
                    "INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Operator Spot', NULL, 1, 0);");

        m_pPool.reset(new SingletonScope<Toolkit::ThreadPool>(new Toolkit::ThreadPool()));
        m_pProfiles.reset(new SingletonScope<Wifi::ConnectionProfilesManager>(Wifi::ConnectionProfilesManager::Create()));
        m_pVorav.reset(new kxvoravtest::VoravSingletons(kxvoravtest::FastDelays()));
        ASSERT_TRUE(m_pVorav->Manager().Start());
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        ASSERT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"wifisettings"))
            << Log().Text();
    }
    void TearDown() override
    {
        if (m_pCafe) {
            m_pCafe->HangDisconnect(false);
            m_pCafe->Release();
        }
        ShellGuiTest::TearDown();
        m_pVorav.reset();
        m_pProfiles.reset();
        m_pPool.reset();
    }

    // The pack's editor without its hidden box.
    void DropHiddenBox()
    {
        std::ifstream in(Pack("wifisettings.xml"));
        std::stringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        const size_t from = text.find("<Control class=\"UIKit::StatesBoxCtrl\" name=\"HiddenCheck\"");
        ASSERT_NE(std::string::npos, from);
        const size_t to = text.find("</Control>", from);
        ASSERT_NE(std::string::npos, to);
        text.erase(from, to + 10 - from);
        WriteFile(Pack("wifisettings.xml"), text);
    }
    // Wi-Fi and the modem allowed, a Wi-Fi network connected whose next
    // disconnection waits until the test releases it.
    TestNetwork& ConnectHeldWifi()
    {
        Manager().SetAllowedNetworks(VoravEzivazo::TechnologyModem | VoravEzivazo::TechnologyWifi);
        m_pCafe = TestNetworkPtr(new TestNetwork(L"cafe", VoravEzivazo::TechnologyWifi | 0x01, 80));
        m_pVorav->Monitor(VoravEzivazo::TechnologyWifi).Add(m_pCafe);
        EXPECT_EQ(VoravEzivazo::NoError, Manager().Connect(m_pCafe));
        m_pCafe->HangDisconnect(true);
        return *m_pCafe;
    }
    Wifi::ConnectionProfilesManager& Profiles() { return **m_pProfiles; }
    VoravEzivazo::VoravEzivazoManager& Manager() { return m_pVorav->Manager(); }

    // The settings screen at its root page; the two rows listed.
    void OpenRoot()
    {
        UIKit::MainSettingsControllerPtr settings = Toolkit::Instance<UIKit::MainSettingsController>();
        settings->DisplaySettingPanel(1);
        ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 2u; }, c_Bound)) << Log().Text();
    }
    // The favourites page, its rows listed once filled.
    void OpenFavourites()
    {
        ASSERT_NO_FATAL_FAILURE(OpenRoot());
        ASSERT_TRUE(ClickWhenReady([&] { return Rows().size() == 2u ? Rows()[1] : nullptr; }));
        ASSERT_TRUE(PumpUntil([&] { return Page() && Page()->GetRootSettingItem() == Favourites(); }, c_Bound));
    }
    UIKit::SettingItemPtr Favourites()
    {
        return Toolkit::Instance<UIKit::MainSettingsController>()->GetSettingItem(L"WIFI::Favorites");
    }
    UIKit::SettingPanel* Page()
    {
        auto* screen = dynamic_cast<UIKit::SettingRootScreen*>(Named(UIKit::MainSettingsController::c_szScreenName));
        if (!screen || screen->GetPanels().empty() || m_pDashboard->GetCurrentRunningScreen() != screen)
            return nullptr;
        return dynamic_cast<UIKit::SettingPanel*>(screen->GetPanels().back());
    }
    // The rows of the page shown (the list found by name: the favourites
    // page fills its own).
    std::vector<UIKit::ListItemCtrl*> Rows()
    {
        UIKit::SettingPanel* page = Page();
        auto* list = page ? UIKit::Util::FindControl<UIKit::ListCtrl>(page, L"List", true) : nullptr;
        return list && list->IsShown() ? list->GetItems() : std::vector<UIKit::ListItemCtrl*>();
    }
    // The SSIDs of the favourites rows, in order.
    std::vector<std::wstring> Listed()
    {
        std::vector<std::wstring> names;
        for (UIKit::ListItemCtrl* row : Rows())
            names.push_back(std::wstring(row->GetSortString()));
        return names;
    }
    UIKit::ListItemCtrl* Row(const std::wstring& lowered)
    {
        for (UIKit::ListItemCtrl* row : Rows())
            if (std::wstring(row->GetSortString()) == lowered)
                return row;
        return nullptr;
    }
    static UIKit::ScreenCtrl* Named(const wchar_t* name) { return Toolkit::Instance<UIKit::ScreenManager>()->Get(name); }
    bool Showing(const wchar_t* name)
    {
        return PumpUntil([&] { return m_pDashboard->GetCurrentRunningScreen() == Named(name); }, c_Bound);
    }
    template <class T>
    static T* Child(const wchar_t* screen, const wchar_t* name)
    {
        return UIKit::Util::FindControl<T>(Named(screen), name, true);
    }
    static wxWindow* Usable(wxWindow* window)
    {
        return window && window->IsEnabled() && window->IsShownOnScreen() ? window : nullptr;
    }
    static bool Click(wxWindow* window)
    {
        if (!window)
            return false;
        const wxPoint p = window->ClientToScreen(wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
        if (!xdo::MouseMove(p.x, p.y))
            return false;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return xdo::Click();
    }
    bool ClickWhenReady(const std::function<wxWindow*()>& find)
    {
        wxWindow* window = nullptr;
        if (!PumpUntil([&] { return (window = find()) != nullptr; }, c_Bound))
            return false;
        return Click(window);
    }
    // Typed into the field, as keys.
    bool Type(const wchar_t* field, const std::string& text)
    {
        if (!ClickWhenReady([&] { return Usable(Child<UIKit::EditTextCtrl>(c_szEditScreen, field)); }))
            return false;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        for (char c : text)
            if (!xdo::Key(c == ' ' ? std::string("space") : c == '-' ? std::string("minus") : std::string(1, c)))
                return false;
        auto* edit = Child<UIKit::EditTextCtrl>(c_szEditScreen, field);
        return PumpUntil([&] { return std::wstring(edit->GetControlLabel()).size() >= text.size(); }, c_Bound);
    }
    std::wstring Label(const wchar_t* name)
    {
        auto* text = Child<UIKit::StaticTextCtrl>(c_szEditScreen, name);
        return text ? std::wstring(text->GetControlLabel()) : std::wstring();
    }
    bool OkEnabled()
    {
        auto* ok = Child<UIKit::ButtonCtrl>(c_szEditScreen, L"OK");
        return ok && ok->IsEnabled();
    }
    bool Modal()
    {
        wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
        return toolbar && !toolbar->IsEnabled();
    }
    Wifi::ConnectionProfilePtr Stored(const std::wstring& ssid)
    {
        Wifi::ConnectionProfilesManager::ProfileList list;
        Profiles().GetProfiles(ssid, list);
        return list.empty() ? Wifi::ConnectionProfilePtr() : list.front();
    }
    std::string UserStore() { return f->Folders().UserFile("wprofiles.kxf"); }
    // The network choice's stored allowed technologies ("cfg"/"alwn").
    int StoredAllowed()
    {
        const TString<wchar_t> path = Toolkit::ProgramFolders::FileIn(Toolkit::ProgramFolders::ApplicationData(),
                                                                      VoravEzivazo::VoravEzivazoManager::c_strPreferencesFile);
        Preferences::DictionaryPtr config = Preferences::Dictionary::Open(path, "cfg", true);
        int value = -1;
        if (!config || !config->Get("alwn", value))
            return -1;
        return value;
    }
    UIKit::CheckedListItemCtrl* SwitchRow()
    {
        return Rows().size() == 2u ? dynamic_cast<UIKit::CheckedListItemCtrl*>(Rows()[0]) : nullptr;
    }
    bool SwitchShows(UIKit::CheckedListItemCtrl::CheckState state)
    {
        return PumpUntil([&] { return SwitchRow() && SwitchRow()->GetState() == state; }, c_Bound);
    }

    bool m_bWithoutHiddenBox = false;
    UITandle::Dashboard* m_pDashboard = nullptr;
    std::unique_ptr<SingletonScope<Toolkit::ThreadPool>> m_pPool;
    std::unique_ptr<SingletonScope<Wifi::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxvoravtest::VoravSingletons> m_pVorav;
    TestNetworkPtr m_pCafe;
};

Wifi::ConnectionProfile Profile(const wchar_t* ssid, Wifi::AuthenticationMode authentication,
                                Wifi::EncryptionMode encryption, const wchar_t* key, bool hidden)
{
    return Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(0, 0, 0, 0, 0, 0), authentication, encryption, false, 0,
                                   key, Wifi::NoSmartClient, L"", L"", hidden);
}

// The user's two profiles are listed (the hidden one too), the default
// file's never; with none the page says so, where nothing lies over the
// text.
TEST_F(WifiSettingsGuiTest, FavouritesListTheUsersProfilesOnly)
{
    ASSERT_TRUE(Stored(L"Operator Spot")) << "the default file's profile is in the store";
    ASSERT_NO_FATAL_FAILURE(OpenFavourites());
    auto* none = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(Page(), L"NoProfileLabel", true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(PumpUntil([&] { return WhatCovers(none, Page()).empty() && Rows().empty(); }, c_Bound))
        << WhatCovers(none, Page());
    EXPECT_EQ(L"No saved Wi-Fi network", std::wstring(none->GetControlLabel()));

    ASSERT_TRUE(Profiles().CreateProfile(Profile(L"Home", Wifi::Wpa2Psk, Wifi::Ccmp, L"home-key-1", false)));
    ASSERT_TRUE(Profiles().CreateProfile(Profile(L"Lab", Wifi::WpaPsk, Wifi::Tkip, L"lab-key-1", true)));
    Toolkit::Instance<UIKit::MainSettingsController>()->UpdateCurrentSettingPanel();
    ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 2u; }, c_Bound));
    EXPECT_EQ((std::vector<std::wstring>{L"home", L"lab"}), Listed());
    EXPECT_FALSE(none->IsShown());
}

// Adding "Cafe Net" with WPA2-PSK: OK stays off until a key is typed; the
// store then holds it and the page lists it. Editing changes its key and
// hidden flag, the name being fixed. Deleting it after the question takes
// it out of the user's file and forgets that it was ever connected. No key
// reaches the log.
TEST_F(WifiSettingsGuiTest, AddEditAndDeleteAProfile)
{
    ASSERT_NO_FATAL_FAILURE(OpenFavourites());
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Page()->FindWindow(8025)); }));
    ASSERT_TRUE(Showing(c_szEditScreen));
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }, c_Bound));
    EXPECT_EQ(std::wstring(L"Open"), Label(L"AuthenticationModeEdit"));
    EXPECT_FALSE(OkEnabled()) << "no name yet";
    ASSERT_TRUE(Type(L"NameEdit", "Cafe Net"));
    EXPECT_TRUE(PumpUntil([&] { return OkEnabled(); })) << "an open network needs no key";
    // Open, Shared, WPA-PSK, WPA2-PSK; forward then stops.
    for (const wchar_t* expected : {L"Shared", L"WPA-PSK", L"WPA2-PSK"}) {
        // A button drops a click within 500 ms of its last one.
        PumpUntil([] { return false; }, std::chrono::milliseconds(600));
        ASSERT_TRUE(ClickWhenReady([&] { return Usable(Child<wxWindow>(c_szEditScreen, L"BtnNext")); }));
        ASSERT_TRUE(PumpUntil([&] { return Label(L"AuthenticationModeEdit") == expected; }, c_Bound))
            << std::string(Toolkit::UTF8::ToUTF8(expected));
    }
    EXPECT_FALSE(Child<wxWindow>(c_szEditScreen, L"BtnNext")->IsEnabled());
    EXPECT_EQ(std::wstring(L"TKIP"), Label(L"EncryptionEdit"));
    EXPECT_FALSE(OkEnabled()) << "a protected network needs a key";
    ASSERT_TRUE(Type(L"PasswordEdit", "cafe-key-77"));
    EXPECT_TRUE(PumpUntil([&] { return OkEnabled(); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Child<wxWindow>(c_szEditScreen, L"OK")); }));
    ASSERT_TRUE(PumpUntil([&] { return Row(L"cafe net") != nullptr; }, c_Bound)) << Log().Text();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }, c_Bound));
    Wifi::ConnectionProfilePtr cafe = Stored(L"Cafe Net");
    ASSERT_TRUE(cafe);
    EXPECT_EQ(Wifi::Wpa2Psk, cafe->GetAuthenticationMode());
    EXPECT_EQ(Wifi::Tkip, cafe->GetEncryptionMode());
    EXPECT_EQ(std::wstring(L"cafe-key-77"), std::wstring(cafe->GetKey()));
    EXPECT_FALSE(cafe->IsHidden());

    // Edit: the name field is off; a new key and the hidden box.
    ASSERT_TRUE(ClickWhenReady([&] { return Row(L"cafe net") ? Usable(Row(L"cafe net")->FindWindow(8027)) : nullptr; }));
    ASSERT_TRUE(Showing(c_szEditScreen));
    auto* name = Child<UIKit::EditTextCtrl>(c_szEditScreen, L"NameEdit");
    EXPECT_FALSE(name->IsEnabled());
    EXPECT_EQ(std::wstring(L"Cafe Net"), std::wstring(name->GetControlLabel()));
    EXPECT_EQ(std::wstring(L"WPA2-PSK"), Label(L"AuthenticationModeEdit"));
    ASSERT_TRUE(Type(L"PasswordEdit", "-2"));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Child<wxWindow>(c_szEditScreen, L"HiddenCheck")); }));
    ASSERT_TRUE(PumpUntil([&] {
        return Child<UIKit::StatesBoxCtrl>(c_szEditScreen, L"HiddenCheck")->m_state == UIKit::StatesBoxCtrl::c_nActive;
    }));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Child<wxWindow>(c_szEditScreen, L"OK")); }));
    ASSERT_TRUE(PumpUntil([&] { return Row(L"cafe net") != nullptr && !Modal(); }, c_Bound));
    cafe = Stored(L"Cafe Net");
    ASSERT_TRUE(cafe);
    EXPECT_EQ(std::wstring(L"cafe-key-77-2"), std::wstring(cafe->GetKey()));
    EXPECT_TRUE(cafe->IsHidden());
    EXPECT_EQ(Wifi::Wpa2Psk, cafe->GetAuthenticationMode());

    // Delete, after the question.
    Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open("wifi3g.net.cnx.success");
    ASSERT_TRUE(hive);
    ASSERT_TRUE(hive->Set(TString<char>("Cafe Net"), true));
    ASSERT_TRUE(hive->Set(TString<char>("Other"), true));
    ASSERT_TRUE(ClickWhenReady([&] { return Row(L"cafe net") ? Usable(Row(L"cafe net")->FindWindow(8026)) : nullptr; }));
    ASSERT_TRUE(Showing(c_szQuestionScreen));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Named(c_szQuestionScreen)->FindWindow(8020)); }));
    ASSERT_TRUE(PumpUntil([&] { return Page() && Rows().empty() && !Modal(); }, c_Bound)) << Log().Text();
    EXPECT_FALSE(Stored(L"Cafe Net"));
    EXPECT_EQ("0\n", SqliteQuery(UserStore(), "SELECT COUNT(*) FROM SSID WHERE SSID = 'Cafe Net';"));
    bool connected = false;
    hive = Preferences::AppPreferences::Open("wifi3g.net.cnx.success");
    EXPECT_FALSE(hive->Get("Cafe Net", connected)) << "the network counts as never connected again";
    EXPECT_TRUE(hive->Get("Other", connected));
    EXPECT_FALSE(Log().Contains(L"cafe-key-77")) << "a key in the log";
}

// Declining the question leaves the profile and its connection mark.
TEST_F(WifiSettingsGuiTest, DecliningTheDeleteQuestionKeepsTheProfile)
{
    ASSERT_TRUE(Profiles().CreateProfile(Profile(L"Home", Wifi::Wpa2Psk, Wifi::Ccmp, L"home-key-1", false)));
    ASSERT_NO_FATAL_FAILURE(OpenFavourites());
    ASSERT_TRUE(ClickWhenReady([&] { return Row(L"home") ? Usable(Row(L"home")->FindWindow(8026)) : nullptr; }));
    ASSERT_TRUE(Showing(c_szQuestionScreen));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Named(c_szQuestionScreen)->FindWindow(8021)); }));
    ASSERT_TRUE(PumpUntil([&] { return Row(L"home") != nullptr && !Modal(); }, c_Bound));
    EXPECT_TRUE(Stored(L"Home"));
}

// The delete question names the network as its SSID is written (braces
// and a format sign stay text); a pack made before that question asks the
// plain one it asked before.
TEST_F(WifiSettingsGuiTest, TheDeleteQuestionNamesTheNetwork)
{
    ASSERT_TRUE(Profiles().CreateProfile(Profile(L"Lab {name} %s", Wifi::Wpa2Psk, Wifi::Ccmp, L"lab-key-1", false)));
    ASSERT_NO_FATAL_FAILURE(OpenFavourites());
    // The question's title and message once its row's Delete was clicked.
    const auto ask = [&](std::wstring& title, std::wstring& message) {
        ASSERT_TRUE(ClickWhenReady(
            [&] { return Row(L"lab {name} %s") ? Usable(Row(L"lab {name} %s")->FindWindow(8026)) : nullptr; }));
        ASSERT_TRUE(Showing(c_szQuestionScreen));
        auto* status = Child<UIKit::StaticTextCtrl>(c_szQuestionScreen, L"Status");
        auto* heading = Child<UIKit::StaticTextCtrl>(c_szQuestionScreen, L"TitleLabel");
        ASSERT_TRUE(status && heading);
        title = heading->GetControlLabel();
        message = status->GetControlLabel();
    };
    std::wstring title, message;
    ASSERT_NO_FATAL_FAILURE(ask(title, message));
    EXPECT_EQ(L"Delete", title);
    EXPECT_EQ(L"Delete the saved Wi-Fi network Lab {name} %s?", message);
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Named(c_szQuestionScreen)->FindWindow(8021)); }));
    ASSERT_TRUE(PumpUntil([&] { return Row(L"lab {name} %s") != nullptr && !Modal(); }, c_Bound));
    EXPECT_TRUE(Stored(L"Lab {name} %s"));

    f->DropNewerTexts();
    ASSERT_NO_FATAL_FAILURE(ask(title, message));
    EXPECT_EQ(L"Delete", title);
    EXPECT_EQ(L"Delete this profile?", message) << "a pack made before the question";
}

// The switch row: checked while Wi-Fi is allowed; a click shows the
// working state while the change runs (here the active Wi-Fi network's
// disconnection, held by the test), ignores clicks meanwhile, then shows
// unchecked with only the Wi-Fi bit cleared in "cfg"/"alwn"; a second click
// sets it again. The modem bit is never touched.
TEST_F(WifiSettingsGuiTest, WifiSwitchChangesOnlyTheWifiBit)
{
    const VoravEzivazo::NetworkTechnology both = VoravEzivazo::TechnologyModem | VoravEzivazo::TechnologyWifi;
    TestNetwork* cafe = &ConnectHeldWifi();
    ASSERT_NO_FATAL_FAILURE(OpenRoot());
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Checked));
    ASSERT_TRUE(Click(SwitchRow()));
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Working));
    ASSERT_TRUE(cafe->WaitHanging()) << "the Wi-Fi network is disconnected";
    // A click while working changes nothing.
    ASSERT_TRUE(Click(SwitchRow()));
    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Working, SwitchRow()->GetState());
    cafe->HangDisconnect(false);
    cafe->Release();
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Unchecked));
    EXPECT_EQ(static_cast<int>(VoravEzivazo::TechnologyModem), StoredAllowed());
    EXPECT_EQ(VoravEzivazo::TechnologyModem, Manager().GetAllowedNetworks());
    EXPECT_LE(1, cafe->Disconnects());
    EXPECT_FALSE(cafe->IsConnected());

    PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    ASSERT_TRUE(Click(SwitchRow()));
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Checked));
    EXPECT_EQ(static_cast<int>(both), StoredAllowed());
}

// The settings tree unloaded (the program closing) while the change still
// runs: the change ends without reaching the item that is gone.
TEST_F(WifiSettingsGuiTest, AChangeOutlivingItsRowReachesNobody)
{
    TestNetwork* cafe = &ConnectHeldWifi();
    ASSERT_NO_FATAL_FAILURE(OpenRoot());
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Checked));
    ASSERT_TRUE(Click(SwitchRow()));
    ASSERT_TRUE(SwitchShows(UIKit::CheckedListItemCtrl::Working));
    ASSERT_TRUE(cafe->WaitHanging());

    wxWeakRef<wxWindow> dashboard(m_pDashboard);
    m_pDashboard->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return !dashboard; }));
    UIKit::App::m_pDashboard = nullptr;
    Toolkit::Instance<UIKit::MainSettingsController>()->UnloadSettingItemFromPlugins();
    cafe->HangDisconnect(false);
    cafe->Release();
    EXPECT_TRUE(PumpUntil([&] { return StoredAllowed() == static_cast<int>(VoravEzivazo::TechnologyModem); }, c_Bound));
    EXPECT_TRUE(PumpUntil([&] { return (**m_pPool).GetPendingCount() == 0; }, c_Bound));
}

// An editor description without the hidden box: OK saves a broadcast
// network (it crashed).
class WifiSettingsWithoutHiddenBoxGuiTest : public WifiSettingsGuiTest
{
protected:
    void SetUp() override
    {
        m_bWithoutHiddenBox = true;
        WifiSettingsGuiTest::SetUp();
    }
};

TEST_F(WifiSettingsWithoutHiddenBoxGuiTest, OkSavesABroadcastNetwork)
{
    ASSERT_NO_FATAL_FAILURE(OpenFavourites());
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Page()->FindWindow(8025)); }));
    ASSERT_TRUE(Showing(c_szEditScreen));
    EXPECT_FALSE(Child<wxWindow>(c_szEditScreen, L"HiddenCheck"));
    ASSERT_TRUE(Type(L"NameEdit", "Open Air"));
    ASSERT_TRUE(ClickWhenReady([&] { return Usable(Child<wxWindow>(c_szEditScreen, L"OK")); }));
    ASSERT_TRUE(PumpUntil([&] { return Row(L"open air") != nullptr && !Modal(); }, c_Bound)) << Log().Text();
    Wifi::ConnectionProfilePtr saved = Stored(L"Open Air");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->IsHidden());
}

} // namespace
} // namespace kxtest
