// The common UI plug-in's device area in the staged program, as a user
// sees it: without a modem the no-device text, the signal strip's first
// frame and the settings page as home; a scripted modem plugged through
// the real discovery path (a private mount namespace with a fake sysfs
// tree and /dev) shows its name, its signal frame by +CSQ, its network
// type and category and the roaming mark; unplugged, the area goes back
// to no device. Checked on the screen's pixels.
#include "app/ModemProgramFixture.h"

namespace kxtest {
namespace {

// The sample pack's strips and marks (graphics/comctrls), one colour a
// frame.
const wxColour c_SignalFrame0(200, 0, 0);
const wxColour c_SignalFrame4(0, 200, 0);
const wxColour c_Roaming(200, 60, 160);
// Where they sit on the dashboard (dashboard coordinates).
const wxPoint c_Signal(388, 287);
const wxPoint c_RoamingMark(328, 287);
const wxRect c_NameText(4, 279, 170, 16);
const wxRect c_TypeLabel(230, 280, 46, 14);
const wxRect c_CategoryLabel(280, 280, 36, 14);
// The settings page's own colour, in the middle of its list.
const wxColour c_SettingsPage(30, 30, 40);
const wxColour c_SettingsRows(40, 40, 50);

class CommonCtrlsDeviceGuiTest : public ModemProgramGuiTest
{
protected:
    // The roaming mark does not show (a short look: it would be drawn at
    // once with the rest of the area).
    bool NoRoamingMark()
    {
        const wxPoint p = At(c_RoamingMark.x, c_RoamingMark.y);
        return !WaitForPixel(p.x, p.y, c_Roaming, nullptr, 4, std::chrono::milliseconds(500));
    }
};

TEST_F(CommonCtrlsDeviceGuiTest, WithoutAModem)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
    EXPECT_TRUE(Shows(c_Signal, c_SignalFrame0));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the no-device text";
    EXPECT_TRUE(HasText(c_TypeLabel, false));
    EXPECT_TRUE(HasText(c_CategoryLabel, false));
    EXPECT_TRUE(NoRoamingMark());
    // Home is the settings page: its rows fill the body.
    EXPECT_TRUE(WaitForScreen(wxRect(At(100, 140), wxSize(10, 10)), [](const ScreenShot& shot) {
        const wxColour c = shot.At(shot.Area().x + 5, shot.Area().y + 5);
        return SameColour(c, c_SettingsPage, 4) || SameColour(c, c_SettingsRows, 4);
    })) << program.Log();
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
    modem.WithState([](ModemState& st) {
        st.rssi = 31;
        st.accessTechnology = 7;
        st.cregStatus = 5;
        st.cgregStatus = 5;
        st.ceregStatus = 5;
    });
    box.SetDevNumber("ttyACM0", modem.Path());

    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_TRUE(Shows(c_Signal, c_SignalFrame0));

    Sandbox::Plug("ttyACM0", modem.Path());
    EXPECT_TRUE(Shows(c_Signal, c_SignalFrame4)) << program.Log();
    EXPECT_TRUE(Shows(c_RoamingMark, c_Roaming));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the modem's name";
    EXPECT_TRUE(HasText(c_TypeLabel, true)) << "LTE";
    EXPECT_TRUE(HasText(c_CategoryLabel, true)) << "4G";

    box.HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
    modem.Vanish();
    EXPECT_TRUE(Shows(c_Signal, c_SignalFrame0)) << program.Log();
    EXPECT_TRUE(HasText(c_TypeLabel, false));
    EXPECT_TRUE(HasText(c_CategoryLabel, false));
    EXPECT_TRUE(HasText(c_NameText, true)) << "the no-device text again";
    EXPECT_TRUE(NoRoamingMark());
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
