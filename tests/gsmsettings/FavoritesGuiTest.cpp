// The favourites page, the add road and the delete question, clicked as a
// user clicks them: the operator's best profile is the marked favourite; a
// click on another row moves the mark and the stored default follows;
// Delete is disabled on the default, and the question's Cancel keeps a
// profile while OK removes it; the add road goes country, operator,
// profile, and one click on a profile stores it as the default.
#include "GsmSettingsGuiFixture.h"

#include "UI/plugins/gsmsettings/NoProfile.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/TransitionManager.h"

namespace {

using kxtest::GsmSettingsGuiTest;
using UIGsmSettings::FavoriteListItemCtrl;

std::string Narrow(const std::wstring& text)
{
    return std::string(Toolkit::UTF8::ToUTF8(text));
}

FavoriteListItemCtrl* RowNamed(const std::vector<FavoriteListItemCtrl*>& rows, const std::wstring& name)
{
    for (FavoriteListItemCtrl* row : rows)
        if (row && row->GetProfile() && std::wstring(row->GetProfile()->GetName()) == name)
            return row;
    return nullptr;
}

TEST_F(GsmSettingsGuiTest, TheDefaultIsTheMarkedFavouriteAndFollowsAClick)
{
    kxtest::ScriptedModem modem;
    PlugModem(modem);
    ASSERT_EQ(L"Kx Internet", DefaultName()) << "the operator's best profile";

    UIGsmSettings::FavoriteListSettingPanel* page = Page();
    ASSERT_TRUE(page);
    std::vector<FavoriteListItemCtrl*> rows = Rows(*page);
    ASSERT_EQ(1u, rows.size()) << "the connection library stored the operator's profile";
    EXPECT_TRUE(rows[0]->IsDefault());
    EXPECT_TRUE(rows[0]->IsSelected());
    // The operator's profile is stored read-only: neither edited nor deleted.
    ASSERT_TRUE(rows[0]->GetProfile()->IsReadOnly());
    EXPECT_FALSE(rows[0]->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(rows[0]->GetEditButton()->IsEnabled());
    EXPECT_EQ(Text("LB_ICONNECT_PROFILE_EDIT_APN") + L" internet.kx.test", std::wstring(rows[0]->InfoText()));
    EXPECT_TRUE(page->GetList()->IsShown());
    EXPECT_FALSE(page->GetNoProfileLabel()->IsShown());

    ASSERT_TRUE(Controller().CreateUserProfile(Profile(L"Mine", L"mine.kx.test")));
    ASSERT_TRUE(Controller().CreateUserProfile(Profile(L"Other", L"other.kx.test")));
    ASSERT_TRUE(Controller().CreateUserProfile(Profile(L"Spare", L"spare.kx.test")));
    page->Populate();
    rows = Rows(*page);
    ASSERT_EQ(4u, rows.size());
    FavoriteListItemCtrl* mine = RowNamed(rows, L"Mine");
    FavoriteListItemCtrl* best = RowNamed(rows, L"Kx Internet");
    ASSERT_TRUE(mine && best);
    EXPECT_FALSE(mine->IsDefault());
    EXPECT_TRUE(mine->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(mine->GetEditButton()->IsEnabled());

    // A click on the row, left of its buttons.
    ASSERT_TRUE(Click(mine, 40));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return mine->IsDefault() && !best->IsDefault(); },
                                  std::chrono::milliseconds(10000)))
        << Narrow(DefaultName());
    EXPECT_EQ(L"Mine", DefaultName());
    Connection::ConnectionProfilePtr stored = (*settings)->GetStoredDefaultProfile(c_uImei, c_uImsi);
    ASSERT_TRUE(stored);
    EXPECT_EQ(L"Mine", std::wstring(stored->GetName())) << "the stored default follows";
    EXPECT_FALSE(mine->GetDeleteButton()->IsEnabled()) << "the default cannot be deleted";
    FavoriteListItemCtrl* other = RowNamed(rows, L"Other");
    EXPECT_TRUE(other->GetDeleteButton()->IsEnabled());

