// A mobile connection in the staged program, the user's hands on its
// dashboard and the test's on the modem and the line: Connect dials the
// scripted modem through the fake pppd bound over /usr/sbin/pppd, running
// the real chat; ppp0 comes up in the test's network namespace, where the
// test pushes datagrams through it. Checked on the screen's pixels (a
// label read by comparing its drawing with its drawing at a known moment,
// or told changed), the program's log, the modem's record, the processes
// below the program and the statistics file.
#include "app/DialupProgramFixture.h"

#include "support/Gate.h"
#include "support/NetworkManagerFake.h"
#include "support/SqliteCli.h"

#include <cstdlib>

namespace kxtest {
namespace {

// The sample pack's colours (data/packs/make-sample-graphics.py).
const wxColour c_ConnectDisabled(90, 110, 90);
const wxColour c_StatusControl(0, 220, 120);
// Dashboard coordinates. The main screen's mobile panel at (4,52): Connect
// and Disconnect at (294,76), the network's name at (144,56), the status
// text at (10,76), the figures' caption at (10,104), the duration and
// volume texts at (74,124) and (74,146); the Wi-Fi panel at (4,184), its
// network's name at (144,188). The device area's connection status
// control at (300,305).
const wxRect c_MobileName(144, 56, 190, 16);
const wxRect c_MobileStatus(10, 76, 200, 16);
const wxRect c_Caption(10, 104, 240, 16);
const wxRect c_VolumeText(74, 146, 110, 16);
const wxPoint c_StatusControlAt(308, 311);
// The error screen a limit warning slides in: its OK at (300,258), 90 by
// 24, whose lower part covers only the Wi-Fi panel's skin on the main
// screen.
const wxPoint c_WarningOk(345, 262);

const char* const c_szWarningShown = "Screen shown: UICommonCtrls::ErrorScreen";
const char* const c_szHomeShown = "Screen shown: UIBrowser::MainScreen";
const char* const c_szConnectScreenShown = "Screen shown: Wifi3GConnect::MainScreen";
const char* const c_szRepeatNotTaken = "Click not taken: a repeat";

class MobileConnectionProcessGuiTest : public DialupProgramGuiTest
{
protected:
    // The program started in the world's namespaces, the modem plugged and
    // the connect screen opened from the toolbar: Connect green.
    ::testing::AssertionResult OpenConnectScreen(ProgramProcess& program, DialupWorld& world)
    {
        ::testing::AssertionResult shown = StartShown(program);
        if (!shown)
            return shown;
        if (!program.WaitForLog("Device discovery started."))
            return ::testing::AssertionFailure() << "no discovery:\n" << program.Log();
        world.Plug();
        ::testing::AssertionResult screen = ConnectScreenFromToolbar();
        if (!screen)
            screen << ":\n" << program.Log();
        return screen;
    }
    // The connected overlay on the toolbar's connect button; (-1,-1) when
    // it does not come.
    wxPoint ConnectedMark() { return FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000)); }
    // Clicks (`clicks` at once, a double click with 2) at Connect and
    // Disconnect's place until `taken` holds: a click within the button's
    // repeat interval of the last one taken there is not taken (logged),
    // and is made again, as a user would.
    ::testing::AssertionResult ClickUntilTaken(ProgramProcess& program, int clicks, const std::function<bool()>& taken)
    {
        for (int tries = 0; tries < 20; ++tries) {
            const size_t repeats = Count(program.Log(), c_szRepeatNotTaken);
            for (int i = 0; i < clicks; ++i)
                if (!ClickAt(c_ConnectButton, true))
                    return ::testing::AssertionFailure() << "xdotool failed";
            if (!WaitFor([&] { return taken() || Count(program.Log(), c_szRepeatNotTaken) >= repeats + clicks; }))
                return ::testing::AssertionFailure() << "neither taken nor told repeats:\n" << program.Log();
            if (taken())
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "never taken:\n" << program.Log();
    }
    bool PppdRuns(ProgramProcess& program) { return RunsBelow(program.Process().Pid(), "/usr/sbin/pppd"); }
    bool PppdEnds(ProgramProcess& program)
    {
        return WaitFor([&] { return !PppdRuns(program); }, std::chrono::milliseconds(30000));
    }
};

// Connect, the figures while bytes
// go through ppp0, Disconnect; then a second connection ended by pulling
// the modem out. A Wi-Fi network (the fake NetworkManager on a private
// system bus) keeps the connect screen reachable without the modem: the
// dashboard goes home when the modem is lost.
TEST_F(MobileConnectionProcessGuiTest, ConnectCountsDisconnectsAndAnUnplugEndsTheConnection)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    // Before the sandbox's /dev: the bus daemon reads the host's.
    TempDir busFolder;
    NmModel model;
    model.devices.push_back(NmDevice::Wireless("wlan0", {NmAccessPoint::Wpa2("Corner", "secret123")}));
    NetworkManagerFake nm(busFolder.Path(), model);
    ASSERT_TRUE(nm.Start()) << nm.Log();
    // The first dial is held until the test lets the modem answer: the
    // panel waits for the connection's status meanwhile. The gate outlives
    // the modem, and opens before the modem goes on any way out.
    devtest::Gate dial;
    dial.Close();
    DialupWorld world("mcp1");
    struct Opener
    {
        devtest::Gate& gate;
        ~Opener() { gate.Open(); }
    } opener{dial};
    TempDir packages;
    if (!PackageListOfNm08(packages))
        DialupWorld::Skip("no package list for the Wi-Fi plug-in at /var/lib/dpkg/available");
    world.Modem().OnMatch(
        "ATD(.+)",
        [&dial](const ModemCommand& c, ModemState& st) {
            st.dialled.push_back(c.groups[0]);
            return ModemReply().Do([&dial](ModemState&) { dial.Pass(); }).Connect();
        },
        1);

    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShownWith(program, {{"DBUS_SYSTEM_BUS_ADDRESS", nm.Address()}}));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    // Without the modem: "No networks" and Connect disabled on the mobile
    // panel, drawn as they are to be drawn again once the modem is gone.
    const wxPoint button = FindInToolbar(c_ToolbarEnabled, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), button) << "the Wi-Fi network enables the connect button\n" << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(c_ConnectButton, c_ConnectDisabled); })) << program.Log();
    ASSERT_TRUE(program.WaitForLog(c_szConnectScreenShown)) << "slid in";
    const std::vector<wxColour> noNetworks = SettledPixels(c_MobileName);
    ASSERT_FALSE(noNetworks.empty());
    const std::vector<wxColour> monthCaption = SettledPixels(c_Caption);
    ASSERT_FALSE(monthCaption.empty());
    world.Plug();
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();
    EXPECT_TRUE(Becomes(c_MobileName, noNetworks, false)) << "the modem's network named";

    // Disconnect takes Connect's place at once; the modem gets ATD.
    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    ASSERT_TRUE(Shows(c_ConnectButton, c_DisconnectOver)) << program.Log();
    ASSERT_TRUE(Received(world.Modem(), "ATD", std::chrono::milliseconds(60000)))
        << world.Modem().ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(dial.WaitSomeoneWaits());
    // (Disconnect while the modem dials stops the attempt: the next test.)
    ASSERT_TRUE(PointerAway());
    EXPECT_TRUE(Shows(c_ConnectButton, c_DisconnectRed)) << program.Log();
    dial.Open();

    // "Connected", the overlay and the status control; the duration ticks.
    const wxPoint mark = ConnectedMark();
    ASSERT_NE(wxPoint(-1, -1), mark) << program.Output() << "\nlog:\n" << program.Log();
    EXPECT_TRUE(Shows(c_StatusControlAt, c_StatusControl)) << program.Log();
    EXPECT_TRUE(HasText(c_MobileStatus));
    EXPECT_TRUE(Becomes(c_Caption, monthCaption, false)) << "the caption tells a connection in progress";
    EXPECT_TRUE(PppdRuns(program));
    const std::vector<wxColour> duration = Pixels(c_DurationText);
    EXPECT_TRUE(Becomes(c_DurationText, duration, false)) << "the duration ticks";

    // Bytes through ppp0 reach the volume text.
    const std::vector<wxColour> volume = Pixels(c_VolumeText);
    const size_t pushed = DialupWorld::PushThroughPpp(600 * 1024);
    EXPECT_EQ(600u * 1024u, pushed);
    EXPECT_GE(DialupWorld::PppSentBytes(), pushed) << "ppp0 carried what was pushed";
    EXPECT_TRUE(Becomes(c_VolumeText, volume, false)) << "the volume text follows ppp0";

    EXPECT_EQ(1u, Count(program.Log(), "WIFI3G begin 3G connection")) << "one request:\n" << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), "WIFI3G end 3G connection")) << program.Log();
    EXPECT_EQ(1u, Read(world.Modem(), &ModemState::dialled).size());

    // Disconnect: Connect back at once, pppd gone, the billing period's
    // figures with this connection stored.
    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    EXPECT_TRUE(Shows(c_ConnectButton, c_ConnectOver)) << program.Log();
    EXPECT_TRUE(program.WaitForLog("WIFI3G end 3G connection")) << program.Log();
    EXPECT_TRUE(PppdEnds(program)) << "pppd outlived the disconnection:\n" << program.Log();
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark));
    EXPECT_TRUE(Leaves(c_StatusControlAt, c_StatusControl));
    // The panel has the disconnection's end (Connect takes clicks again).
    ASSERT_TRUE(Becomes(c_Caption, monthCaption)) << "the caption tells the billing period";
    EXPECT_TRUE(HasText(c_MobileStatus, false));
    std::string found;
    RunCommand({"find", program.Home(), "-name", "statistics.kxf"}, &found);
    const std::string file = found.substr(0, found.find('\n'));
    ASSERT_FALSE(file.empty()) << "no statistics file under " << program.Home();
    EXPECT_TRUE(WaitFor([&] {
        const std::string sum = SqliteQuery(file, "select sum(BytesIn) + sum(BytesOut) from ConnectionStatistics");
        return std::strtoull(sum.c_str(), nullptr, 10) >= pushed;
    })) << SqliteQuery(file, "select * from ConnectionStatistics");

    // Connected again, then the modem pulled out: "No networks" and a
    // disabled Connect, pppd gone.
    ASSERT_TRUE(ClickUntilTaken(program, 1, [&] { return Count(program.Log(), "WIFI3G begin 3G connection") > 1; }));
    ASSERT_TRUE(PointerAway());
    ASSERT_NE(wxPoint(-1, -1), ConnectedMark()) << program.Log();
    ASSERT_TRUE(PppdRuns(program));
    const size_t homes = Count(program.Log(), c_szHomeShown);
    ASSERT_TRUE(world.Unplug());
    EXPECT_TRUE(PppdEnds(program)) << "pppd outlived the modem:\n" << program.Log();
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark));
    EXPECT_TRUE(Leaves(c_StatusControlAt, c_StatusControl));
    // The modem lost, the dashboard goes home; the connect screen opened
    // again once the connection's last steps are told, none of which
    // brings the modem back.
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), c_szHomeShown) > homes; },
                        std::chrono::milliseconds(30000)))
        << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(c_ConnectButton, c_ConnectDisabled); })) << program.Log();
    EXPECT_TRUE(Becomes(c_MobileName, noNetworks)) << "the mobile panel names no network\n" << program.Log();
    EXPECT_TRUE(HasText(c_MobileStatus, false));
    EXPECT_TRUE(Becomes(c_Caption, monthCaption)) << "the billing period's figures";
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

