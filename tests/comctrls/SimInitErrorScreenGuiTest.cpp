// The SIM initialisation error screen: its message by the failed step,
// and its closing when its own device (and only it) asks again for a code
// or is lost as a ghost, while it shows and never after.
#include "CodeScreensFixture.h"

#include "UI/toolkit/device/DCControlerEvents.h"

namespace {

using kxtest::CodeScreensTest;

const unsigned long long c_uSimA = 353270040000001ULL;
// Differs from the first id in the last digit only; it plays the other modem whose events must
// leave the screen alone.
const unsigned long long c_uSimB = 353270040000002ULL;
const wchar_t* const c_szSimErrorScreen = L"UICommonCtrls::SimInitError";

class SimInitErrorScreenGuiTest : public CodeScreensTest
{
protected:
    // Raises the initialisation error as a sequence event, so the screen opens through its state
    // and not by direct construction.
    void Error(unsigned long long device, Devices::InitializationStep step)
    {
        Fire(8013, new UIKit::DeviceInitializationErrorParameter(device, L"KX-100 modem", step));
    }
    // Sends the event through the device controller, where the screen listens, and lets the GUI
    // settle, so callers can check the navigation on the next line.
    void DeviceEvent(wxEventType type, unsigned long long device)
    {
        UIKit::DeviceEvent event(type, device);
        controller->DispatchEvent(event);
        kxtest::Settle();
    }
};

TEST_F(SimInitErrorScreenGuiTest, MessageFollowsTheFailedStep)
{
    Error(c_uSimA, Devices::StepSimBlocked);
    ASSERT_EQ(c_szSimErrorScreen, dashboard->Current());
    EXPECT_EQ(L"PINCode/UICommonCtrls::SimInitErrorState", f->Current());
    EXPECT_EQ(L"KX-100 modem", Label(L"DeviceName"));
    EXPECT_EQ(Str("LB_SIMINITBLOCKEDERROR_MESSAGE"), Label(L"StaticTextCtrl"));
    EXPECT_FALSE(dashboard->IsModal()) << "an error is no question";
    // Leaving through OK brings back the home state, so the second error opens a new screen with
    // its own message.
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ(L"Main/Test::Home", f->Current());

    Error(c_uSimA, Devices::StepPinCodeFailed);
    ASSERT_EQ(c_szSimErrorScreen, dashboard->Current());
    EXPECT_EQ(Str("LB_SIMINITERROR_MESSAGE"), Label(L"StaticTextCtrl"));
}

TEST_F(SimInitErrorScreenGuiTest, OnlyItsOwnDeviceClosesIt)
{
    Error(c_uSimA, Devices::StepPinCodeFailed);
    ASSERT_EQ(c_szSimErrorScreen, dashboard->Current());
    // The other device comes first, while the screen still shows. After the matching event the
    // screen is gone, and a wrongly accepted id would go unnoticed.
    DeviceEvent(UIKit::DCControler::EVT_DEVICE_PIN_REQUESTED, c_uSimB);
    EXPECT_EQ(c_szSimErrorScreen, dashboard->Current()) << "another modem's request";
    DeviceEvent(UIKit::DCControler::EVT_DEVICE_PIN_REQUESTED, c_uSimA);
    EXPECT_EQ(L"Main/Test::Home", f->Current());
    EXPECT_EQ(kxtest::HomeState::c_szHomeScreen, dashboard->Current());

    // The request above closed the screen, so it is opened afresh to try the second way out, the
    // loss of the device as a ghost.
    Error(c_uSimA, Devices::StepPinCodeFailed);
    ASSERT_EQ(c_szSimErrorScreen, dashboard->Current());
    DeviceEvent(UIKit::DCControler::EVT_DEVICE_GHOST_LOST, c_uSimA);
    EXPECT_EQ(L"Main/Test::Home", f->Current());

    // Left: no longer listening.
    const int before = home->activations;
    DeviceEvent(UIKit::DCControler::EVT_DEVICE_PUK_REQUESTED, c_uSimA);
    // The state name would read Main/Test::Home even if a leftover handler had left once more. The
    // count of activations shows the difference, since a second return would activate home again.
    EXPECT_EQ(before, home->activations);
}

} // namespace