    // Delete, then the question's Cancel: kept.
    ASSERT_TRUE(Click(other->GetDeleteButton()));
    ASSERT_TRUE(ShowsScreen(L"UICommonCtrls::QuestionScreen"));
    EXPECT_TRUE(dashboard->IsModal());
    // The Wi-Fi networks' question names its network; a mobile profile's
    // keeps its own.
    auto* question = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(
        Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UICommonCtrls::QuestionScreen"), L"Status", true);
    ASSERT_TRUE(question);
    EXPECT_EQ(L"Delete this profile?", std::wstring(question->GetControlLabel()));
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nCancelId)));
    ASSERT_TRUE(ShowsScreen(c_szHost));
    EXPECT_FALSE(dashboard->IsModal());
    EXPECT_TRUE(StoredNamed(L"Other")) << "Cancel keeps the profile";

    // Delete of another row, then OK: removed.
    ASSERT_TRUE(Click(RowNamed(rows, L"Spare")->GetDeleteButton()));
    ASSERT_TRUE(ShowsScreen(L"UICommonCtrls::QuestionScreen"));
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(ShowsScreen(c_szHost));
    EXPECT_FALSE(StoredNamed(L"Spare")) << "OK removes it";
    EXPECT_TRUE(StoredNamed(L"Other"));
    EXPECT_TRUE(StoredNamed(L"Kx Internet"));
    EXPECT_EQ(L"Mine", DefaultName());
}

TEST_F(GsmSettingsGuiTest, WithoutProfilesThePageShowsItsLabel)
{
    // Below the settings' root, as the program shows the page: with its
    // toolbar and title.
    item = UIGsmSettings::FavoriteListSettingItemPtr(new UIGsmSettings::FavoriteListSettingItem);
    item->SetParentItem(UIKit::SettingItemPtr(new UIKit::SettingItem(L"Connect", L"UIKit::ListItemCtrl_",
                                                                     L"UIKit::SettingPanel")));
    UIGsmSettings::FavoriteListSettingPanel* page = Page();
    ASSERT_TRUE(page);
    EXPECT_TRUE(Rows(*page).empty()) << "no modem: nothing listed";

    kxtest::ScriptedModem modem;
    PlugModem(modem);
    for (const Connection::ConnectionProfilePtr& p : Stored())
        ASSERT_TRUE(Controller().DeleteUserProfile(p));
    page->Populate();
    EXPECT_TRUE(Rows(*page).empty());
    EXPECT_FALSE(page->GetList()->IsShown());
    // Shown where the user reads it: nothing of the page lies over it.
    EXPECT_TRUE(kxtest::PumpUntil([&] { return kxtest::WhatCovers(page->GetNoProfileLabel(), page).empty(); },
                                  std::chrono::milliseconds(10000)))
        << kxtest::WhatCovers(page->GetNoProfileLabel(), page);
    EXPECT_EQ(Text("LB_ICONNECT_NO_PROFILE"), std::wstring(page->GetNoProfileLabel()->GetControlLabel()));

    // A profile added: the list is back, the text gone.
    ASSERT_TRUE(Controller().CreateUserProfile(Profile(L"Mine", L"mine.kx.test")));
    page->Populate();
    EXPECT_EQ(1u, Rows(*page).size());
    EXPECT_TRUE(page->GetList()->IsShownOnScreen());
    EXPECT_FALSE(page->GetNoProfileLabel()->IsShown());
}

