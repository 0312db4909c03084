// The profile edit screen over the sample pack: a blank profile from the
// add road is named freely and made the default; OK follows the entries
// (a name, an APN the preferences do not forbid, values the connection
// library accepts at connect time); a forbidden APN with the message set
// shows the error screen, whose OK leads back with the focus on the APN;
// the password is typed in a password field and never logged.
#include "GsmSettingsGuiFixture.h"

#include "UI/plugins/gsmsettings/ProfileEditCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "preferences/AppPreferences.h"
#include "support/LogCapture.h"

namespace {

using kxtest::GsmSettingsGuiTest;
using UIGsmSettings::ProfileEditCtrl;

const wchar_t* const c_szEdit = L"UIGsmSettings::ProfileEditScreen";

class ProfileEditGuiTest : public GsmSettingsGuiTest
{
protected:
    ProfileEditCtrl* Edit() { return dynamic_cast<ProfileEditCtrl*>(Screen(c_szEdit)); }
    UIKit::EditTextCtrl* Field(const wchar_t* name)
    {
        return UIKit::Util::FindControl<UIKit::EditTextCtrl>(Edit(), name, true);
    }
    void Type(const wchar_t* field, const std::wstring& text) { Field(field)->SetControlLabel(text); }
    bool OkEnabled()
    {
        wxWindow* ok = Edit()->FindWindow(UIKit::ScreenCtrl::c_nOkId);
        return ok && ok->IsEnabled();
    }
    static void SetPreference(const char* key, const std::wstring& text)
    {
        Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open(Connection::UserSettings::c_strConfigurationHive);
        ASSERT_TRUE(hive);
        ASSERT_TRUE(hive->Set(key, TString<wchar_t>(text)));
    }
    static void SetFlag(const char* key, bool value)
    {
        Preferences::AppPreferencesPtr hive = Preferences::AppPreferences::Open(Connection::UserSettings::c_strConfigurationHive);
        ASSERT_TRUE(hive);
        ASSERT_TRUE(hive->Set(key, value));
    }
};

// Row 0 of the country list: a blank profile, stored under a name no
// stored one contains (case ignored: "Internet" and "Kx Internet" make it
// "Internet (2)") and made the modem's default; the password in a
// password field and in no log line.
TEST_F(ProfileEditGuiTest, ABlankProfileIsNamedFreelyAndBecomesTheDefault)
{
    kxtest::ScriptedModem modem;
    PlugModem(modem);
    ASSERT_TRUE(Controller().CreateUserProfile(Profile(L"Internet", L"stored.kx.test")));
    ASSERT_TRUE(Page());
    item->OnProfileAdd();
    const wchar_t* countries = L"UIGsmSettings::CountryListScreen";
    ASSERT_TRUE(ShowsScreen(countries));
    UIKit::ListItemCtrl* blank = nullptr;
    ASSERT_TRUE(kxtest::PumpUntil([&] { return (blank = ListRow(countries, Text("LB_NEW"))) != nullptr; },
                                  std::chrono::milliseconds(10000)));
    ASSERT_TRUE(Click(blank));
    ASSERT_TRUE(ShowsScreen(c_szEdit));
    ProfileEditCtrl* edit = Edit();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(Field(L"Name")->IsShown());
    EXPECT_FALSE(UIKit::Util::FindControl<UIKit::Control>(edit, L"Title", true)->IsShown());
    EXPECT_EQ(Text("LB_ICONNECT_PROFILE_EDIT_NEWNAME"), std::wstring(Field(L"Name")->GetControlLabel()));
    EXPECT_FALSE(OkEnabled()) << "until an entry changes";
    EXPECT_TRUE(Field(L"PWD")->GetTextField()->HasFlag(wxTE_PASSWORD)) << "the password is masked";

    Type(L"APN", L"blank.kx.test");
    Type(L"USR", L"user");
    Type(L"PWD", L"s3cret-pw");
    EXPECT_TRUE(OkEnabled());
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return StoredNamed(L"Internet (2)") != nullptr; },
                                  std::chrono::milliseconds(10000)));
    EXPECT_EQ(L"stored.kx.test", std::wstring(StoredNamed(L"Internet")->GetAPN())) << "the stored one is kept";
    EXPECT_EQ(L"blank.kx.test", std::wstring(StoredNamed(L"Internet (2)")->GetAPN()));
    EXPECT_EQ(L"Internet (2)", DefaultName());
    EXPECT_FALSE(dashboard->IsModal());
    EXPECT_FALSE(kxtest::Log().Contains(L"s3cret-pw")) << "no password in the log";
}

