// The toolbar's Settings and Home with the common UI plug-in's own events:
// from a page below the settings root (the settings sequence is current
// then) Settings leads back to the root page, as from anywhere else; Home
// is left to the browser plug-in.
#include "CommonSettingsFixture.h"

#include "UI/toolkit/navigation/SequenceManager.h"

namespace {

TEST(SettingsNavigationGuiTest, SettingsFromAPageBelowTheRootShowsTheRootHomeIsNotOurs)
{
    KX_REQUIRE_GUI();
    kxtest::CommonSettingsFixture t;
    ASSERT_TRUE(t.loaded);
    UIKit::SequenceManager& sequences = *Toolkit::Instance<UIKit::SequenceManager>();
    UIKit::SettingItemPtr root = t.settings->GetRootItem();
    ASSERT_TRUE(root && !root->GetItems().empty());
    UIKit::SettingItemPtr page = root->GetItems()[0];
    auto atRoot = [&] { return t.settings->GetCurrentItem().get() == root.get(); };

    sequences.DoSettings();
    ASSERT_TRUE(atRoot());
    ASSERT_EQ(L"Settings", std::wstring(sequences.GetCurrentSequence()->GetName()));

    t.settings->PushSettingItem(page);
    ASSERT_FALSE(atRoot());
    sequences.DoSettings();
    EXPECT_TRUE(atRoot()) << "Settings did nothing below the root";

    // Home is the browser plug-in's: the common plug-in binds none, so
    // without the browser Home leaves the page shown.
    t.settings->PushSettingItem(page);
    ASSERT_FALSE(atRoot());
    sequences.DoHome();
    EXPECT_FALSE(atRoot()) << "the common plug-in took Home";
    EXPECT_EQ(L"Settings", std::wstring(sequences.GetCurrentSequence()->GetName()));
}

} // namespace