// Country, operator, one click on a profile: stored, the default, and
// back where the road started.
TEST_F(GsmSettingsGuiTest, TheAddRoadStoresThePickedProfileAsTheDefault)
{
    kxtest::ScriptedModem modem;
    PlugModem(modem);
    ASSERT_TRUE(Page());
    item->OnProfileAdd();
    const wchar_t* countries = L"UIGsmSettings::CountryListScreen";
    ASSERT_TRUE(ShowsScreen(countries));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return ListLabels(countries).size() > 2; }, std::chrono::milliseconds(10000)));
    std::vector<std::wstring> labels = ListLabels(countries);
    EXPECT_EQ(Text("LB_NEW"), labels.front()) << "the blank profile stays on top";
    std::vector<std::wstring> sorted(labels.begin() + 1, labels.end());
    std::sort(sorted.begin(), sorted.end(), [](const std::wstring& a, const std::wstring& b) {
        return UIKit::ListItemCtrl::Lowered(a) < UIKit::ListItemCtrl::Lowered(b);
    });
    EXPECT_EQ(sorted, std::vector<std::wstring>(labels.begin() + 1, labels.end())) << "countries by name";
    ASSERT_TRUE(Click(ListRow(countries, Text("LB_COUNTRY_262"))));

    const wchar_t* operators = L"UIGsmSettings::OperatorListScreen";
    ASSERT_TRUE(ShowsScreen(operators));
    // 262-01 in the sample database.
    UIKit::ListItemCtrl* op = nullptr;
    ASSERT_TRUE(kxtest::PumpUntil([&] { return (op = ListRow(operators, L"Telekom.de")) != nullptr; },
                                  std::chrono::milliseconds(10000)));
    ASSERT_TRUE(Click(op));

    const wchar_t* profilesScreen = L"UIGsmSettings::ProfileListScreen";
    ASSERT_TRUE(ShowsScreen(profilesScreen));
    UIKit::ListItemCtrl* wap = nullptr;
    ASSERT_TRUE(kxtest::PumpUntil([&] { return (wap = ListRow(profilesScreen, L"Kx WAP")) != nullptr; },
                                  std::chrono::milliseconds(10000)));
    ASSERT_TRUE(Click(wap));
    ASSERT_TRUE(ShowsScreen(c_szHost)) << "one click stored it and left";
    EXPECT_TRUE(StoredNamed(L"Kx WAP"));
    EXPECT_EQ(L"Kx WAP", DefaultName());
}

TEST_F(GsmSettingsGuiTest, TheNoProfileSequenceOffersTheAddRoad)
{
    ASSERT_TRUE(Toolkit::Instance<UIKit::TransitionManager>()->Get(UIGsmSettings::TActivateNoProfileState::c_szName));
    UIGsmSettings::TActivateNoProfileState transition;
    EXPECT_NE(transition.DoTransition().get(), transition.DoTransition().get()) << "a new state each time";

    // The pack binds the id to the sequence.
    ASSERT_TRUE(f->Sequences().DoEvent(8012));
    ASSERT_TRUE(ShowsScreen(UIGsmSettings::NoProfileController::c_szScreenName));
    EXPECT_EQ(L"NoProfile/UIGsmSettings::NoProfileState", f->Current());
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nOkId)));
    ASSERT_TRUE(ShowsScreen(L"UIGsmSettings::CountryListScreen"));
    // Back out of the country list: the sequence is left too.
    ASSERT_TRUE(Click(Button(UIKit::ScreenCtrl::c_nCancelId)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return f->Current().find(L"NoProfile") != 0; },
                                  std::chrono::milliseconds(10000)))
        << Narrow(f->Current());
}

TEST_F(GsmSettingsGuiTest, DeactivationTakesItsNamesBack)
{
    auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
    for (const UIKit::GeneratorRow& row : UIGsmSettings::Generators())
        EXPECT_TRUE(factory->GetGenerator(row.name)) << Narrow(row.name);
    EXPECT_EQ(12u, UIGsmSettings::Generators().size());
    plugin->Deactivate();
    for (const UIKit::GeneratorRow& row : UIGsmSettings::Generators())
        EXPECT_FALSE(factory->GetGenerator(row.name)) << Narrow(row.name);
    EXPECT_FALSE(Toolkit::Instance<UIKit::TransitionManager>()->Get(UIGsmSettings::TActivateNoProfileState::c_szName));
    plugin.reset();
}

} // namespace
