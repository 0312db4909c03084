// The main controller's screen states and the limit warnings, called as
// the screens and the mobile panel call them: one warning per connection
// request and limit, none with the user's setting off, the other limit
// held while one shows, and a warning ended by Cancel as by OK.
#include "wifi3gconnect/ConnectFixture.h"

namespace kxtest {
namespace {

using State = Wifi3GConnect::MainController::Wifi3GState;
typedef std::vector<State> Stack;

class NavigationAndLimitsGuiTest : public ConnectGuiTest
{
protected:
    void SetUp() override
    {
        ConnectGuiTest::SetUp();
        if (!f)
            return;
        Start();
        Settings().SetWarningOnVolumeOverflow(true);
        Settings().SetWarningOnDurationOverflow(true);
        Main()->SetVisible(true);
        Main()->doMakeScreenAndDisplay(nullptr);
    }
    State Current()
    {
        Stack stack = Main()->GetStateStack();
        return stack.empty() ? Wifi3GConnect::MainController::NoScreen : stack.back();
    }
};

// The first showing pushes the main screen once; later ones show the
// current state again. Leaving the monitor removes two states; confirming
// or cancelling on a short or empty stack removes only what is there.
TEST_F(NavigationAndLimitsGuiTest, StateStackFollowsTheScreens)
{
    EXPECT_EQ(Stack{Wifi3GConnect::MainController::MainScreenState}, Main()->GetStateStack());
    Main()->doMakeScreenAndDisplay(nullptr);
    EXPECT_EQ(Stack{Wifi3GConnect::MainController::MainScreenState}, Main()->GetStateStack());

    Main()->OnNetworkListNeeded();
    Main()->SetScreenForState(Wifi3GConnect::MainController::MonitorState);
    Main()->doFlush();
    EXPECT_EQ(Stack{Wifi3GConnect::MainController::MainScreenState}, Main()->GetStateStack());
    EXPECT_EQ(L"Wifi3GConnect::MainScreen", std::wstring(Main()->GetReturnScreenName()));
    EXPECT_EQ(4, Main()->GetReturnAnimation());

    Main()->OnNetworkListNeeded();
    Main()->doRollback();
    EXPECT_EQ(2, Main()->GetReturnAnimation());

    Main()->doFlush();
    EXPECT_TRUE(Main()->GetStateStack().empty());
    Main()->doRollback();
    Main()->doFlush();
    EXPECT_TRUE(Main()->GetStateStack().empty());
    Main()->RestoreMainScreen();
    EXPECT_EQ(Stack{Wifi3GConnect::MainController::MainScreenState}, Main()->GetStateStack());
}

// Each limit warns once per connection request, with the limit and its
// unit; while one warning shows the other waits for a later call; a new
// request re-arms both.
TEST_F(NavigationAndLimitsGuiTest, EachLimitWarnsOncePerRequest)
{
    Main()->MaximumVolumeExceeded(500);
    EXPECT_EQ(Wifi3GConnect::MainController::VolumeWarningState, Current());
    EXPECT_EQ(Text("LB_SMS_ERROR_WARNING"), Main()->GetTitleText());
    EXPECT_EQ(Text("LB_STATISTICS_ON_WARNING_TEXT") + L" 500 " + Text("LB_VOLUME_MB"), Main()->GetMessageText());
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }));

    Main()->MaximumVolumeExceeded(500);
    Main()->MaximumDurationExceeded(60);
    EXPECT_EQ(2u, Main()->GetStateStack().size());

    Main()->doFlush();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
    Main()->MaximumDurationExceeded(60);
    EXPECT_EQ(Wifi3GConnect::MainController::DurationWarningState, Current());
    EXPECT_EQ(Text("LB_STATISTICS_ON_WARNING_TEXT") + L" 60 " + Text("LB_MINUTES"), Main()->GetMessageText());
    Main()->doFlush();

    Main()->MaximumVolumeExceeded(500);
    Main()->MaximumDurationExceeded(60);
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, Current());

    // No network to connect: the request ends on its error screen.
    Main()->Request3GConnection();
    ASSERT_TRUE(PumpUntil([&] { return Current() == Wifi3GConnect::MainController::ConnectionErrorState; },
                          std::chrono::milliseconds(20000)));
    Main()->doFlush();
    Main()->MaximumVolumeExceeded(500);
    EXPECT_EQ(Wifi3GConnect::MainController::VolumeWarningState, Current());
    Main()->doFlush();
}

// A failed mobile connection is reported from the pool's worker, but its
// title, message and error screen are the GUI thread's: the error screen
// reads those texts there. Nothing changes until the event loop runs.
TEST_F(NavigationAndLimitsGuiTest, AFailedConnectionReachesTheScreensOnlyThroughTheEventLoop)
{
    Main()->SetTitleText(L"before");
    Main()->Request3GConnection();
    Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    ASSERT_TRUE(pool);
    ASSERT_TRUE(WaitFor([&] { return pool->GetPendingCount() == 0 && Log().Contains(L"begin 3G connection"); },
                        std::chrono::milliseconds(20000)));
    EXPECT_EQ(L"before", std::wstring(Main()->GetTitleText()));
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, Current());

    ASSERT_TRUE(PumpUntil([&] { return Current() == Wifi3GConnect::MainController::ConnectionErrorState; },
                          std::chrono::milliseconds(20000)));
    EXPECT_EQ(Text("LB_ICONNECT_ERROR"), Main()->GetTitleText());
    Main()->doFlush();
}

// With the setting off the chance is used up silently until the next
// request.
TEST_F(NavigationAndLimitsGuiTest, NoWarningWithTheSettingOff)
{
    Settings().SetWarningOnVolumeOverflow(false);
    Main()->MaximumVolumeExceeded(500);
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, Current());
    Settings().SetWarningOnVolumeOverflow(true);
    Main()->MaximumVolumeExceeded(500);
    EXPECT_EQ(Wifi3GConnect::MainController::MainScreenState, Current());
}

// Cancel (Escape) ends a warning as OK does: the other limit may warn.
TEST_F(NavigationAndLimitsGuiTest, CancelledWarningLetsTheOtherWarn)
{
    Main()->MaximumDurationExceeded(60);
    EXPECT_EQ(Wifi3GConnect::MainController::DurationWarningState, Current());
    Main()->doRollback();
    EXPECT_FALSE(Main()->IsDurationWarningShown());
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
    Main()->MaximumVolumeExceeded(500);
    EXPECT_EQ(Wifi3GConnect::MainController::VolumeWarningState, Current());
    Main()->doRollback();
}

} // namespace
} // namespace kxtest
