// A new user's first run of the staged program, walked as a user walks it:
// a scripted modem with stored messages and a SIM of an operator whose
// profiles the operator database holds, plugged through the real
// discovery path (a fake sysfs tree and /dev in a private mount namespace,
// as root), dialling through the fake pppd and the real chat in a network
// namespace of the test's own. Home, the messages with one conversation
// opened and replied to, connect and disconnect, the contacts, the
// settings with the limits, the updates and Help (a recording opener first
// on the program's PATH), each from the toolbar; then the program left
// open for three information cycles and the first automatic update check.
// Nothing of it is amiss, so the program's log holds no warning and no
// error line but the sandbox's, listed below with why. And a start beside
// a modem whose SIM asks for its PIN and that keeps no counters of the
// attempts left, a wrong PIN then the right one typed on the PIN screen:
// the refused PIN is the one more line there.
#include "app/DialupProgramFixture.h"
#include "app/SmsProgramFixture.h"

#include "support/LogLine.h"
#include "support/XdgOpenStub.h"

#include <string>
#include <vector>

namespace kxtest {
namespace {

// The live update toolbar button's face (graphics/liveupdate/enabled.png).
const wxColour c_LiveUpdateButton(40, 60, 90);

// Warning and error lines the program is right to write in this walk,
// each by a part of its message. Keep the list short: a line added here is
// one a user sees in a clean start.
const char* const c_szTolerated[] = {
    // The fake sysfs tree has no network class (the modem is a serial one):
    // the network-interface discovery cannot start there.
    "Unable to open device class net",
    "Unable to start discoverer 16",
};

bool Tolerated(const std::string& line)
{
    for (const char* text : c_szTolerated)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// The log's lines written at warning or error level, the tolerated ones
// left out.
std::vector<std::string> WarningsAndErrors(const std::string& log)
{
    std::vector<std::string> found;
    for (const std::string& line : LoggedAt(log, 0, {L"0", L"1"}))
        if (!Tolerated(line))
            found.push_back(line);
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class QuietWalkProcessGuiTest : public SmsProgramGuiTest
{
protected:
    // A click at `at` until the log shows `screen` once more than before.
    ::testing::AssertionResult ClickToScreen(ProgramProcess& program, wxPoint at, const std::string& screen)
    {
        const size_t before = Count(program.Log(), "Screen shown: " + screen);
        ::testing::AssertionResult shown = ClickUntil(at, [&] {
            return WaitFor([&] { return Count(program.Log(), "Screen shown: " + screen) > before; },
                           std::chrono::milliseconds(10000));
        });
        if (!shown)
            return shown << " (" << screen << ")\n" << program.Log();
        return shown;
    }
};

TEST_F(QuietWalkProcessGuiTest, ANormalStartAndWalkLogsNoWarningOrError)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("qw1");
    StoreMessages(world.Modem());
    XdgOpenStub opener;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, world.Box(), world.Modem()));
    ASSERT_TRUE(program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000)))
        << program.Log();

    // The messages, the unread conversation opened and replied to.
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_GE(OpenUnread(program), 0);
    ASSERT_TRUE(AreaShows(c_MessageMarkers, c_ReceivedMarker)) << "no message shown\n" << program.Log();
    ASSERT_TRUE(TypeAt(c_ReplyAt, Keys("See you there", true))) << program.Log();
    ASSERT_TRUE(WaitFor([&] { return SentPdus(world.Modem()).size() == 1; }, std::chrono::milliseconds(20000)))
        << world.Modem().ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(AreaShows(c_MessageMarkers, c_SentMarker)) << "no sent message shown\n" << program.Log();

    // Home, built again now that the modem is there; the connect screen,
    // Connect, the connected mark, Disconnect.
    ASSERT_TRUE(ClickToScreen(program, HomeButton(), "UIBrowser::MainScreen"));
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    const wxPoint mark = FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000));
    ASSERT_NE(wxPoint(-1, -1), mark) << program.Output() << "\nlog:\n" << program.Log();
    ASSERT_TRUE(Shows(c_ConnectButton, c_DisconnectRed)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    ASSERT_TRUE(program.WaitForLog("WIFI3G end 3G connection")) << program.Log();
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark));
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << program.Log();

    const wxPoint contacts = FindInToolbar(c_ContactsButton, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), contacts) << program.Log();
    ASSERT_TRUE(ClickToScreen(program, wxPoint(contacts.x + 10, 12), "UIIContact::ContactListScreen"));

    // The settings, down to the subscription's limits.
    ASSERT_TRUE(OpenSubscription()) << program.Log();

    const wxPoint updates = FindInToolbar(c_LiveUpdateButton, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), updates) << program.Log();
    ASSERT_TRUE(ClickToScreen(program, wxPoint(updates.x + 4, 12), "UILiveUpdate::"));

    // Help: the help page handed to the desktop's opener.
    ASSERT_TRUE(ClickUntil(c_HelpButton, [&] {
        return WaitFor([&] { return !opener.Calls().empty(); }, std::chrono::milliseconds(10000));
    })) << program.Log();
    const std::vector<std::string> help = opener.Calls().front();
    ASSERT_EQ(1u, help.size());
    EXPECT_EQ(std::string(KX_INSTALL_PREFIX_OF_BUILD) + "/share/ArdentoneQuorrel/ressources/help/manual_en.html",
              help[0]);

    // Home once more; the program left open until three information cycles
    // have run (each asks the battery early: the fourth asking it ends the
    // third), and its first automatic update check (some ten seconds
    // after the start). A cycle that goes well logs nothing: the modem's
    // record tells them.
    ASSERT_TRUE(ClickToScreen(program, HomeButton(), "UIBrowser::MainScreen"));
    EXPECT_TRUE(WaitFor([&] { return Count(world.Modem().ReceivedText(), "AT+CBC\r") >= 4; },
                        std::chrono::milliseconds(60000)))
        << world.Modem().ReceivedText();
    EXPECT_TRUE(program.WaitForLog("<<< UpdateCheckingController::DoWork()", std::chrono::milliseconds(60000)))
        << program.Log();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();

    const std::string log = program.Log();
    EXPECT_EQ("", Joined(WarningsAndErrors(log))) << "the whole log:\n" << log;
    // The dial-up's chat told the log, not the terminal.
    EXPECT_NE(std::string::npos, log.find("Dial-up: CONNECT")) << log;
    EXPECT_EQ(std::string::npos, program.Output().find("CONNECT")) << program.Output();
    // A refused battery query told once, at info level, its command without its line end.
    EXPECT_EQ(1u, Count(log, "SendCommand Error : AT+CBC -> ERROR")) << log;
}