// OK of an existing profile follows its entries.
TEST_F(ProfileEditGuiTest, OkFollowsTheEntries)
{
    kxtest::ScriptedModem modem;
    PlugModem(modem);
    ASSERT_TRUE(Page());
    SetPreference("Forbidden_APN", L"\"internet\";;wap");
    Connection::ConnectionProfilePtr mine = Profile(L"Mine", L"mine.kx.test");
    ASSERT_TRUE(Controller().CreateUserProfile(mine));
    Controller().SetDefaultProfile(c_uImei, c_uImsi, mine);
    ASSERT_EQ(L"Mine", DefaultName());
    item->OnProfileEdit(StoredNamed(L"Mine"));
    ASSERT_TRUE(ShowsScreen(c_szEdit));
    EXPECT_FALSE(Field(L"Name")->IsShown());
    EXPECT_EQ(L"Mine",
              std::wstring(UIKit::Util::FindControl<UIKit::Control>(Edit(), L"Title", true)->GetControlLabel()));
    EXPECT_TRUE(UIKit::Util::FindControl<UIKit::Control>(Edit(), L"FavoriteSticker", true)->IsShown())
        << "the modem's default is marked";
    EXPECT_TRUE(OkEnabled()) << "computed at once for a stored profile";

    struct Case
    {
        const wchar_t* apn;
        const wchar_t* user;
        const wchar_t* password;
        const wchar_t* dns;
        bool ok;
    };
    const Case cases[] = {
        {L"web.kx.test", L"", L"", L"", true},
        {L"", L"", L"", L"", false},
        {L"INTERNET", L"", L"", L"", false},
        {L"Internet2", L"", L"", L"", true},
        {L"wap", L"", L"", L"", false},
        {L"\"wap\"", L"", L"", L"", false},
        // What the connection library refuses at connect time.
        {L"web kx", L"", L"", L"", false},
        {L"web.kx.test", L"us\"er", L"", L"", false},
        {L"web.kx.test", L"", L"pass\x01word", L"", false},
        {L"web.kx.test", L"", L"", L"10.0.0", false},
        {L"web.kx.test", L"user", L"pass word", L"10.0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Toolkit::UTF8::ToUTF8(c.apn)));
        Type(L"USR", c.user);
        Type(L"PWD", c.password);
        Type(L"DNS", c.dns);
        Type(L"APN", c.apn);
        EXPECT_EQ(c.ok, OkEnabled());
    }
    // Characters above 255 leave the APN field as they come.
    Type(L"APN", L"web\u20ac.kx.test");
    EXPECT_EQ(L"web.kx.test", std::wstring(Field(L"APN")->GetControlLabel()));
    EXPECT_TRUE(OkEnabled());
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(ShowsScreen(L"UIKit::SettingRootScreen"));
    Connection::ConnectionProfilePtr stored = StoredNamed(L"Mine");
    ASSERT_TRUE(stored);
    EXPECT_EQ(L"web.kx.test", std::wstring(stored->GetAPN()));
    EXPECT_EQ(L"10.0.0.1", std::wstring(stored->GetDns()));
    stored = (*settings)->GetStoredDefaultProfile(c_uImei, c_uImsi);
    ASSERT_TRUE(stored) << "a stored default";
    EXPECT_EQ(L"web.kx.test", std::wstring(stored->GetAPN())) << "the default, edited, is what the modem connects with";
}

// With the message set, a forbidden APN is refused on OK: the error screen,
// nothing stored, and back on the edit screen with the focus on the APN.
TEST_F(ProfileEditGuiTest, AForbiddenApnIsRefusedWithAMessage)
{
    kxtest::ScriptedModem modem;
    PlugModem(modem);
    ASSERT_TRUE(Page());
    SetPreference("Forbidden_APN", L"internet.kx.test;wap");
    SetFlag("UserMsgForbiddenApn", true);
    Connection::ConnectionProfilePtr mine = Profile(L"Mine", L"internet.kx.test");
    mine->SetUser(L"web");
    ASSERT_TRUE(Controller().CreateUserProfile(mine));
    item->OnProfileEdit(StoredNamed(L"Mine"));
    ASSERT_TRUE(ShowsScreen(c_szEdit));
    EXPECT_TRUE(OkEnabled()) << "the APN is tested on OK";
    Type(L"USR", L"changed");
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(ShowsScreen(L"UICommonCtrls::ErrorScreen"));
    UIKit::ScreenCtrl* error = Screen(L"UICommonCtrls::ErrorScreen");
    EXPECT_EQ(Text("LB_ICONNECT_PROFILE_APN_NOT_ALLOWED"), std::wstring(error->GetDelegate()->GetMessageText()));
    EXPECT_EQ(Text("LB_ICONNECT_PROFILE_EDIT_APN"), std::wstring(error->GetDelegate()->GetTitleText()));
    EXPECT_TRUE(dashboard->IsModal());
    EXPECT_EQ(L"web", std::wstring(StoredNamed(L"Mine")->GetUser())) << "nothing stored";

    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(ShowsScreen(c_szEdit));
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus == Field(L"APN")->GetTextField();
        },
        std::chrono::milliseconds(10000)))
        << "the focus on the APN";
}

} // namespace
