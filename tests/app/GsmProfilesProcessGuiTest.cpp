// The user's connection profiles in the staged program, the user's hands
// on its settings page: the favourites list with its default mark, the
// add road by country, operator and profile, blank profiles and their
// names, the edit screen and a forbidden APN. A scripted modem is plugged
// through the real discovery path, with a SIM of 262-01 (whose profiles
// in the sample operator database are "Kx Internet", the best, and "Kx
// WAP", both read-only) or of a network without profiles.
// Checked on the screen's pixels, in "User Profiles.kxf" and
// "configuration.kxf" read with sqlite3, in the program's log and in what
// the modem received when Connect dials through the fake pppd.
#include "app/DialupProgramFixture.h"

#include "support/SqliteCli.h"

#include <unistd.h>

namespace kxtest {
namespace {

// The sample pack's colours (data/packs/make-sample-graphics.py).
const wxColour c_StateActive(0, 150, 0);
const wxColour c_StateInactive(150, 0, 0);
const wxColour c_RowSelected(60, 60, 160);

// Dashboard coordinates of the sample pack. The settings page's root
// list holds eight rows once the modem's groups are listed, the GSM
// group's (c_nGsmRow) among them; its favourites are the first row of its
// page.
const int c_nLastRootRow = 7;
const int c_nFavouritesRow = 0;
// The favourites page: its toolbar lays its buttons out in a row from
// (4,72), Add the third (174 to 244); its list from (2,100), rows 36 px
// high with the default sticker at (8,14), Edit and Delete kept at the
// row's right end (their top left corners probed, where no label is
// drawn).
const wxPoint c_AddProfileButton(209, 82);
const wxPoint c_AddCorner(240, 75);
wxPoint FavouriteRow(int n)
{
    return wxPoint(150, 100 + 36 * n + 18);
}
wxPoint Sticker(int n)
{
    return wxPoint(12, 100 + 36 * n + 18);
}
wxPoint EditButton(int n)
{
    return wxPoint(291, 100 + 36 * n + 18);
}
wxPoint DeleteButton(int n)
{
    return wxPoint(356, 100 + 36 * n + 18);
}
wxPoint DeleteCorner(int n)
{
    return wxPoint(327, 100 + 36 * n + 10);
}
// The add road's list screens: rows from (4,74), 20 px each.
wxPoint ListRow(int n)
{
    return wxPoint(100, 74 + 20 * n + 10);
}
// The edit screen's fields (30 px into them) and buttons; the list
// screens' OK and Cancel stand where the edit screen's do.
const wxPoint c_ApnField(170, c_nScreenTop + 58 + 10);
const wxPoint c_UserField(170, c_nScreenTop + 84 + 10);
const wxPoint c_PasswordField(170, c_nScreenTop + 110 + 10);
const wxPoint c_DnsField(170, c_nScreenTop + 136 + 10);
const wxPoint c_ProfileEditOk(255, c_nScreenTop + 214 + 12);
const wxPoint c_ProfileEditOkCorner(213, c_nScreenTop + 214 + 3);
// The question screen's Cancel (beside c_QuestionOk) and its top left
// corner, where no label is drawn.
const wxPoint c_QuestionCancel(345, c_nScreenTop + 210 + 12);
const wxPoint c_QuestionCancelCorner(303, c_nScreenTop + 210 + 3);

const char* const c_szImsi = "262011234567890";
// A SIM of 001-01, whose operator has no profile; its IMSI is a number
// where the default is stored, without its leading zeros.
const char* const c_szNoProfilesImsi = "001011234567890";
const char* const c_szNoProfilesKey = "1011234567890";
const char* const c_szQuestionShown = "Screen shown: UICommonCtrls::QuestionScreen";
const char* const c_szEditShown = "Screen shown: UIGsmSettings::ProfileEditScreen";
const char* const c_szCountriesShown = "Screen shown: UIGsmSettings::CountryListScreen";
const char* const c_szOperatorsShown = "Screen shown: UIGsmSettings::OperatorListScreen";
const char* const c_szProfilesShown = "Screen shown: UIGsmSettings::ProfileListScreen";

// The keys that type `text` (xdotool names the dot).
std::vector<std::string> TextKeys(const std::string& text)
{
    std::vector<std::string> keys;
    for (char c : text)
        keys.push_back(c == '.' ? std::string("period") : std::string(1, c));
    return keys;
}

// Keys that replace a field's text with `text`.
std::vector<std::string> SelectAllThen(const std::string& text)
{
    std::vector<std::string> keys = TextKeys(text);
    keys.insert(keys.begin(), "ctrl+a");
    return keys;
}

class GsmProfilesProcessGuiTest : public DialupProgramGuiTest
{
protected:
    std::string ProfilesFile(ProgramProcess& program) const { return program.UserFolder() + "/User Profiles.kxf"; }
    std::string ConfigurationFile(ProgramProcess& program) const { return program.UserFolder() + "/configuration.kxf"; }
    // The stored user profiles' names, one a line in name order; empty
    // while the program has not made its table (sqlite3 would make the
    // file, and fail on a missing table).
    std::string StoredNames(ProgramProcess& program)
    {
        const std::string file = ProfilesFile(program);
        if (::access(file.c_str(), R_OK) != 0 ||
            SqliteQuery(file, "SELECT name FROM sqlite_master;").find("UserProfiles") == std::string::npos)
            return std::string();
        return SqliteQuery(file, "SELECT Name FROM UserProfiles ORDER BY Name;");
    }
    bool NamesBecome(ProgramProcess& program, const std::string& names)
    {
        return WaitFor([&] { return StoredNames(program) == names; }, std::chrono::milliseconds(20000));
    }
    std::string StoredApn(ProgramProcess& program, const std::string& name)
    {
        return SqliteQuery(ProfilesFile(program), "SELECT Apn FROM UserProfiles WHERE Name = '" + name + "';");
    }
    // The name stored as the SIM's default profile (the preferences'
    // string of the IMSI's key).
    std::string StoredDefault(ProgramProcess& program, const std::string& imsi = c_szImsi)
    {
        const std::string file = ConfigurationFile(program);
        if (::access(file.c_str(), R_OK) != 0 ||
            SqliteQuery(file, "SELECT name FROM sqlite_master;").find("PreferencesPrefs") == std::string::npos)
            return std::string();
        std::string name = SqliteQuery(file, std::string("SELECT v.String FROM PreferencesPrefs p JOIN "
                                                   "PreferencesSharedStrings k ON p.\"Key\" = "
                                                   "k.ID JOIN PreferencesSharedStrings v ON "
                                                   "p.Value = v.ID WHERE p.Type = 2 AND k.String "
                                                   "= '") +
                                           imsi + "';");
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        return name;
    }
    bool DefaultBecomes(ProgramProcess& program, const std::string& name, const std::string& imsi = c_szImsi)
    {
        return WaitFor([&] { return StoredDefault(program, imsi) == name; }, std::chrono::milliseconds(20000));
    }
    // A screen slid in once more than `before` times.
    bool ShownAgain(ProgramProcess& program, const char* line, size_t before)
    {
        return WaitFor([&] { return Count(program.Log(), line) > before; }, std::chrono::milliseconds(20000));
    }
    // The GSM group's favourites page from the settings' root, once the
    // modem's groups are listed.
    ::testing::AssertionResult OpenFavourites(ProgramProcess& program)
    {
        if (!ShowsSettingsRow(RootRow(c_nLastRootRow)))
            return ::testing::AssertionFailure() << "no GSM group:\n" << program.Log();
        // A click while the list is filled again is lost.
        SettledPixels(wxRect(6, 72, 380, 200));
        if (!ClickUntil(RootRow(c_nGsmRow),
                        [&] {
                            return WaitColour(c_PageTitleBackground, c_PageBackground,
                                              std::chrono::milliseconds(10000));
                        }) ||
            !ShowsSettingsRow(PageRow(c_nFavouritesRow)))
            return ::testing::AssertionFailure() << "no GSM page:\n" << program.Log();
        if (!ClickUntil(PageRow(c_nFavouritesRow),
                        [&] { return WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(10000)); }))
            return ::testing::AssertionFailure() << "no favourites page:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
    // A row of the add road's lists (the sample rows' green, right of
    // their labels).
    bool EntryShown(int n)
    {
        return WaitColour(wxPoint(350, ListRow(n).y), c_ButtonEnabled, std::chrono::milliseconds(20000));
    }
    bool WaitColour(wxPoint point, const wxColour& colour, std::chrono::milliseconds bound)
    {
        const wxPoint p = At(point.x, point.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)), [&](const ScreenShot& shot) { return SameColour(shot.At(p.x, p.y), colour, 4); },
            bound);
    }
    // Row `n` is drawn as the default (sticker checked, row selected) or
    // as another favourite.
    ::testing::AssertionResult MarkedDefault(int n, bool marked)
    {
        ::testing::AssertionResult sticker = Shows(Sticker(n), marked ? c_StateActive : c_StateInactive);
        if (!sticker)
            return sticker << " (the sticker of row " << n << ")";
        if (!marked)
            return Leaves(wxPoint(FavouriteRow(n).x, FavouriteRow(n).y + 14), c_RowSelected)
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "row " << n << " stays selected";
        return Shows(wxPoint(FavouriteRow(n).x, FavouriteRow(n).y + 14), c_RowSelected);
    }
    // The add road from the favourites page: country, operator, profile
    // (rows of their lists).
    ::testing::AssertionResult AddFromDatabase(ProgramProcess& program, int country, int op, int profile)
    {
        size_t shown = Count(program.Log(), c_szCountriesShown);
        if (!ClickUntil(c_AddProfileButton, [&] { return ShownAgain(program, c_szCountriesShown, shown); }))
            return ::testing::AssertionFailure() << "no country list:\n" << program.Log();
        if (!EntryShown(country))
            return ::testing::AssertionFailure() << "no country row " << country;
        shown = Count(program.Log(), c_szOperatorsShown);
        if (!ClickUntil(ListRow(country), [&] { return ShownAgain(program, c_szOperatorsShown, shown); }))
            return ::testing::AssertionFailure() << "no operator list:\n" << program.Log();
        if (!EntryShown(op))
            return ::testing::AssertionFailure() << "no operator row " << op;
        shown = Count(program.Log(), c_szProfilesShown);
        if (!ClickUntil(ListRow(op), [&] { return ShownAgain(program, c_szProfilesShown, shown); }))
            return ::testing::AssertionFailure() << "no profile list:\n" << program.Log();
        if (!EntryShown(profile))
            return ::testing::AssertionFailure() << "no profile row " << profile;
        // One click stores and leaves.
        return ClickAt(ListRow(profile));
    }
    // A blank profile from the favourites page: the edit screen with its
    // name field filled ("Internet"), the APN typed, OK.
    ::testing::AssertionResult AddBlank(ProgramProcess& program, const std::string& apn)
    {
        size_t shown = Count(program.Log(), c_szCountriesShown);
        if (!ClickUntil(c_AddProfileButton, [&] { return ShownAgain(program, c_szCountriesShown, shown); }))
            return ::testing::AssertionFailure() << "no country list:\n" << program.Log();
        if (!EntryShown(0))
            return ::testing::AssertionFailure() << "no new-profile row";
        shown = Count(program.Log(), c_szEditShown);
        if (!ClickUntil(ListRow(0), [&] { return ShownAgain(program, c_szEditShown, shown); }))
            return ::testing::AssertionFailure() << "no edit screen:\n" << program.Log();
        ::testing::AssertionResult typed = TypeAt(c_ApnField, TextKeys(apn));
        if (!typed)
            return typed;
        if (!WaitColour(c_ProfileEditOkCorner, c_ButtonEnabled, std::chrono::milliseconds(20000)))
            return ::testing::AssertionFailure() << "OK stays disabled";
        return ClickAt(c_ProfileEditOk);
    }
};

