// The automatic-run and start-minimised rows: what each stores, and that
// the automatic-run row shows whether the autostart entry really exists.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/settings/AutomaticRunSettingItem.h"
#include "UI/plugins/comctrls/settings/StartMinimizedSettingItem.h"
#include "preferences/AppPreferences.h"
#include "toolkit/system/SystemStartUp.h"

#include <unistd.h>

namespace {

using kxtest::CommonSettingsFixture;

bool Preference(const char* key)
{
    // Starts at false, so the result is defined even when Get finds nothing to write into it.
    bool value = false;
    Preferences::AppPreferences::Open("App")->Get(key, value);
    return value;
}

bool EntryExists()
{
    // F_OK asks only whether the path exists, not what the entry holds or whether it may be read.
    // The path is converted because access takes a narrow string.
    return access(Toolkit::UTF8::ToUTF8(Toolkit::SystemStartUp::GetEntryPath()).c_str(), F_OK) == 0;
}

TEST(StartupSettingItemsGuiTest, StartMinimisedStoresEachClick)
{
    KX_REQUIRE_GUI();
    CommonSettingsFixture t;
    ASSERT_TRUE(t.loaded);
    UIKit::SettingItemPtr item = t.Item(L"CommonCtrls::StartMinimized");
    ASSERT_TRUE(item);
    auto* row = t.Fill<UIKit::CheckedListItemCtrl>(*item);
    ASSERT_TRUE(row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, row->GetState());
    EXPECT_TRUE(item->ManageItemSelection(*row));
    EXPECT_TRUE(Preference("ShowMinimized"));
    // Filling again makes the item set the mark anew, so this checks that the stored value is read
    // back and not only that the click wrote it.
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Checked, t.Fill<UIKit::CheckedListItemCtrl>(*item)->GetState());
    // The second click must undo the first: the preference goes from true to false. An item that
    // stored true on every click would pass up to here.
    EXPECT_TRUE(item->ManageItemSelection(*row));
    EXPECT_FALSE(Preference("ShowMinimized"));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, t.Fill<UIKit::CheckedListItemCtrl>(*item)->GetState());
}

TEST(StartupSettingItemsGuiTest, AutomaticRunFollowsTheAutostartEntry)
{
    KX_REQUIRE_GUI();
    CommonSettingsFixture t;
    ASSERT_TRUE(t.loaded);
    UIKit::SettingItemPtr item = t.Item(L"CommonCtrls::AutomaticRun");
    ASSERT_TRUE(item);
    // An entry left from elsewhere would make the check after the click worthless. The test also
    // stops here before it clicks or deletes, so such an entry stays untouched.
    ASSERT_FALSE(EntryExists());
    auto* row = t.Fill<UIKit::CheckedListItemCtrl>(*item);
    ASSERT_TRUE(row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, row->GetState());

    // One click has two effects, the autostart file and the preference; both are checked because
    // the end of the test sets them at odds.
    EXPECT_TRUE(item->ManageItemSelection(*row));
    EXPECT_TRUE(EntryExists());
    EXPECT_TRUE(Preference("LaunchAppWhenSystemStartUp"));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Checked, t.Fill<UIKit::CheckedListItemCtrl>(*item)->GetState());

    // The entry deleted outside the program: the row follows the file,
    // whatever the preference says.
    ASSERT_EQ(0, unlink(Toolkit::UTF8::ToUTF8(Toolkit::SystemStartUp::GetEntryPath()).c_str()));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, t.Fill<UIKit::CheckedListItemCtrl>(*item)->GetState());
    // The preference still says true while the row shows unchecked, so the mark came from the
    // file. It also shows that filling the row does not write the file's state back into the
    // preference.
    EXPECT_TRUE(Preference("LaunchAppWhenSystemStartUp"));
}

} // namespace