// Disconnect while the modem leaves the dial unanswered (chat would wait
// 45 s for its OK): the attempt stops at once, pppd and chat gone, the
// port back to AT commands, and the panel says it was stopped, with no
// error screen. A second Disconnect meanwhile changes nothing; Connect
// then connects.
TEST_F(MobileConnectionProcessGuiTest, DisconnectStopsADialTheModemLeavesUnanswered)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("mcp3");
    // Silence to the dial: chat waits for OK, then CONNECT, in vain.
    world.Modem().OnMatch(
        "ATD(.+)",
        [](const ModemCommand& c, ModemState& st) {
            st.dialled.push_back(c.groups[0]);
            return ModemReply().Do([](ModemState&) {});
        },
        1);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenConnectScreen(program, world));
    ASSERT_TRUE(program.WaitForLog(c_szConnectScreenShown)) << "slid in";
    ASSERT_TRUE(HasText(c_MobileStatus, false)) << program.Log();

    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    ASSERT_TRUE(Shows(c_ConnectButton, c_DisconnectOver)) << program.Log();
    ASSERT_TRUE(Received(world.Modem(), "ATD", std::chrono::milliseconds(60000)))
        << world.Modem().ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return RunsBelow(program.Process().Pid(), "chat -V"); })) << program.Log();

    // Disconnect double-clicked: one stop (the second half, on Connect
    // then, is a repeat, however soon the stop ends). Both halves within
    // the repeat interval of Connect are not taken (logged): again then.
    ASSERT_TRUE(ClickUntilTaken(program, 2, [&] { return Count(program.Log(), "WIFI3G end 3G connection") > 0; }));
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectOver)) << program.Log();
    // Within chat's 45 s by far (PppdEnds gives 30 s on a loaded machine).
    EXPECT_TRUE(PppdEnds(program)) << "the dial went on after Disconnect:\n" << program.Log();
    EXPECT_TRUE(WaitFor([&] { return !RunsBelow(program.Process().Pid(), "chat -V"); })) << program.Log();
    ASSERT_TRUE(program.WaitForLog("Connection status : 8")) << program.Log();
    const std::string log = program.Log();
    EXPECT_EQ(0u, Count(log, c_szWarningShown)) << "an error screen for a stop:\n" << log;
    EXPECT_EQ(0u, Count(log, "Connection status : 12")) << "the stop told as a dialling failure:\n" << log;
    EXPECT_EQ(1u, Count(log, "WIFI3G begin 3G connection")) << log;

    // The port takes AT commands again: what the program asks next reaches
    // the modem (chat is gone, it sends nothing more).
    const size_t commands = world.Modem().Commands().size();
    EXPECT_TRUE(world.Modem().WaitForCommandCount(commands + 1, 30000)) << world.Modem().ReceivedText();
    // Past "Disconnecting" (the end is told before the port is used
    // again), a line stays: the attempt was stopped.
    EXPECT_FALSE(SettledPixels(c_MobileStatus).empty());
    EXPECT_TRUE(HasText(c_MobileStatus)) << "the panel says the attempt was stopped\n" << program.Log();

    // Connect is taken again, and this time the modem answers the dial. A
    // click within the button's repeat interval of the double click is
    // not taken (logged): clicked again, as a user would.
    ASSERT_TRUE(ClickUntilTaken(program, 1, [&] { return Count(program.Log(), "WIFI3G begin 3G connection") > 1; }));
    EXPECT_TRUE(Shows(c_ConnectButton, c_DisconnectOver)) << program.Log();
    EXPECT_NE(wxPoint(-1, -1), ConnectedMark()) << program.Log();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

