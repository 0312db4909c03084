// The languages node over the sample pack (en and fr, en in use): its
// rows, the question on choosing another culture, Cancel, and an OK whose
// new instance cannot be started: the program stays open, nothing is
// switched, and the error screen says so.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/settings/LanguageSettingItem.h"
#include "UI/plugins/comctrls/settings/LanguagesSettingItem.h"
#include "UI/toolkit/controls/App.h"
#include "preferences/AppPreferences.h"

namespace {

using kxtest::CommonSettingsFixture;
using UICommonCtrls::LanguageSettingItem;
using UICommonCtrls::LanguagesSettingItem;

// Gives an empty string when the preferences cannot be opened, so an empty result alone does not
// prove that they were read.
TString<wchar_t> CulturePreference()
{
    TString<wchar_t> culture;
    if (Preferences::AppPreferencesPtr appearance = Preferences::AppPreferences::Open("Appearance"))
        appearance->Get("Culture", culture);
    return culture;
}

class LanguageSelectionGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The GUI check comes before the fixture is made, as everything after it needs real
        // controls. TearDown copes with a setup that ended early, because resetting an empty
        // unique_ptr does nothing.
        KX_REQUIRE_GUI();
        t.reset(new CommonSettingsFixture);
        ASSERT_TRUE(t->loaded);
        node = dynamic_cast<LanguagesSettingItem*>(t->Item(L"CommonCtrls::LanguageSelection").get());
        ASSERT_TRUE(node);
        // The tests rely on this order of the pack's cultures: en is row 0 and fr is row 1.
        ASSERT_EQ(2u, node->GetItems().size());
        en = dynamic_cast<LanguageSettingItem*>(node->GetItems()[0].get());
        fr = dynamic_cast<LanguageSettingItem*>(node->GetItems()[1].get());
        ASSERT_TRUE(en && fr);
    }
    void TearDown() override { t.reset(); }

    std::unique_ptr<CommonSettingsFixture> t;
    // These three are plain pointers into objects reached through the fixture and own nothing, so
    // use them only while t is set.
    LanguagesSettingItem* node = nullptr;
    LanguageSettingItem* en = nullptr;
    LanguageSettingItem* fr = nullptr;
};

TEST_F(LanguageSelectionGuiTest, TheCultureInUseIsCheckedAndAnotherAsksTheQuestion)
{
    EXPECT_TRUE(node->IsVisible());
    EXPECT_EQ(L"en", en->GetCultureName());
    auto* enRow = t->Fill<UIKit::CheckedListItemCtrl>(*en);
    auto* frRow = t->Fill<UIKit::CheckedListItemCtrl>(*fr);
    ASSERT_TRUE(enRow && frRow);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Checked, enRow->GetState());
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, frRow->GetState());

    // The call returns true for the culture in use as well as for another one, so the result does
    // not tell whether a question was asked. The dashboard's record of asked screens does.
    EXPECT_TRUE(en->ManageItemSelection(*enRow));
    EXPECT_TRUE(t->dashboard->m_vecAsked.empty()) << "the culture in use ignores clicks";

    EXPECT_TRUE(fr->ManageItemSelection(*frRow));
    ASSERT_EQ(1u, t->dashboard->m_vecAsked.size());
    EXPECT_EQ(L"UICommonCtrls::QuestionScreen", t->dashboard->m_vecAsked[0].name);
    // The cast yields the address of the IDelegate part of the node, which is the form in which
    // the dashboard recorded it.
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(node), t->dashboard->m_vecAsked[0].delegate);
    EXPECT_EQ(L"ArdentoneQuorrel", node->GetTitleText());
    EXPECT_EQ(L"fr", node->GetChosenCulture());

    // Cancel drops the pending choice and stores no preference. The doFlush after it must
    // therefore find nothing to do; with fr still chosen it would go on to the restart, as the
    // next test shows.
    node->doRollback();
    EXPECT_EQ(L"", node->GetChosenCulture());
    EXPECT_EQ(4, node->GetReturnAnimation());
    EXPECT_EQ(L"", CulturePreference());
    node->doFlush();
    EXPECT_FALSE(t->dashboard->IsClosing()) << "OK after Cancel has no choice to act on";
}

// No new instance can be started here (no application object to restart):
// the running one stays, keeps its culture and shows the error screen.
TEST_F(LanguageSelectionGuiTest, ARestartThatCannotStartKeepsTheProgramOpen)
{
    // Checked before anything is clicked: the rest of the test depends on the restart failing, and
    // it fails here because there is no application object.
    ASSERT_EQ(nullptr, UIKit::App::m_wxApp);
    UIKit::ListItemCtrl* row = t->Fill(*fr);
    ASSERT_TRUE(row);
    fr->ManageItemSelection(*row);
    node->doFlush();

    EXPECT_FALSE(t->dashboard->IsClosing()) << "the program stays open";
    // Entry 0 is the question asked by the click on fr, entry 1 the error that followed the failed
    // restart.
    ASSERT_EQ(2u, t->dashboard->m_vecAsked.size());
    EXPECT_EQ(L"UICommonCtrls::ErrorScreen", t->dashboard->m_vecAsked[1].name);
    EXPECT_EQ(&node->GetErrorDelegate(), t->dashboard->m_vecAsked[1].delegate);
    EXPECT_FALSE(node->GetErrorDelegate().GetMessageText().empty());
    EXPECT_FALSE(node->IsRestartStarted());
    TString<wchar_t> current;
    Toolkit::Instance<UIKit::Appearance>()->GetCurrentCultureName(current);
    EXPECT_EQ(L"en", current);
    // Only fr is ruled out: the test demands that the failed choice is not stored, not that the
    // preference holds a particular other value.
    EXPECT_NE(L"fr", CulturePreference());
    // Either wording will do, since the restart can be given up at more than one point.
    EXPECT_TRUE(kxtest::Log().Contains(L"could not be started") || kxtest::Log().Contains(L"cannot restart"));
}

} // namespace
