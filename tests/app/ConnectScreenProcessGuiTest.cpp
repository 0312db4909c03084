// The connect plug-in in the staged program, as a user meets it: the
// toolbar's connect button drawn disabled without a modem or network; a
// scripted modem plugged through the real discovery path enables it, and
// a click brings the connect screen with the modem network's bars by
// +CSQ and the green Connect button, the toolbar button drawn pushed; a
// new +CSQ answer moves the bars, and the settings opened from the toolbar
// leave the connect button raised. Checked on the screen's pixels. And scripts/run --scripted-modem's
// launcher: Connect there dials the modem through the fake pppd bound over
// /usr/sbin/pppd, ppp0 comes up in its network namespace, and the
// connection is shown.
#include "app/ModemProgramFixture.h"

#include <algorithm>
#include <map>

namespace kxtest {
namespace {

// The signal strip's third and fifth frames (the sample pack's colours)
// and where the main screen's mobile panel draws the bars (at (364,58)).
const wxColour c_SignalFrame2(0, 80, 200);
const wxColour c_SignalFrame4(240, 240, 0);
const wxPoint c_MobileSignal(366, 60);

class ConnectScreenProcessGuiTest : public ModemProgramGuiTest
{
};

TEST_F(ConnectScreenProcessGuiTest, PluggedModemEnablesTheButtonAndItsScreenShowsTheModem)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.rssi = 31;
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });

    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_NE(wxPoint(-1, -1), FindInToolbar(c_ToolbarDisabled)) << "no modem, no network: disabled";

    box.SetDevNumber("ttyACM0", modem.Path());
    Sandbox::Plug("ttyACM0", modem.Path());
    const wxPoint button = FindInToolbar(c_ToolbarEnabled);
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();

    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(c_ConnectButton, c_ConnectGreen); })) << program.Log();
    EXPECT_TRUE(HasText(c_ScreenTitle)) << "the mobile panel's title";
    EXPECT_TRUE(Shows(c_MobileSignal, c_SignalFrame4)) << program.Log();
    EXPECT_TRUE(Shows(button, c_ToolbarPressed));

    // The model's levels 0;6;12;18;24;31: rssi 10 is quality 40, the
    // strip's third frame. The program reads it at its next +CSQ poll.
    modem.WithState([](ModemState& st) { st.rssi = 10; });
    EXPECT_TRUE(Shows(c_MobileSignal, c_SignalFrame2)) << program.Log();
    EXPECT_TRUE(Shows(button, c_ToolbarPressed)) << "still on the connect screen";

    ASSERT_TRUE(OpenSettings()) << program.Log();
    EXPECT_TRUE(Shows(button, c_ToolbarEnabled)) << "raised once another screen shows";
    EXPECT_EQ(0, program.Terminate());
}

TEST_F(ConnectScreenProcessGuiTest, TheScriptedModemLauncherConnects)
{
    GuiSession::Get().ShareDisplay();
    ProgramProcess program(m_Runtime.Path());
    program.RunThrough(KX_SANDBOX_RUN);
    ASSERT_TRUE(StartShown(program)) << program.Output();
    if (!program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000))) {
        if (program.Output().find("no private mount namespace here") != std::string::npos)
            GTEST_SKIP() << program.Output();
        FAIL() << program.Output() << "\nlog:\n" << program.Log();
    }
    if (program.Output().find("Connect will not connect") != std::string::npos ||
        program.Output().find("ppp0 will not come up") != std::string::npos)
        GTEST_SKIP() << "no pppd to stand in for, or no network namespace: " << program.Output();
    const wxPoint button = FindInToolbar(c_ToolbarEnabled);
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(c_ConnectButton, c_ConnectGreen); })) << program.Log();

    // One click: a second one would land on Disconnect. The pointer stays
    // on the button, whose look under it is read.
    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    ASSERT_TRUE(Leaves(c_ConnectButton, c_ConnectGreen)) << program.Log();
    // Status connected: pppd ran the real chat against the modem and ppp0
    // got its address.
    const wxPoint mark = FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000));
    ASSERT_NE(wxPoint(-1, -1), mark) << program.Output() << "\nlog:\n" << program.Log();
    EXPECT_TRUE(Shows(c_ConnectButton, c_DisconnectOver)) << "Disconnect under the pointer";
    EXPECT_TRUE(RunsBelow(program.Process().Pid(), "/usr/sbin/pppd"));
    EXPECT_EQ(1u, Count(program.Log(), "WIFI3G begin 3G connection")) << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), "WIFI3G end 3G connection")) << "nobody asked to disconnect:\n"
                                                                     << program.Log();

    // Disconnect: Connect back at once, pppd ended through the connection
    // module, the connected mark gone.
    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    EXPECT_TRUE(Shows(c_ConnectButton, c_ConnectOver)) << program.Log();
    EXPECT_TRUE(program.WaitForLog("WIFI3G end 3G connection")) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return !RunsBelow(program.Process().Pid(), "/usr/sbin/pppd"); },
                        std::chrono::milliseconds(20000)))
        << "pppd outlived the disconnection:\n" << program.Log();
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark)) << "the connected mark stayed";
    EXPECT_EQ(1u, Count(program.Log(), "WIFI3G end 3G connection")) << program.Log();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

} // namespace
} // namespace kxtest
