// A new user's first run of the staged program, walked as a user walks it:
// a scripted modem with stored messages plugged through the real discovery
// path (a fake sysfs tree and /dev in a private mount namespace, as root);
// home, the connect screen, the messages with one conversation opened, the
// contacts, the settings and the updates, each from the toolbar, then the
// first automatic update check. Nothing of it is amiss, so the program's
// log holds no warning and no error line but the few listed below, each
// with why.
#include "app/SmsProgramFixture.h"

#include "support/LogLine.h"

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
    // Each UI plug-in kept is announced at warning level.
    "Register 'Graphical Interface Plugin' named '",
    // The fake sysfs tree has no network class (the modem is a serial one):
    // the network-interface discovery cannot start there.
    "Unable to open device class net",
    "Unable to start discoverer 16",
    // The scripted modem answers the battery query with ERROR, as a modem
    // without a battery does; a command's error reply is logged as one
    // (the command with its line end).
    "SendCommand Error : AT+CBC\r -> ERROR",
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
    size_t from = 0;
    while (from < log.size()) {
        size_t end = log.find('\n', from);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(from, end - from);
        from = end + 1;
        LogLine parsed;
        if (!ParseLogLine(FromUtf8(line), parsed) || !IsClockTime(parsed.time))
            continue;
        if ((parsed.severity == L"0" || parsed.severity == L"1") && !Tolerated(line))
            found.push_back(line);
    }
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
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    ASSERT_TRUE(program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000)))
        << program.Log();

    // The messages and the unread conversation.
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_GE(OpenUnread(program), 0);
    ASSERT_TRUE(AreaShows(c_MessageMarkers, c_ReceivedMarker)) << "no message shown\n" << program.Log();

    // Home, built again now that the modem is there, and the connect screen.
    ASSERT_TRUE(ClickToScreen(program, HomeButton(), "UIBrowser::MainScreen"));
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();

    const wxPoint contacts = FindInToolbar(c_ContactsButton, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), contacts) << program.Log();
    ASSERT_TRUE(ClickToScreen(program, wxPoint(contacts.x + 10, 12), "UIIContact::ContactListScreen"));

    ASSERT_TRUE(OpenSettings()) << program.Log();

    const wxPoint updates = FindInToolbar(c_LiveUpdateButton, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), updates) << program.Log();
    ASSERT_TRUE(ClickToScreen(program, wxPoint(updates.x + 4, 12), "UILiveUpdate::"));

    // Home once more; the program left open until its first automatic
    // update check has run (some ten seconds after the start).
    ASSERT_TRUE(ClickToScreen(program, HomeButton(), "UIBrowser::MainScreen"));
    EXPECT_TRUE(program.WaitForLog("<<< UpdateCheckingController::DoWork()", std::chrono::milliseconds(60000)))
        << program.Log();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();

    const std::string log = program.Log();
    EXPECT_EQ("", Joined(WarningsAndErrors(log))) << "the whole log:\n" << log;
}

} // namespace
} // namespace kxtest
