// The SMS toolbar button on a real device over the scripted modem: bound
// to the selected modem's conversation controller once the device and the
// controller exist, blinking while the modem holds unread messages, still
// once they are read.
#include "SmsMessages.h"
#include "SmsUiRoad.h"

#include "UI/plugins/uisms/Thumb.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "uitoolkit/DescriptorFixture.h"

#include <wx/frame.h>

namespace {

using uismstest::SmsUiRoad;

// Both stored messages come from this one number, so marking a single conversation read is
// expected to bring the unread count from 2 to 0.
const std::wstring c_ThumbFriend = L"+33612345678";

TEST(SmsThumbGuiTest, TheToolbarButtonBlinksWhileTheSelectedModemHasUnreadMessages)
{
    KX_REQUIRE_GUI();
    SmsUiRoad road;
    // The messages are in the store before the modem is plugged in, with the default stat 0
    // (unread), so the later Synchronize() has two unread messages to find.
    road.Store("SM", 1, smstest::DeliverPdu(c_ThumbFriend, L"hello"));
    road.Store("SM", 2, smstest::DeliverPdu(c_ThumbFriend, L"again"));
    // The scope has to exist before Start() is called on the instance. Declared after road, it is
    // also destroyed before it.
    kxtest::SingletonScope<UIKit::DCControler> devices(new UIKit::DCControler);
    Toolkit::Instance<UIKit::DCControler>()->Start();

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "sms toolbar", wxPoint(30, 30), wxSize(200, 60));
    frame->Show();
    kxtest::Xml xml(R"(<Control class="UISMS::ToolBarButton" name="ToolBarButton" bounds="0,0,36,20"/>)");
    ASSERT_TRUE(xml.Loaded());
    UIKit::BaseCtrlDescriptorPtr descriptor(new UIKit::ButtonCtrlDescriptor(xml.Root()));
    UISMS::ThumbTiny* button = new UISMS::ThumbTiny(frame, 8100, wxRect(0, 0, 36, 20), UISMS::ThumbTiny::ThumbToolbar);
    ASSERT_TRUE(button->LoadDescriptor(descriptor));
    // The condition is never true, so this runs the event loop for the full 100 ms. A button that
    // enabled itself on an event would have done so by the check below.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(button->IsEnabled()) << "no modem, no controller";

    ASSERT_TRUE(road.Plug());
    // Plug() already waited for the controller, but the button still needs events pumped before it
    // has picked it up, hence a second wait.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->GetBoundController() && button->IsEnabled(); },
                                  std::chrono::milliseconds(20000)))
        << "bound once the controller is made";
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    // Compares the pointers, so the button must hold the very controller the main state controller
    // keeps for this device.
    ASSERT_EQ(controller.get(), button->GetBoundController().DynamicCast<UISMS::SMSThreadAdapterController>().get());

    ASSERT_TRUE(controller->Synchronize());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsBlinking(); }, std::chrono::milliseconds(20000)));
    EXPECT_EQ(2u, button->GetUnreadCount());
    // The selected look comes and goes every 500 ms.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsSelected(); }, std::chrono::milliseconds(3000)));
    // Seeing the look both on and off proves that it toggles. 3000 ms leaves room for several 500
    // ms steps.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsSelected(); }, std::chrono::milliseconds(3000)));

    UISMS::SMSThreadPtr thread;
    for (const UISMS::SMSThreadPtr& t : controller->GetThreads())
        if (t)
            thread = t;
    ASSERT_TRUE(thread);
    controller->DoMakeThreadRead(thread);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsBlinking(); }, std::chrono::milliseconds(20000)));
    EXPECT_EQ(0u, button->GetUnreadCount());
    // Blinking may end while the selected look is on, so the look must be switched off as well.
    EXPECT_FALSE(button->IsSelected());

    frame->Destroy();
    // Destroy() on a wxFrame defers the deletion to the event loop. Pumping here lets the frame
    // and its button go before the device controller is stopped.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    Toolkit::Instance<UIKit::DCControler>()->Stop();
}

class CountingThumb : public UISMS::ThumbTiny
{
public:
    CountingThumb(wxWindow* parent) : ThumbTiny(parent, 8100, wxRect(0, 0, 36, 20), ThumbToolbar) {}
    void DrawCustom(wxDC& dc) override
    {
        // Counts after the base class has drawn, so a higher number means a completed draw.
        ThumbTiny::DrawCustom(dc);
        ++drawn;
    }
    int drawn = 0;
};

// A tick toggles the selected look and draws the button at once: no paint
// for it or for the window under it (the toolkit's paint cycle costs a
// round trip to the X server each time).
TEST(SmsThumbGuiTest, ABlinkTickDrawsTheButtonOnceWithoutAPaint)
{
    KX_REQUIRE_GUI();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "sms toolbar", wxPoint(30, 30), wxSize(200, 60));
    CountingThumb* button = new CountingThumb(frame);
    frame->Show();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->drawn > 0; }));
    // Lets the remaining start-up paints run out before the handlers are bound, so that they are
    // not counted as caused by a tick.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    int paints = 0;
    for (wxWindow* window : std::initializer_list<wxWindow*>{frame, button})
        window->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
            ++paints;
            // Without Skip() the handler would consume the event and the window's own painting
            // would not run.
            event.Skip();
        });
    // The timer is never started. It only serves to construct the event, and OnTimer() is called
    // directly, so the test does not depend on the clock.
    wxTimer ticks;
    for (int tick = 1; tick <= 4; ++tick) {
        const int before = button->drawn;
        wxTimerEvent event(ticks);
        button->OnTimer(event);
        EXPECT_EQ(tick % 2 == 1, button->IsSelected()) << "tick " << tick;
        // Read straight after OnTimer() with no events pumped in between, so a draw that was
        // merely queued would fail here.
        EXPECT_EQ(before + 1, button->drawn) << "tick " << tick << ": drawn once, at once";
    }
    // Gives any paint the ticks queued the time to arrive before the count is checked.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(0, paints);
    frame->Destroy();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

} // namespace