// The modem refuses AT+CPINR at each question (many generic modems keep
// no counters): an answer, told once at info level, not an error.
TEST_F(QuietWalkProcessGuiTest, AStartWithAPinAndNoAttemptsCountLogsOnlyTheRefusedPin)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
        st.pinCounters = false;
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    // The program logs each question once while it stands.
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), ": pin ") >= 1; }, std::chrono::milliseconds(30000)))
        << program.Log();
    ASSERT_TRUE(TypeAt(c_PinField, Keys("9753", true))) << program.Log();
    ASSERT_TRUE(Received(modem, "AT+CPIN=\"9753\"")) << program.Log();
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), ": pin ") >= 2; }, std::chrono::milliseconds(30000)))
        << program.Log();
    ASSERT_TRUE(TypeAt(c_PinField, Keys("8642", true))) << program.Log();
    ASSERT_TRUE(Becomes(modem, &ModemState::pinState, "READY")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000)))
        << program.Log();
    // A whole information cycle: the battery asked at the start of two.
    EXPECT_TRUE(WaitFor([&] { return Count(modem.ReceivedText(), "AT+CBC\r") >= 2; },
                        std::chrono::milliseconds(60000)))
        << modem.ReceivedText();
    EXPECT_EQ(2u, Count(modem.ReceivedText(), "AT+CPINR\r")) << "the attempts left read at each question";
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();

    const std::string log = program.Log();
    std::vector<std::string> others;
    size_t refusedPin = 0;
    for (const std::string& line : WarningsAndErrors(log)) {
        if (line.find("SendCommand Error : AT+CPIN=") != std::string::npos)
            ++refusedPin;
        else
            others.push_back(line);
    }
    EXPECT_EQ("", Joined(others)) << "the whole log:\n" << log;
    EXPECT_EQ(1u, refusedPin) << log;
    // The refused counters told once, at info level.
    EXPECT_EQ(1u, Count(Joined(LoggedAt(log, 0, {L"2"})), "SendCommand Error : AT+CPINR -> ERROR")) << log;
    // No code reaches the log.
    EXPECT_EQ(std::string::npos, log.find("8642"));
    EXPECT_EQ(std::string::npos, log.find("9753"));
}

} // namespace
} // namespace kxtest
