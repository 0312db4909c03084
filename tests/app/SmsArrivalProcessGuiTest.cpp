// A new message reaching the user of the staged program: a scripted modem
// plugged through the real discovery (a fake sysfs tree and /dev in a
// private mount namespace, as root) announces a stored message (+CMTI)
// while the settings page is home and a window of the test covers the
// dashboard. Checked on what the program does: the modem's received
// commands, the dashboard's urgency hint and stacking on the X server, the
// pop-up's pixels; the user's hands are xdotool's.
#include "app/ModemProgramFixture.h"

#include "SmsTestSupport.h"

#include "UI/toolkit/popups/NotifPopupManager.h"

#include <wx/display.h>
#include <wx/frame.h>

#include <string>

namespace kxtest {
namespace {

const char* const c_szCoverName = "KX cover";
// The sample pack's pop-up frame (250 by 80), and in it the arrival panel
// at (8,44): the sender at (0,0), the text at (0,12), OK at (94,12), 36 by
// 18.
const wxSize c_PopupSize(250, 80);
const wxRect c_PopupIdentity(8, 44, 130, 12);
const wxPoint c_PopupOk(8 + 94 + 18, 44 + 12 + 9);

// The name of the window holding the X input focus.
std::string FocusName()
{
    std::string focus;
    RunCommand({"xdotool", "getwindowfocus", "getwindowname"}, &focus);
    while (!focus.empty() && focus.back() == '\n')
        focus.pop_back();
    return focus;
}

// What the X server holds when no hint came: the stacking and the focus.
std::string WindowsText()
{
    std::string text = "stacked:";
    for (const std::string& name : StackedWindowNames())
        text += " '" + name + "'";
    return text + "; focus: " + FocusName();
}

class SmsArrivalProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // Where the first pop-up rests: the bottom right of display 0, inside
    // the manager's margins.
    static wxPoint PopupCorner()
    {
        const wxRect display = wxDisplay(0u).GetGeometry();
        return wxPoint(display.GetWidth() - c_PopupSize.x - UIKit::NotifPopupManager::c_nRightMargin,
                       display.GetHeight() - c_PopupSize.y - UIKit::NotifPopupManager::c_nBottomMargin);
    }
    static wxPoint InPopup(const wxPoint& at) { return PopupCorner() + at; }
    // The pop-up's OK button drawn (or, `shown` false, not drawn) within
    // `bound`.
    static bool PopupShown(bool shown, std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        const wxPoint ok = InPopup(c_PopupOk - wxPoint(14, 5));
        return WaitForScreen(
            wxRect(ok, wxSize(1, 1)),
            [&](const ScreenShot& shot) { return SameColour(shot.At(ok.x, ok.y), c_ButtonEnabled, 8) == shown; },
            bound);
    }
    // Some light text drawn in the pop-up's area `area`.
    static bool PopupText(const wxRect& area)
    {
        const wxRect onScreen(InPopup(area.GetPosition()), area.GetSize());
        return WaitForScreen(
            onScreen,
            [&](const ScreenShot& shot) {
                for (int y = onScreen.y; y < onScreen.GetBottom(); ++y)
                    for (int x = onScreen.x; x < onScreen.GetRight(); ++x) {
                        const wxColour c = shot.At(x, y);
                        if (c.Red() > 180 && c.Green() > 180 && c.Blue() > 180)
                            return true;
                    }
                return false;
            },
            std::chrono::milliseconds(20000));
    }
    // The test's window over the dashboard with the pointer and the focus
    // on it, so that the dashboard is not the active window (an active one
    // asks for no attention).
    ::testing::AssertionResult Cover(wxFrame* cover)
    {
        const wxPoint middle = At(m_Area.width / 2, m_Area.height / 2);
        if (!xdo::MouseMove(middle.x, middle.y))
            return ::testing::AssertionFailure() << "xdotool failed";
        cover->Raise();
        if (!PumpUntil([] {
                return StackLevel(c_szCoverName) > StackLevel(c_szDashboardName) && FocusName() == c_szCoverName;
            }))
            return ::testing::AssertionFailure() << "the cover stays below the dashboard: " << WindowsText();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SmsArrivalProcessGuiTest, AnArrivalAsksAttentionAndItsPopupOpensTheMessages)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    // Arrivals are announced once the SMS plug-in switched them on.
    ASSERT_TRUE(WaitFor([&] { return Read(modem, &ModemState::cnmi)[1] >= 1; }, std::chrono::milliseconds(30000)))
        << modem.ReceivedText() << "\n" << program.Log();
    // The modem registered: the connect screens have taken note of its
    // network (a screen change raises the dashboard).
    ASSERT_TRUE(program.WaitForLog("network[")) << program.Log();
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, c_szCoverName, m_Area.GetPosition(), m_Area.GetSize());
    cover->Show();
    ASSERT_TRUE(Cover(cover));
    EXPECT_FALSE(IsUrgent(c_szDashboardName));

    const std::wstring text(120, L'x');
    const int first = modem.DeliverSms(smstest::DeliverPdu(L"+33612345678", text));
    ASSERT_TRUE(Received(modem, "AT+CMGR=" + std::to_string(first))) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(PumpUntil([] { return IsUrgent(c_szDashboardName); }, std::chrono::milliseconds(20000)))
        << "no urgency hint; " << WindowsText();
    ASSERT_TRUE(PopupShown(true)) << program.Log();
    EXPECT_TRUE(PopupText(c_PopupIdentity)) << "the sender";

    // OK opens the messages: the dashboard comes above the cover and the
    // pop-up goes.
    const wxPoint ok = InPopup(c_PopupOk);
    ASSERT_TRUE(xdo::MouseMove(ok.x, ok.y) && xdo::Click());
    EXPECT_TRUE(PumpUntil([] { return StackLevel(c_szDashboardName) > StackLevel(c_szCoverName); },
                          std::chrono::milliseconds(20000)))
        << "the dashboard was not raised";
    EXPECT_TRUE(PopupShown(false)) << "the pop-up stays";
    // The messages are open once their conversation is.
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSThreadEditScreen")) << program.Log();

    // With the messages current, a second arrival only asks attention. The
    // dashboard under the pointer is active and drops its hint first.
    const wxPoint middle = At(m_Area.width / 2, m_Area.height / 2);
    ASSERT_TRUE(xdo::MouseMove(middle.x, middle.y));
    ASSERT_TRUE(PumpUntil([] { return !IsUrgent(c_szDashboardName); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(Cover(cover));
    const int second = modem.DeliverSms(smstest::DeliverPdu(L"+33612345678", L"and again"));
    ASSERT_TRUE(Received(modem, "AT+CMGR=" + std::to_string(second))) << modem.ReceivedText();
    EXPECT_TRUE(PumpUntil([] { return IsUrgent(c_szDashboardName); }, std::chrono::milliseconds(20000)))
        << "no urgency hint for the second; " << WindowsText() << "\n" << program.Log();
    EXPECT_FALSE(PopupShown(true, std::chrono::milliseconds(2000))) << "a pop-up over the messages";

    cover->Destroy();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