// The best profile is the first favourite and the default; a second one
// added from the database becomes the default; clicks on the rows move the
// mark and the stored default, and Connect uses the marked row's APN.
// Delete is disabled on the default; on the other row the question's
// Cancel keeps the profile, its OK removes it.
TEST_F(GsmProfilesProcessGuiTest, FavouritesMarkTheDefaultWhichConnects)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("gsm1");
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(OpenSettings()) << program.Log();
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    world.Plug();
    ASSERT_TRUE(NamesBecome(program, "Kx Internet\n")) << StoredNames(program) << program.Log();
    ASSERT_TRUE(OpenFavourites(program));
    EXPECT_TRUE(MarkedDefault(0, true));
    EXPECT_TRUE(Shows(DeleteCorner(0), c_ButtonDisabled)) << "Delete on the default";

    // Blank profiles (the operator's profiles are read-only: no Delete):
    // "Internet" is in "Kx Internet", so they are numbered. The last one
    // added is the default.
    ASSERT_TRUE(AddBlank(program, "one.kx.test"));
    ASSERT_TRUE(NamesBecome(program, "Internet (1)\nKx Internet\n")) << StoredNames(program) << program.Log();
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    ASSERT_TRUE(AddBlank(program, "two.kx.test"));
    ASSERT_TRUE(NamesBecome(program, "Internet (1)\nInternet (2)\nKx Internet\n"))
        << StoredNames(program) << program.Log();
    EXPECT_TRUE(DefaultBecomes(program, "Internet (2)")) << StoredDefault(program);
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    EXPECT_TRUE(MarkedDefault(1, true));
    EXPECT_TRUE(MarkedDefault(0, false));
    EXPECT_TRUE(MarkedDefault(2, false));
    EXPECT_TRUE(Shows(DeleteCorner(1), c_ButtonDisabled)) << "Delete on the default";

    // A click on a row moves the mark, and the stored default follows.
    ASSERT_TRUE(ClickAt(FavouriteRow(0)));
    EXPECT_TRUE(MarkedDefault(0, true));
    EXPECT_TRUE(MarkedDefault(1, false));
    EXPECT_TRUE(DefaultBecomes(program, "Internet (1)")) << StoredDefault(program);
    EXPECT_TRUE(Shows(DeleteCorner(0), c_ButtonDisabled));
    EXPECT_TRUE(Shows(DeleteCorner(1), c_ButtonEnabled));

    // Delete on the other row: Cancel keeps it, OK removes it.
    size_t questions = Count(program.Log(), c_szQuestionShown);
    ASSERT_TRUE(ClickAt(DeleteButton(1)));
    ASSERT_TRUE(ShownAgain(program, c_szQuestionShown, questions)) << program.Log();
    ASSERT_TRUE(Shows(c_QuestionCancelCorner, c_ButtonEnabled));
    ASSERT_TRUE(ClickAt(c_QuestionCancel));
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    EXPECT_EQ("Internet (1)\nInternet (2)\nKx Internet\n", StoredNames(program));
    questions = Count(program.Log(), c_szQuestionShown);
    ASSERT_TRUE(ClickAt(DeleteButton(1)));
    ASSERT_TRUE(ShownAgain(program, c_szQuestionShown, questions)) << program.Log();
    ASSERT_TRUE(Shows(c_QuestionOkCorner, c_ButtonEnabled));
    ASSERT_TRUE(ClickAt(c_QuestionOk));
    EXPECT_TRUE(NamesBecome(program, "Internet (1)\nKx Internet\n")) << StoredNames(program);
    EXPECT_EQ("Internet (1)", StoredDefault(program));
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";

    // The mark there and back again.
    ASSERT_TRUE(ClickAt(FavouriteRow(1)));
    EXPECT_TRUE(MarkedDefault(1, true));
    EXPECT_TRUE(MarkedDefault(0, false));
    EXPECT_TRUE(DefaultBecomes(program, "Kx Internet")) << StoredDefault(program);
    ASSERT_TRUE(ClickAt(FavouriteRow(0)));
    EXPECT_TRUE(MarkedDefault(0, true));
    EXPECT_TRUE(MarkedDefault(1, false));
    EXPECT_TRUE(DefaultBecomes(program, "Internet (1)")) << StoredDefault(program);

    // Connect sends the marked row's APN.
    const wxPoint button = FindInToolbar(c_ToolbarEnabled, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    const wxPoint connect(297, 79);
    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(connect, c_ConnectGreen); })) << program.Log();
    ASSERT_TRUE(ClickAt(connect));
    ASSERT_TRUE(Received(world.Modem(), "+CGDCONT=", std::chrono::milliseconds(60000)))
        << world.Modem().ReceivedText() << "\n"
        << program.Log();
    const std::string received = world.Modem().ReceivedText();
    const size_t at = received.find("+CGDCONT=");
    const std::string line = received.substr(at, received.find_first_of("\r\n", at) - at);
    EXPECT_NE(std::string::npos, line.find("\"one.kx.test\"")) << line;
    EXPECT_EQ(std::string::npos, program.Log().find("web-secret")) << "the operator profile's password in the log";
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

