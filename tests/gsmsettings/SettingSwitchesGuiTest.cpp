// The GSM settings' switches and title entry over the real user settings:
// each roaming switch shows the stored flag and a selection stores the
// opposite, read back at the next population; the automatic-connection
// switch is not listed without the plug-in it waits for, whatever the
// preference says; the title entry is not listed without a modem.
#include "comctrls/ComCtrlsGuiFixture.h"

#include "UI/plugins/gsmsettings/SettingItems.h"
#include "UI/plugins/gsmsettings/SwitchSettingItems.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "connection/UserSettings.h"
#include "preferences/AppPreferences.h"
#include "support/SingletonScope.h"

#include <functional>

namespace {

class SettingSwitchesGuiTest : public kxtest::ComCtrlsGuiTest
{
protected:
    void SetUp() override
    {
        kxtest::ComCtrlsGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        settings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
    }
    void TearDown() override
    {
        kxtest::ComCtrlsGuiTest::TearDown();
        settings.reset();
    }
    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> settings;
};

TEST_F(SettingSwitchesGuiTest, RoamingSwitchesToggleTheStore)
{
    Connection::UserSettings& store = **settings;
    UIKit::ListItemCtrl* row = new UIKit::ListItemCtrl(frame, wxID_ANY, wxRect(0, 0, 200, 20));
    struct Case
    {
        const char* name;
        std::function<UIGsmSettings::SwitchSettingItem*()> make;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"roaming", [] { return new UIGsmSettings::EnableRoamingSettingItem; },
         [&] { return store.IsConnectionInRoamingEnabled(); }},
        {"warn when roaming", [] { return new UIGsmSettings::WarnWhenRoamingSettingItem; },
         [&] { return store.IsWarnWhenRoamingEnabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIKit::SettingItemPtr held(c.make());
        auto* item = dynamic_cast<UIGsmSettings::SwitchSettingItem*>(held.get());
        ASSERT_TRUE(item->Initialize());
        EXPECT_FALSE(item->IsEnabled());
        EXPECT_TRUE(item->IsVisible());
        for (bool on : {true, false}) {
            EXPECT_TRUE(item->ManageItemSelection(*row)) << "no page opens";
            EXPECT_EQ(on, c.stored());
            item->Initialize();
            EXPECT_EQ(on, item->IsEnabled());
        }
    }
    EXPECT_FALSE(store.IsAutoConnectEnabled()) << "the roaming switches left the automatic connection alone";
    row->Destroy();
}

TEST_F(SettingSwitchesGuiTest, GatedEntriesStayHidden)
{
    // The preference allows it, but no plug-in bears the name it waits for.
    Preferences::AppPreferencesPtr hive =
        Preferences::AppPreferences::Open(Connection::UserSettings::c_strConfigurationHive);
    ASSERT_TRUE(hive);
    ASSERT_TRUE(hive->Set(UIGsmSettings::AutoConnectionSettingItem::c_szAllowedKey, true));
    UIGsmSettings::AutoConnectionSettingItem automatic;
    EXPECT_FALSE(automatic.IsVisible());
    // No modem selected: neither the title entry nor a connected modem.
    UIGsmSettings::MainSettingItem main;
    EXPECT_FALSE(main.IsVisible());
    EXPECT_FALSE(UIGsmSettings::SelectedModemConnected());
}

} // namespace
