// The PIN rows of the settings without a modem: what shows, the request
// row's reading and switching that end at once, its lock free while it
// calls out (the GUI thread fills panels holding locks those calls take),
// and reports that come after the row is gone.
#include "CodeScreensFixture.h"

#include "UI/plugins/comctrls/security/PINCodeChangeSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeRequestOperations.h"
#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "support/Wait.h"

#include <functional>
#include <thread>

namespace {

using kxtest::CodeScreensTest;
using UICommonCtrls::PINCodeRequestSettingItem;

class PINSettingItemsGuiTest : public CodeScreensTest
{
};

TEST_F(PINSettingItemsGuiTest, WithoutAModemTheGroupAndChangeRowsHide)
{
    UIKit::SettingItemPtr group(new UICommonCtrls::PINCodeSettingItem);
    UIKit::SettingItemPtr change(new UICommonCtrls::PINCodeChangeSettingItem);
    change->SetParentItem(group);
    EXPECT_EQ(Str("LB_SETTINGS_PINCODE"), group->GetLabel());
    EXPECT_EQ(Str("LB_PIN_CHANGE_TITLE"), change->GetLabel());
    EXPECT_FALSE(group->IsVisible());
    EXPECT_FALSE(change->IsVisible());
    change->SetParentItem(UIKit::SettingItemPtr());
}

TEST_F(PINSettingItemsGuiTest, RequestRowWithoutAModemReadsUncheckedAndSwitchesToTheErrorScreen)
{
    Toolkit::smart_ptr<PINCodeRequestSettingItem, Toolkit::smart_ptr_policy> row(new PINCodeRequestSettingItem);
    EXPECT_EQ(Str("LB_PIN_REQUEST"), row->GetLabel());
    EXPECT_EQ(Str("LB_PIN_REQUEST_ERROR"), row->GetMessageText());
    EXPECT_EQ(Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"), row->GetTitleText()) << "its error screen's title";
    EXPECT_FALSE(row->Initialize());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return row->IsStateRead(); }));
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_FALSE(row->IsBusy());
    EXPECT_TRUE(row->Initialize()) << "read once per device and SIM";

    UIKit::CheckedListItemCtrl* check =
        Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UIKit::CheckedListItemCtrl>(
            L"UIKit::CheckedListItemCtrl_", Screen(), -1);
    ASSERT_TRUE(check);
    EXPECT_TRUE(row->ManageItemSelection(*check));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !row->IsBusy(); }));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return dashboard->Asked(L"UICommonCtrls::ErrorScreen") == 1; }))
        << "the switch failed: no modem";
    EXPECT_FALSE(row->IsEnabled());
    check->Destroy();
}

// The report of an operation calls the dashboard (here), the settings
// controller or the sequence manager; the GUI thread may meanwhile fill
// the panel holding the row under the navigation lock those calls take.
// So no report holds the row's lock while it calls out.
TEST_F(PINSettingItemsGuiTest, ReportsCallOutWithoutTheRowsLock)
{
    Toolkit::smart_ptr<PINCodeRequestSettingItem, Toolkit::smart_ptr_policy> row(new PINCodeRequestSettingItem);
    bool free = false;
    dashboard->probe = [&](const TString<wchar_t>&) {
        free = kxtest::FinishesWithin(std::chrono::milliseconds(3000), [&] { row->Initialize(); });
    };
    std::thread worker([&] { row->SetOperationEnded(0, true, false, false); });
    worker.join();
    dashboard->probe = nullptr;
    EXPECT_TRUE(free) << "the row's lock was held while the dashboard was called";
    kxtest::PumpUntil([&] { return !row->IsBusy(); });
}

// A report under way finishes before the row may go; one that comes
// later reaches nobody.
TEST(PINCodeRequestBridgeTest, ClearingWaitsForAReportAndStopsTheLaterOnes)
{
    // Never touched: the reports below only test the link.
    alignas(PINCodeRequestSettingItem) static unsigned char place[sizeof(PINCodeRequestSettingItem)];
    UICommonCtrls::PINCodeRequestBridge bridge(reinterpret_cast<PINCodeRequestSettingItem*>(place));
    std::atomic<bool> inside{false}, release{false}, cleared{false};
    std::thread reporter([&] {
        bridge.Report([&](PINCodeRequestSettingItem&) {
            inside = true;
            while (!release)
                std::this_thread::yield();
        });
    });
    if (!kxtest::WaitFor([&] { return inside.load(); })) {
        release = true;
        reporter.join();
        FAIL() << "the report was not run";
    }
    std::thread clearer([&] {
        bridge.Clear();
        cleared = true;
    });
    // A clear that did not wait would be done well within this.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(cleared) << "cleared under a running report";
    release = true;
    reporter.join();
    clearer.join();
    EXPECT_TRUE(cleared);
    bool called = false;
    EXPECT_FALSE(bridge.Report([&](PINCodeRequestSettingItem&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(bridge.IsDone());
}

} // namespace