// A SIM of a network without profiles (nothing stored at first): a
// profile picked on the add road is stored as the default; blank profiles
// take numbered names while their name is taken; the default's APN
// edited, a forbidden one refused with the error screen, whose OK gives
// the APN field the focus again.
TEST_F(GsmProfilesProcessGuiTest, AddNamesEditsAndRefusesAForbiddenApn)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.imsi = c_szNoProfilesImsi;
        st.operatorName = "KX Test Network";
        st.operatorNumeric = "00101";
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });
    ProgramProcess program(m_Runtime.Path());
    SetPreference(program.UserFolder(), "Forbidden_APN", "\"bad.kx.test\";other.kx.test", "Connection");
    SetPreference(program.UserFolder(), "UserMsgForbiddenApn", true, "Connection");
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(OpenFavourites(program));
    EXPECT_EQ("", StoredNames(program)) << "no profile for this network";

    // Germany, Telekom.de (the fourth operator), its second profile. one click
    // stores it.
    ASSERT_TRUE(AddFromDatabase(program, 1, 3, 1));
    ASSERT_TRUE(NamesBecome(program, "Kx WAP\n")) << StoredNames(program) << program.Log();
    EXPECT_TRUE(DefaultBecomes(program, "Kx WAP", c_szNoProfilesKey)) << program.Log();

    // Blank profiles: "Internet", then "Internet (1)"; with "Internet"
    // deleted, the next is "Internet (2)", not a second "Internet (1)"
    // over the stored one.
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    ASSERT_TRUE(AddBlank(program, "one.kx.test"));
    ASSERT_TRUE(NamesBecome(program, "Internet\nKx WAP\n")) << StoredNames(program) << program.Log();
    EXPECT_TRUE(DefaultBecomes(program, "Internet", c_szNoProfilesKey));
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    ASSERT_TRUE(AddBlank(program, "two.kx.test"));
    ASSERT_TRUE(NamesBecome(program, "Internet\nInternet (1)\nKx WAP\n")) << StoredNames(program) << program.Log();
    EXPECT_TRUE(DefaultBecomes(program, "Internet (1)", c_szNoProfilesKey));
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    const size_t questions = Count(program.Log(), c_szQuestionShown);
    ASSERT_TRUE(Shows(DeleteCorner(0), c_ButtonEnabled)) << "\"Internet\" is no longer the default";
    ASSERT_TRUE(ClickAt(DeleteButton(0)));
    ASSERT_TRUE(ShownAgain(program, c_szQuestionShown, questions)) << program.Log();
    ASSERT_TRUE(Shows(c_QuestionOkCorner, c_ButtonEnabled));
    ASSERT_TRUE(ClickAt(c_QuestionOk));
    ASSERT_TRUE(NamesBecome(program, "Internet (1)\nKx WAP\n")) << StoredNames(program);
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    ASSERT_TRUE(AddBlank(program, "three.kx.test"));
    ASSERT_TRUE(NamesBecome(program, "Internet (1)\nInternet (2)\nKx WAP\n")) << StoredNames(program) << program.Log();
    EXPECT_TRUE(DefaultBecomes(program, "Internet (2)", c_szNoProfilesKey));
    EXPECT_EQ("two.kx.test\n", StoredApn(program, "Internet (1)")) << "left as it was";

    // The default's edit screen: a user and a password typed, a forbidden
    // APN refused.
    ASSERT_TRUE(WaitColour(c_AddCorner, c_ButtonEnabled, std::chrono::milliseconds(20000))) << "back on the page";
    ASSERT_TRUE(MarkedDefault(1, true));
    size_t edits = Count(program.Log(), c_szEditShown);
    ASSERT_TRUE(ClickUntil(EditButton(1), [&] { return ShownAgain(program, c_szEditShown, edits); })) << program.Log();
    ASSERT_TRUE(TypeAt(c_UserField, Keys("kxsecret77")));
    ASSERT_TRUE(TypeAt(c_PasswordField, Keys("kxsecret77")));
    // The same text drawn in both fields (inside their frames, which
    // fade after the focus left), the caret in neither: the password's is
    // masked.
    ASSERT_TRUE(TypeAt(c_DnsField, {}));
    const std::vector<wxColour> user = SettledPixels(wxRect(146, c_nScreenTop + 84 + 3, 150, 14));
    const std::vector<wxColour> password = SettledPixels(wxRect(146, c_nScreenTop + 110 + 3, 150, 14));
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(password.empty());
    EXPECT_FALSE(SamePixels(user, password)) << "the password drawn in clear";
    ASSERT_TRUE(TypeAt(c_ApnField, SelectAllThen("bad.kx.test")));
    ASSERT_TRUE(WaitColour(c_ProfileEditOkCorner, c_ButtonEnabled, std::chrono::milliseconds(20000)))
        << "the message comes on OK";
    const size_t errors = Count(program.Log(), c_szErrorShown);
    edits = Count(program.Log(), c_szEditShown);
    ASSERT_TRUE(ClickAt(c_ProfileEditOk));
    ASSERT_TRUE(ShownAgain(program, c_szErrorShown, errors)) << program.Log();
    EXPECT_EQ("three.kx.test\n", StoredApn(program, "Internet (2)")) << "nothing stored";
    ASSERT_TRUE(Shows(c_ErrorOkCorner, c_ButtonEnabled));
    ASSERT_TRUE(ClickAt(c_ErrorOk));
    ASSERT_TRUE(ShownAgain(program, c_szEditShown, edits)) << program.Log();
    ASSERT_TRUE(FieldShown(c_ApnField));
    // No click: the keys go to the field that has the focus.
    for (const std::string& key : SelectAllThen("edited.kx.test"))
        ASSERT_TRUE(xdo::Key(key));
    ASSERT_TRUE(WaitColour(c_ProfileEditOkCorner, c_ButtonEnabled, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(ClickAt(c_ProfileEditOk));
    EXPECT_TRUE(WaitFor([&] { return StoredApn(program, "Internet (2)") == "edited.kx.test\n"; },
                        std::chrono::milliseconds(20000)))
        << StoredApn(program, "Internet (2)") << program.Log();
    EXPECT_EQ("Internet (1)\nInternet (2)\nKx WAP\n", StoredNames(program)) << "edited under its own name";
    EXPECT_EQ("Internet (2)", StoredDefault(program, c_szNoProfilesKey));
    EXPECT_EQ("kxsecret77\n", SqliteQuery(ProfilesFile(program), "SELECT User FROM UserProfiles WHERE Name = "
                                                           "'Internet (2)';"));

    EXPECT_EQ(std::string::npos, program.Log().find("kxsecret77")) << "a password in the log";
    EXPECT_EQ(0600, FileMode(ProfilesFile(program))) << "the profile store is the user's alone";
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