// A pppd that refuses its options, as a user's pppd does without the
// rights they need: Connect ends on the error screen with the rights' text,
// not the access point name's, and the log says why once, in pppd's words.
TEST_F(MobileConnectionProcessGuiTest, APppdThatRefusesItsOptionsShowsTheRightsText)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("mcp5");
    const std::string pppd =
        world.Fakes().PppdStandIn("pppd: using the defaultroute option requires root privilege", 2);
    ASSERT_TRUE(Sandbox::BindFile(pppd, "/usr/sbin/pppd"));
    // Through sudo pppd is found by its name on the path: the stand-in's
    // folder first.
    const char* path = std::getenv("PATH");
    world.Fakes().Env().Set("PATH", pppd.substr(0, pppd.rfind('/')) + ":" + (path ? path : "/usr/bin:/bin"));
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenConnectScreen(program, world));
    ASSERT_TRUE(program.WaitForLog(c_szConnectScreenShown)) << "slid in";

    ASSERT_TRUE(ClickAt(c_ConnectButton, true));
    ASSERT_TRUE(program.WaitForLog(c_szWarningShown, std::chrono::milliseconds(60000))) << program.Log();
    const std::string log = program.Log();
    EXPECT_EQ(1u, Count(log, "shown: LB_ICONNECT_ERROR_PPP_RIGHTS")) << log;
    EXPECT_EQ(1u, Count(log, "pppd ended with status 2: it refused its options")) << log;
    EXPECT_EQ(1u, Count(log, "requires root privilege")) << "pppd's words, once:\n" << log;
    EXPECT_EQ(0u, Count(log, "Connection status : 12")) << "told as a failed dial:\n" << log;
    EXPECT_EQ(0u, Count(world.Modem().ReceivedText(), "ATD")) << "nothing dialled";
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

