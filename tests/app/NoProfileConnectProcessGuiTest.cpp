// Connect with a SIM whose operator the sample operator database has no
// profile for (001-01), in the staged program beside the scripted modem:
// the GSM settings' no-profile screen comes in place of an error that says
// to try again later; its Cancel goes back to the connect screen with the
// toolbar usable, Connect again offers it once more (nothing stacked), and
// its OK leads to the add road, whose profile then connects. Checked on
// the screen's pixels, the program's log and what the modem received.
#include "app/DialupProgramFixture.h"

namespace kxtest {
// Named: the unity build joins this file's unnamed namespace with its
// neighbours'.
namespace noprofileconnect {

// The sample pack's enabled buttons (data/packs/make-sample-graphics.py).
const wxColour c_ButtonEnabled(60, 120, 60);
// A SIM of 001-01, whose operator has no profile.
const char* const c_szNoProfilesImsi = "001011234567890";

const char* const c_szNoProfileShown = "Screen shown: UIGsmSettings::NoProfileScreen";
const char* const c_szConnectScreenShown = "Screen shown: Wifi3GConnect::MainScreen";
const char* const c_szCountriesShown = "Screen shown: UIGsmSettings::CountryListScreen";
const char* const c_szOperatorsShown = "Screen shown: UIGsmSettings::OperatorListScreen";
const char* const c_szProfilesShown = "Screen shown: UIGsmSettings::ProfileListScreen";
const char* const c_szRepeatNotTaken = "Click not taken: a repeat";

// The no-profile screen's OK and Cancel (gsmsettings.xml), and Cancel's
// top left corner, where no label is drawn.
const wxPoint c_NoProfileOk(255, c_nScreenTop + 214 + 12);
const wxPoint c_NoProfileCancel(351, c_nScreenTop + 214 + 12);
const wxPoint c_NoProfileCancelCorner(309, c_nScreenTop + 214 + 3);
// The add road's list screens: rows from (4,74), 20 px each.
wxPoint ListRow(int n)
{
    return wxPoint(100, 74 + 20 * n + 10);
}

class NoProfileConnectProcessGuiTest : public DialupProgramGuiTest
{
protected:
    bool ShownAgain(ProgramProcess& program, const char* line, size_t before)
    {
        return WaitFor([&] { return Count(program.Log(), line) > before; }, std::chrono::milliseconds(30000));
    }
    // A row of the add road's lists (the sample rows' green, right of
    // their labels).
    bool EntryShown(int n)
    {
        const wxPoint p = At(350, ListRow(n).y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) { return SameColour(shot.At(p.x, p.y), c_ButtonEnabled, 4); },
            std::chrono::milliseconds(20000));
    }
    // Connect clicked until taken (a click within the button's repeat
    // interval of the last one there is logged and not taken), then the
    // no-profile screen slid in once more.
    ::testing::AssertionResult ConnectOffersAProfile(ProgramProcess& program)
    {
        const size_t offers = Count(program.Log(), c_szNoProfileShown);
        for (int tries = 0; tries < 20; ++tries) {
            const size_t repeats = Count(program.Log(), c_szRepeatNotTaken);
            if (!ClickAt(c_ConnectButton))
                return ::testing::AssertionFailure() << "xdotool failed";
            if (!WaitFor(
                    [&] {
                        return Count(program.Log(), c_szNoProfileShown) > offers ||
                               Count(program.Log(), c_szRepeatNotTaken) > repeats;
                    },
                    std::chrono::milliseconds(60000)))
                return ::testing::AssertionFailure() << "no offer after Connect:\n" << program.Log();
            if (Count(program.Log(), c_szNoProfileShown) > offers)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "Connect never taken:\n" << program.Log();
    }
};

TEST_F(NoProfileConnectProcessGuiTest, ConnectWithoutAProfileOffersToAddOneThatThenConnects)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("nop1");
    world.Modem().WithState([](ModemState& s) {
        s.imsi = c_szNoProfilesImsi;
        s.operatorName = "KX Test Network";
        s.operatorShort = "KXTEST";
        s.operatorNumeric = "00101";
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    world.Plug();
    const wxPoint toolbarConnect = FindInToolbar(c_ToolbarEnabled, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), toolbarConnect) << program.Log();
    ASSERT_TRUE(ClickUntil(toolbarConnect, [&] { return Shows(c_ConnectButton, c_ConnectGreen); })) << program.Log();

    // Connect: the offer, no error screen and no dial.
    ASSERT_TRUE(ConnectOffersAProfile(program));
    EXPECT_NE(std::string::npos, program.Log().find("No profile for")) << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), c_szErrorShown)) << "an error screen beside the offer:\n" << program.Log();
    EXPECT_EQ(std::string::npos, world.Modem().ReceivedText().find("ATD"));

    // Cancel: the connect screen again, and the toolbar takes clicks (no
    // modal state left behind): the settings, then the connect screen.
    ASSERT_TRUE(Shows(c_NoProfileCancelCorner, c_ButtonEnabled)) << program.Log();
    size_t mains = Count(program.Log(), c_szConnectScreenShown);
    ASSERT_TRUE(ClickAt(c_NoProfileCancel));
    ASSERT_TRUE(ShownAgain(program, c_szConnectScreenShown, mains)) << program.Log();
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();
    ASSERT_TRUE(OpenSettings()) << "the toolbar stays disabled:\n" << program.Log();
    ASSERT_TRUE(ClickUntil(toolbarConnect, [&] { return Shows(c_ConnectButton, c_ConnectGreen); })) << program.Log();

    // Connect again: one offer more, and its Cancel leads straight back to
    // the connect screen (no second offer below it).
    ASSERT_TRUE(ConnectOffersAProfile(program));
    EXPECT_EQ(2u, Count(program.Log(), c_szNoProfileShown));
    ASSERT_TRUE(Shows(c_NoProfileCancelCorner, c_ButtonEnabled)) << program.Log();
    mains = Count(program.Log(), c_szConnectScreenShown);
    ASSERT_TRUE(ClickAt(c_NoProfileCancel));
    ASSERT_TRUE(ShownAgain(program, c_szConnectScreenShown, mains)) << program.Log();
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();
    EXPECT_EQ(2u, Count(program.Log(), c_szNoProfileShown)) << program.Log();

    // Connect, OK: the add road. Germany, its fourth operator, its first
    // profile ("Kx Internet", APN internet.kx.test): one click stores it
    // and the road leaves for the connect screen.
    ASSERT_TRUE(ConnectOffersAProfile(program));
    size_t shown = Count(program.Log(), c_szCountriesShown);
    ASSERT_TRUE(ClickUntil(c_NoProfileOk, [&] { return ShownAgain(program, c_szCountriesShown, shown); }))
        << program.Log();
    ASSERT_TRUE(EntryShown(1)) << "no country row";
    shown = Count(program.Log(), c_szOperatorsShown);
    ASSERT_TRUE(ClickUntil(ListRow(1), [&] { return ShownAgain(program, c_szOperatorsShown, shown); }))
        << program.Log();
    ASSERT_TRUE(EntryShown(3)) << "no operator row";
    shown = Count(program.Log(), c_szProfilesShown);
    ASSERT_TRUE(ClickUntil(ListRow(3), [&] { return ShownAgain(program, c_szProfilesShown, shown); }))
        << program.Log();
    ASSERT_TRUE(EntryShown(0)) << "no profile row";
    mains = Count(program.Log(), c_szConnectScreenShown);
    ASSERT_TRUE(ClickAt(ListRow(0)));
    ASSERT_TRUE(ShownAgain(program, c_szConnectScreenShown, mains)) << program.Log();
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();

    // Connect now dials with that profile's APN and connects.
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    ASSERT_TRUE(Received(world.Modem(), "+CGDCONT=", std::chrono::milliseconds(60000)))
        << world.Modem().ReceivedText() << "\n"
        << program.Log();
    const std::string received = world.Modem().ReceivedText();
    const size_t at = received.find("+CGDCONT=");
    const std::string line = received.substr(at, received.find_first_of("\r\n", at) - at);
    EXPECT_NE(std::string::npos, line.find("\"internet.kx.test\"")) << line;
    EXPECT_NE(wxPoint(-1, -1), FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000))) << program.Log();
    EXPECT_EQ(3u, Count(program.Log(), c_szNoProfileShown)) << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), c_szErrorShown)) << program.Log();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

} // namespace noprofileconnect
} // namespace kxtest
