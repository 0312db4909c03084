// The common UI plug-in's device area in the staged program, as a user
// sees it: without a modem the no-device text alone and the browser's
// home screen; a scripted modem plugged through the real discovery path (a
// private mount namespace with a fake sysfs tree and /dev) shows its name,
// its signal as bars filled by +CSQ, its operator with the network's
// generation (told once) and the roaming mark, and no battery while +CBC
// answers ERROR; unplugged, the area goes back to the no-device text.
// Checked on the screen's pixels.
#include "app/ModemProgramFixture.h"

namespace kxtest {
namespace {

// The sample pack's marks (graphics/comctrls), besides the signal bars:
// the roaming mark and the battery strip's frames.
const wxColour c_RoamingMarkColour(200, 60, 160);
const wxColour c_BatteryFrames[] = {{120, 0, 0},  {120, 60, 0}, {120, 120, 0},
                                    {60, 120, 0}, {0, 120, 0},  {0, 120, 200}};
// Where they sit on the dashboard (dashboard coordinates): the five bars
// of the signal, 6 pixels apart, the first bar's inside at (366, 316).
const wxRect c_SignalArea(364, 304, 30, 14);
const wxPoint c_FirstBar(366, 316);
const wxPoint c_RoamingMark(328, 311);
const wxRect c_BatteryArea(340, 305, 16, 12);
const wxRect c_NameText(4, 303, 190, 16);
// The browser's home screen, in the middle of its list (no thumbnail
// there).
const wxColour c_Home(26, 36, 52);

// The filled bars of the signal, counted from the left; -1 when no bar is
// drawn at all (neither filled nor outlined).
int FilledBars(const ScreenShot& shot, wxPoint firstBar)
{
    int filled = 0;
    bool drawn = false;
    for (int bar = 0; bar < 5; ++bar) {
        const wxColour inside = shot.At(firstBar.x + 6 * bar, firstBar.y);
        const wxColour edge = shot.At(firstBar.x + 6 * bar - 1, firstBar.y);
        if (SameColour(inside, c_BarFilled, 4))
            ++filled;
        drawn = drawn || SameColour(inside, c_BarFilled, 4) || SameColour(edge, c_BarOutline, 4);
    }
    return drawn ? filled : -1;
}

class CommonCtrlsDeviceGuiTest : public ModemProgramGuiTest
{
protected:
    // The modem's signal, access technology and registration (1 home, 5
    // roaming) on every network.
    static void Registered(ScriptedModem& modem, int rssi, int technology, int status)
    {
        modem.WithState([&](ModemState& st) {
            st.rssi = rssi;
            st.accessTechnology = technology;
            st.cregStatus = st.cgregStatus = st.ceregStatus = status;
        });
    }
    // The roaming mark does not show (a short look: it would be drawn at
    // once with the rest of the area).
    bool NoRoamingMark()
    {
        const wxPoint p = At(c_RoamingMark.x, c_RoamingMark.y);
        return !WaitForPixel(p.x, p.y, c_RoamingMarkColour, nullptr, 4, std::chrono::milliseconds(500));
    }
    // The signal comes to show `bars` filled bars (-1: none drawn).
    ::testing::AssertionResult Bars(int bars)
    {
        int seen = -2;
        if (WaitForScreen(Screen(c_SignalArea), [&](const ScreenShot& shot) {
                seen = FilledBars(shot, At(c_FirstBar.x, c_FirstBar.y));
                return seen == bars;
            }, std::chrono::milliseconds(20000)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "saw " << seen << " filled bars for " << bars;
    }
    // No frame of the battery strip shows where the battery sits.
    ::testing::AssertionResult NoBattery()
    {
        const ScreenShot shot = ScreenShot::Grab(Screen(c_BatteryArea));
        if (!shot.Ok())
            return ::testing::AssertionFailure() << "no screen";
        for (int y = shot.Area().y; y < shot.Area().GetBottom(); ++y)
            for (int x = shot.Area().x; x < shot.Area().GetRight(); ++x)
                for (const wxColour& frame : c_BatteryFrames)
                    if (SameColour(shot.At(x, y), frame, 4))
                        return ::testing::AssertionFailure() << "a battery frame at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CommonCtrlsDeviceGuiTest, WithoutAModem)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the no-device text";
    EXPECT_TRUE(Bars(-1)) << "no signal bars without a modem";
    EXPECT_TRUE(NoBattery());
    EXPECT_TRUE(HasText(c_BandBesideOperator, false));
    EXPECT_TRUE(NoRoamingMark());
    // Home is the browser's screen.
    EXPECT_TRUE(WaitForScreen(wxRect(At(300, 56), wxSize(10, 10)), [](const ScreenShot& shot) {
        return SameColour(shot.At(shot.Area().x + 5, shot.Area().y + 5), c_Home, 4);
    })) << program.Log();
    EXPECT_TRUE(HasText(c_PageTitle)) << "the settings page's title";
    EXPECT_EQ(0, program.Terminate());
}

// The modem is plugged once the dashboard shows, and pulled out later; the
// test runs again inside a namespace of its own, on this test's display.
TEST_F(CommonCtrlsDeviceGuiTest, PluggedThenUnplugged)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    Registered(modem, 31, 7, 5);
    box.SetDevNumber("ttyACM0", modem.Path());

    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_TRUE(Bars(-1));

    Sandbox::Plug("ttyACM0", modem.Path());
    EXPECT_TRUE(Bars(5)) << program.Log();
    EXPECT_TRUE(Shows(c_RoamingMark, c_RoamingMarkColour));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the modem's name";
    EXPECT_TRUE(ShowsInArea(c_OperatorLabel, c_Roaming, 24)) << "the operator with 4G, roaming";
    EXPECT_TRUE(HasText(c_BandBesideOperator, false)) << "4G once";

    box.HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
    modem.Vanish();
    EXPECT_TRUE(Bars(-1)) << program.Log();
    EXPECT_TRUE(HasText(c_BandBesideOperator, false));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the no-device text again";
    EXPECT_TRUE(NoRoamingMark());
    EXPECT_EQ(0, program.Terminate());
}

// The bars follow +CSQ as the modem is asked again (0, 10, 20 and 31 of
// 31); a modem that answers ERROR to +CBC shows no battery meanwhile; the
// network's generation ("3G") shows once, with the operator.
TEST_F(CommonCtrlsDeviceGuiTest, SignalBarsByCsqAndNoBatteryWithoutALevel)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    Registered(modem, 0, 2, 1);
    modem.On("AT+CBC", ModemReply().Error());
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    EXPECT_TRUE(Bars(1)) << "+CSQ: 0\n" << program.Log();
    EXPECT_TRUE(HasText(c_OperatorLabel, true)) << "the operator with 3G";
    EXPECT_TRUE(HasText(c_BandBesideOperator, false)) << "3G once";
    EXPECT_TRUE(NoBattery());
    const struct
    {
        int rssi;
        int bars;
    } levels[] = {{10, 3}, {20, 5}, {0, 1}, {31, 5}};
    for (const auto& level : levels) {
        modem.WithState([&](ModemState& st) { st.rssi = level.rssi; });
        EXPECT_TRUE(Bars(level.bars)) << "+CSQ: " << level.rssi;
    }
    EXPECT_TRUE(NoBattery());
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