// A volume limit of 1 MiB with its warning on: more than that through
// ppp0 warns once; after OK more bytes do not warn again; the next
// Connect does.
TEST_F(MobileConnectionProcessGuiTest, VolumeLimitWarnsOncePerConnection)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("mcp2");
    ProgramProcess program(m_Runtime.Path());
    SetPreference(program.UserFolder(), "VolumeMax", 1, "Connection");
    SetPreference(program.UserFolder(), "DurationMax", 100000, "Connection");
    SetPreference(program.UserFolder(), "WarningOnVolumeOverflow", true, "Connection");
    SetPreference(program.UserFolder(), "WarningOnDurationOverflow", true, "Connection");
    ASSERT_TRUE(OpenConnectScreen(program, world));
    ASSERT_TRUE(program.WaitForLog(c_szConnectScreenShown)) << "slid in";
    const std::vector<wxColour> monthCaption = SettledPixels(c_Caption);
    ASSERT_FALSE(monthCaption.empty());

    ASSERT_TRUE(ClickAt(c_ConnectButton));
    ASSERT_NE(wxPoint(-1, -1), ConnectedMark()) << program.Output() << "\nlog:\n" << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), c_szWarningShown)) << "nothing over the limit yet";

    const size_t mib = 1024 * 1024;
    ASSERT_EQ(mib + mib / 4, DialupWorld::PushThroughPpp(mib + mib / 4));
    ASSERT_TRUE(program.WaitForLog(c_szWarningShown)) << program.Log();
    ASSERT_TRUE(Shows(c_WarningOk, c_ButtonEnabled)) << "the warning's OK";
    ASSERT_TRUE(ClickAt(wxPoint(c_WarningOk.x, c_WarningOk.y + 8)));
    ASSERT_TRUE(Shows(c_ConnectButton, c_DisconnectRed)) << "back on the main screen\n" << program.Log();

    // More bytes: a tick reads them (the volume text changes), and one
    // more passes (the duration text changes): no second warning.
    const std::vector<wxColour> volume = Pixels(c_VolumeText);
    ASSERT_EQ(mib + mib / 4, DialupWorld::PushThroughPpp(mib + mib / 4));
    EXPECT_TRUE(Becomes(c_VolumeText, volume, false));
    const std::vector<wxColour> duration = Pixels(c_DurationText);
    EXPECT_TRUE(Becomes(c_DurationText, duration, false));
    EXPECT_EQ(1u, Count(program.Log(), c_szWarningShown)) << program.Log();
    EXPECT_TRUE(Shows(c_ConnectButton, c_DisconnectRed));

    // Disconnect, Connect: the period is over the limit, a new warning.
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();
    ASSERT_TRUE(PppdEnds(program)) << program.Log();
    // Connect takes clicks again once the panel has the disconnection's
    // end, which brings back the billing period's caption.
    ASSERT_TRUE(Becomes(c_Caption, monthCaption)) << program.Log();
    ASSERT_TRUE(ClickUntilTaken(program, 1, [&] { return Count(program.Log(), "WIFI3G begin 3G connection") > 1; }));
    ASSERT_TRUE(PointerAway());
    EXPECT_TRUE(WaitFor([&] { return Count(program.Log(), c_szWarningShown) == 2; },
                        std::chrono::milliseconds(60000)))
        << program.Log();
    EXPECT_TRUE(Shows(c_WarningOk, c_ButtonEnabled));
    ASSERT_TRUE(ClickAt(wxPoint(c_WarningOk.x, c_WarningOk.y + 8)));
    EXPECT_TRUE(Shows(c_ConnectButton, c_DisconnectRed)) << program.Log();
    EXPECT_EQ(2u, Count(program.Log(), c_szWarningShown)) << program.Log();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

} // namespace
} // namespace kxtest
