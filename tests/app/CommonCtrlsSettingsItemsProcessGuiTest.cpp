// The common UI plug-in's settings and questions in the staged program, as a
// user meets them: a scripted modem plugged through the real discovery (a
// fake sysfs tree and /dev in a private mount namespace, as root) that
// asks to leave flight mode, or whose SIM is swapped under the About page;
// the settings page (opened from home) driven with the pointer: the automatic run row,
// French through the language page and the program's own restart, link
// shortcuts against a local server up and down. Checked on what the
// program does: the modem's received commands, files, the log, the
// screen's pixels.
#include "app/ModemProgramFixture.h"

#include "support/HttpServer.h"
#include "support/XdgOpenStub.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <unistd.h>
#include <string>

namespace kxtest {
namespace {

// The flight-mode screen: the modem's name at (10,30) under the title, OK
// at (200,216).
const wxRect c_FlightDeviceName(10, c_nScreenTop + 30, 380, 20);
// OK at (200,216), its top showing above the device area.
const wxPoint c_FlightOk(245, c_nScreenTop + 216 + 4);
// The signal bars' first bar, bottom left: filled or outlined while a
// modem is in use, neither without one (the bars hide).
const wxPoint c_FirstBarCorner(365, 317);
// The settings page's list: rows 20 pixels high from about (6,72), under
// its title.
const int c_nRowsTop = 72;
const int c_nSettingsRowHeight = 20;
// A page below home: its back button, its rows from about (6,100).
const wxPoint c_PageBackButton(30, 80);
// Where the back button shows its own colour: above its label's text.
const wxPoint c_PageBackButtonFace(30, 72);
const int c_nPageRowsTop = 100;
// Without a modem: the general page's row, and in it the automatic run.
const int c_nGeneralRow = 0;
const int c_nAutomaticRunRow = 2;
// With a modem: the general page's row.
const int c_nGeneralRowBesideModem = 4;
// Below the language page's two rows (en, fr), where the general page has
// its third; the question's OK at (200,210), its top above the device area.
const wxPoint c_BelowLanguageRows(300, c_nPageRowsTop + 50);
const wxPoint c_QuestionOkTop(245, c_nScreenTop + 210 + 6);
// The language page's check marks: English's, French's.
const wxPoint c_EnglishMark(370, c_nPageRowsTop + 13);
const wxPoint c_FrenchMark(370, c_nPageRowsTop + 20 + 13);
// The automatic run row's check mark.
const wxPoint c_AutomaticRunMark(370, c_nPageRowsTop + 2 * 20 + 13);
const wxColour c_AutomaticRunUnchecked(200, 0, 0);
// The links group's row on the settings page without a modem.
const int c_nLinksRow = 1;
// The About group's row with a modem; on its page scrolled to the end, the
// IMSI, number and ICCID rows (32 pixels high).
const int c_nAboutRow = 5;
const wxRect c_SimRows(6, 148, 378, 96);
// The About list's scroll thumb at the end of the list.
const wxPoint c_ThumbAtEnd(391, 268);
const wxColour c_Thumb(180, 180, 190);

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

class CommonCtrlsSettingsItemsProcessGuiTest : public ModemProgramGuiTest
{
protected:
    static wxPoint PageRow(int row)
    {
        return wxPoint(100, c_nPageRowsTop + row * c_nSettingsRowHeight + c_nSettingsRowHeight / 2);
    }
    ::testing::AssertionResult ClickPageRow(int row) { return ClickAt(PageRow(row)); }
    // A row of the settings page (opened from home first) clicked once it
    // lists it, and the page below it shown. A click the list was not
    // ready for is lost: one more then.
    ::testing::AssertionResult OpenPage(int row)
    {
        if (!SettingsShown(std::chrono::milliseconds(1000))) {
            ::testing::AssertionResult settings = OpenSettings();
            if (!settings)
                return settings;
        }
        const wxPoint at(200, c_nRowsTop + row * c_nSettingsRowHeight + c_nSettingsRowHeight / 2);
        const wxRect probe(Screen(wxRect(at, wxSize(1, 1))));
        if (!WaitForScreen(
                probe,
                [&](const ScreenShot& shot) {
                    const wxColour c = shot.At(probe.x, probe.y);
                    return SameColour(c, c_ListRowOdd, 4) || SameColour(c, c_ListRowEven, 4);
                },
                std::chrono::milliseconds(20000)))
            return ::testing::AssertionFailure() << "home has no row " << row;
        return ClickUntilShown(at, c_PageBackButtonFace, c_ButtonEnabled);
    }
    // A click at `at` until `probe` shows `colour`.
    ::testing::AssertionResult ClickUntilShown(const wxPoint& at, const wxPoint& probe, const wxColour& colour)
    {
        wxColour seen;
        ::testing::AssertionResult shown = ClickUntil(at, [&] {
            return WaitForPixel(At(probe.x, probe.y).x, At(probe.x, probe.y).y, colour, &seen, 4,
                                std::chrono::milliseconds(5000));
        });
        if (!shown)
            return shown << ": saw " << ColourText(seen) << " for " << ColourText(colour);
        return shown;
    }
    // The signal bars show (a modem is in use), or not.
    bool BarsShown(bool shown)
    {
        const wxPoint p = At(c_FirstBarCorner.x, c_FirstBarCorner.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) {
                const wxColour c = shot.At(p.x, p.y);
                return (SameColour(c, c_BarFilled, 4) || SameColour(c, c_BarOutline, 4)) == shown;
            },
            std::chrono::milliseconds(20000));
    }
    bool ModemShown() { return BarsShown(true); }
    ::testing::AssertionResult ModemGone()
    {
        return BarsShown(false) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the bars show";
    }
    // The pixels of an area of the dashboard, row by row.
    std::vector<unsigned long> Pixels(const wxRect& area)
    {
        const wxRect onScreen = Screen(area);
        const ScreenShot shot = ScreenShot::Grab(onScreen);
        std::vector<unsigned long> pixels;
        for (int y = onScreen.y; y < onScreen.GetBottom(); ++y)
            for (int x = onScreen.x; x < onScreen.GetRight(); ++x)
                pixels.push_back(shot.At(x, y).GetRGB());
        return pixels;
    }
};

// The modem comes with its radio off (its SIM unreadable then, as modems
// report it): the question names the modem; OK switches its radio on.
TEST_F(CommonCtrlsSettingsItemsProcessGuiTest, FlightModeQuestionSwitchesTheRadioOn)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) { st.functionality = 4; });
    modem.On("AT+CPIN?", ModemReply().CmeError(13), 1);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(Shows(c_FlightOk, c_ButtonEnabled)) << "the question\n" << program.Log();
    EXPECT_TRUE(HasText(c_FlightDeviceName)) << "the modem's name on the question";
    EXPECT_TRUE(HasText(c_ScreenTitle)) << "the question's title";
    ASSERT_TRUE(ClickAt(c_FlightOk));
    ASSERT_TRUE(Received(modem, "AT+CFUN=1")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Becomes(modem, &ModemState::functionality, 1));
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The automatic run row, under the general page, writes the desktop
// session's autostart entry at once and removes it again.
TEST_F(CommonCtrlsSettingsItemsProcessGuiTest, AutomaticRunRowWritesAndRemovesTheAutostartEntry)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
    const std::string entry = program.Home() + "/.config/autostart/ArdentoneQuorrel.desktop";
    ASSERT_TRUE(OpenPage(c_nGeneralRow));
    // The back button may show before the page's list has its rows: a
    // click then is lost. The row's mark is drawn once it can be clicked.
    ASSERT_TRUE(Leaves(c_AutomaticRunMark, c_PageBackground)) << program.Log();
    EXPECT_TRUE(HasText(c_PageTitle)) << "the general page's title";
    ASSERT_TRUE(ClickPageRow(c_nAutomaticRunRow));
    ASSERT_TRUE(WaitFor([&] { return Exists(entry); }, std::chrono::milliseconds(20000))) << program.Log();
    const std::string text = ReadFile(entry);
    EXPECT_NE(std::string::npos, text.find("[Desktop Entry]")) << text;
    EXPECT_NE(std::string::npos, text.find("Exec=")) << text;
    // The row shows the entry made. A second click right away would fall in
    // the buttons' click-rate limit and the list's double-click window and
    // be dropped, as intended: back home, then the page again.
    ASSERT_TRUE(Leaves(c_AutomaticRunMark, c_AutomaticRunUnchecked)) << program.Log();
    ASSERT_TRUE(ClickAt(c_PageBackButton));
    ASSERT_TRUE(Leaves(c_PageBackButtonFace, c_ButtonEnabled));
    ASSERT_TRUE(OpenPage(c_nGeneralRow));
    ASSERT_TRUE(ClickPageRow(c_nAutomaticRunRow));
    EXPECT_TRUE(WaitFor([&] { return !Exists(entry); }, std::chrono::milliseconds(20000))) << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The running instance that `program` restarted: the staged program run
// with "-restart" in its HOME; 0 while there is none.
pid_t RestartedInstance(const ProgramProcess& program)
{
    for (const std::string& entry : ListFolder("/proc")) {
        if (entry.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string cmdline = ReadFile("/proc/" + entry + "/cmdline");
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find(KX_STAGE_PROGRAM) == std::string::npos || cmdline.find("-restart") == std::string::npos)
            continue;
        std::string environment = ReadFile("/proc/" + entry + "/environ");
        std::replace(environment.begin(), environment.end(), '\0', '\n');
        if (("\n" + environment).find("\nHOME=" + program.Home() + "\n") != std::string::npos)
            return static_cast<pid_t>(std::stol(entry));
    }
    return 0;
}

// The instance `program` restarted is not the test's child: it is killed
// when this ends, whatever the test's outcome.
struct EndRestarted
{
    const ProgramProcess& program;
    ~EndRestarted()
    {
        if (pid_t pid = RestartedInstance(program))
            kill(pid, SIGKILL);
    }
};

// French chosen on the language page: the question, OK, and the program's
// own restart starts a new instance in French.
TEST_F(CommonCtrlsSettingsItemsProcessGuiTest, FrenchThroughTheLanguageSettingRestartsInFrench)
{
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Default Culture Selected is 'en'"));
    ASSERT_TRUE(OpenPage(c_nGeneralRow));
    ASSERT_TRUE(ClickPageRow(0));
    ASSERT_TRUE(Shows(c_BelowLanguageRows, c_PageBackground)) << "the language page";
    ASSERT_TRUE(ClickUntilShown(PageRow(1), c_QuestionOkTop, c_ButtonEnabled)) << "the question\n" << program.Log();
    const EndRestarted endRestarted{program};
    ASSERT_TRUE(ClickAt(c_QuestionOkTop));
    EXPECT_EQ(0, program.Process().WaitExitCode(std::chrono::milliseconds(20000))) << program.Output();
    ASSERT_TRUE(program.WaitForLog("Application was restarted.")) << program.Log();
    pid_t restarted = 0;
    ASSERT_TRUE(WaitFor([&] { return (restarted = RestartedInstance(program)) != 0; },
                        std::chrono::milliseconds(20000)));
    EXPECT_TRUE(program.WaitForLog("Culture/Language from user preferences: fr")) << program.Log();
    EXPECT_TRUE(program.WaitForLog("Default Culture Selected is 'fr'")) << program.Log();
    ASSERT_EQ(0, kill(restarted, SIGTERM));
    EXPECT_TRUE(WaitFor([&] { return RestartedInstance(program) == 0; }, std::chrono::milliseconds(20000)));
}

// The culture preference the program stored in its user folder; empty
// when none.
std::string CulturePreference(const ProgramProcess& program)
{
    TString<wchar_t> culture;
    if (Preferences::AppPreferencesPtr appearance = Preferences::AppPreferences::Open(
            "Appearance", L"/nonexistent/kx-config", Toolkit::UTF8::ToUNICODE(program.UserFolder())))
        appearance->Get("Culture", culture);
    return Toolkit::UTF8::ToUTF8(culture);
}

// French chosen while another restart of this run-time folder is under way:
// the new instance cannot be started. The error screen says so, and its OK
// goes back to the culture rows (not to the question again), English still
// checked and still the preference, the program open.
TEST_F(CommonCtrlsSettingsItemsProcessGuiTest, ARestartThatCannotStartGoesBackToTheCultureRows)
{
    RestartRequest underWay(m_Runtime.Path());
    ASSERT_TRUE(underWay.Ok());
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Default Culture Selected is 'en'"));
    ASSERT_TRUE(OpenPage(c_nGeneralRow));
    ASSERT_TRUE(ClickPageRow(0));
    ASSERT_TRUE(Shows(c_BelowLanguageRows, c_PageBackground)) << "the language page";
    ASSERT_TRUE(ClickUntilShown(PageRow(1), c_QuestionOkTop, c_ButtonEnabled)) << "the question\n" << program.Log();
    ASSERT_TRUE(ClickAt(c_QuestionOkTop));
    ASSERT_TRUE(program.WaitForLog(c_szErrorShown)) << program.Log();
    EXPECT_TRUE(program.WaitForLog("ActivateRestartProcess() Failed. Errno=17")) << program.Log();
    ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
        return WaitFor([&] { return LastShown(program.Log()) != "UICommonCtrls::ErrorScreen"; },
                       std::chrono::milliseconds(5000));
    })) << program.Log();
    ASSERT_EQ("UIKit::SettingRootScreen", LastShown(program.Log())) << program.Log();
    EXPECT_TRUE(Shows(c_BelowLanguageRows, c_PageBackground)) << "the culture rows";
    EXPECT_TRUE(Shows(c_EnglishMark, c_Checked)) << "English still checked";
    EXPECT_TRUE(Shows(c_FrenchMark, c_Unchecked));
    EXPECT_NE("fr", CulturePreference(program));
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// scripts/run --scripted-modem's launcher: French chosen beside the scripted
// modem restarts the program in French, and the new instance finds the
// modem as the first did; the launcher runs on until it ends.
TEST_F(CommonCtrlsSettingsItemsProcessGuiTest, FrenchBesideTheScriptedModemRestartsInFrenchBesideIt)
{
    ProgramProcess program(m_Runtime.Path());
    program.RunThrough(KX_SANDBOX_RUN);
    ASSERT_TRUE(program.Start());
    const char* const found = "Device found: KXTEST KX-100";
    if (!program.WaitForLog(found, std::chrono::milliseconds(30000))) {
        if (program.Output().find("no private mount namespace here") != std::string::npos)
            GTEST_SKIP() << program.Output();
        FAIL() << program.Output() << "\nlog:\n" << program.Log();
    }
    ASSERT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area));
    ASSERT_TRUE(program.WaitForLog("Default Culture Selected is 'en'"));
    ASSERT_TRUE(OpenPage(c_nGeneralRowBesideModem));
    ASSERT_TRUE(ClickPageRow(0));
    ASSERT_TRUE(Shows(c_BelowLanguageRows, c_PageBackground)) << "the language page";
    ASSERT_TRUE(ClickUntilShown(PageRow(1), c_QuestionOkTop, c_ButtonEnabled)) << "the question\n" << program.Log();
    const EndRestarted endRestarted{program};
    ASSERT_TRUE(ClickAt(c_QuestionOkTop));
    ASSERT_TRUE(program.WaitForLog("Application was restarted.")) << program.Log() << "\noutput:\n" << program.Output();
    EXPECT_TRUE(program.WaitForLog("Default Culture Selected is 'fr'")) << program.Log();
    // The new instance's own discovery finds the modem again.
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::string log = program.Log();
            const size_t restarted = log.find("Application was restarted.");
            return restarted != std::string::npos && log.find(found, restarted) != std::string::npos;
        },
        std::chrono::milliseconds(30000)))
        << program.Log();
    EXPECT_TRUE(program.Process().Running()) << "the launcher ended with the first instance\n" << program.Output();
    EXPECT_NE(0, RestartedInstance(program));
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
    EXPECT_EQ(0, RestartedInstance(program)) << "SIGTERM passed on to the new instance";
}

// The SIM's rows of the About page (IMSI, +CNUM number, ICCID) with one SIM;
// another SIM in the same modem: its own values, as a start with only that
// SIM shows them, never the first's.
void FirstSim(ModemState& st)
{
    st.rssi = 25;
}
void SecondSim(ModemState& st)
{
    st.rssi = 25;
    st.imsi = "001010999999999";
    st.iccid = "89010100000000000099";
    st.msisdn = "+15559876543";
}

class AboutProcessGuiTest : public CommonCtrlsSettingsItemsProcessGuiTest
{
protected:
    // The About page opened from home once the modem's facts are there;
    // its SIM rows' pixels. The number and ICCID rows are hidden until
    // the modem has answered their reads, which the page asks for as it
    // opens: the rows are looked at once it has.
    std::vector<unsigned long> SimRows(ScriptedModem& modem)
    {
        EXPECT_TRUE(OpenPage(c_nAboutRow));
        EXPECT_TRUE(modem.WaitForCommand("AT+CNUM", 20000)) << "the page never read the number";
        EXPECT_TRUE(modem.WaitForCommand("AT+CRSM=176,12258,0,0,10", 20000)) << "the page never read the ICCID";
        EXPECT_TRUE(modem.WaitIdle(20000));
        // Scrolled with the wheel to the end of the list, where its thumb
        // reaches; wheel turns the list was not ready for, or rows added
        // after them, take one more round: a few at most.
        const wxPoint list = At(200, 200);
        const wxPoint thumb = At(c_ThumbAtEnd.x, c_ThumbAtEnd.y);
        const auto thumbAtEnd = [&] {
            return SameColour(ScreenShot::Grab(wxRect(thumb, wxSize(1, 1))).At(thumb.x, thumb.y), c_Thumb, 4);
        };
        EXPECT_TRUE(xdo::MouseMove(list.x, list.y));
        bool settled = false;
        for (int round = 0; round < 5 && !settled; ++round) {
            for (int i = 0; i < 12; ++i)
                EXPECT_TRUE(xdo::Click(5));
            if (!WaitForPixel(thumb.x, thumb.y, c_Thumb, nullptr, 4, std::chrono::milliseconds(4000)))
                continue;
            // Until two looks agree with the thumb still at the end: the
            // scrolling has ended and no row came meanwhile.
            std::vector<unsigned long> previous;
            settled = WaitForScreen(
                Screen(c_SimRows),
                [&](const ScreenShot&) {
                    std::vector<unsigned long> now = Pixels(c_SimRows);
                    const bool same = now == previous && thumbAtEnd();
                    previous.swap(now);
                    return same;
                },
                std::chrono::milliseconds(4000));
        }
        EXPECT_TRUE(settled) << "the About list did not come to rest at its end";
        return Pixels(c_SimRows);
    }
    void Plug(Sandbox& box, ScriptedModem& modem)
    {
        box.ShowClassDevice("ttyACM0");
        box.SetDevNumber("ttyACM0", modem.Path());
        Sandbox::Plug("ttyACM0", modem.Path());
    }
    void Unplug(Sandbox& box, ScriptedModem& modem)
    {
        box.HideClassDevice("ttyACM0");
        Sandbox::Unplug("ttyACM0");
        modem.Vanish();
    }
};

TEST_F(AboutProcessGuiTest, TheSimRowsFollowASimSwap)
{
    if (!InsideNamespace(std::chrono::milliseconds(200000)))
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem first;
    first.WithState(FirstSim);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, first));
    ASSERT_TRUE(ModemShown()) << program.Log();
    const std::vector<unsigned long> firstRows = SimRows(first);

    // The first modem gone from the dashboard before the second comes.
    Unplug(box, first);
    ASSERT_TRUE(ModemGone()) << program.Log();
    ScriptedModem second;
    second.WithState(SecondSim);
    Plug(box, second);
    ASSERT_TRUE(ModemShown()) << program.Log();
    // Back home from the About page, if it still shows.
    const wxPoint back = At(c_PageBackButton.x, c_PageBackButton.y);
    if (SameColour(ScreenShot::Grab(wxRect(back, wxSize(1, 1))).At(back.x, back.y), c_ButtonEnabled, 4)) {
        ASSERT_TRUE(ClickAt(c_PageBackButton));
        ASSERT_TRUE(Leaves(c_PageBackButtonFace, c_ButtonEnabled));
    }
    const std::vector<unsigned long> swapped = SimRows(second);
    EXPECT_EQ(0, program.Terminate()) << program.Output();
    Unplug(box, second);

    ScriptedModem only;
    only.WithState(SecondSim);
    ProgramProcess fresh(m_Runtime.Path());
    ASSERT_TRUE(StartShown(fresh));
    ASSERT_TRUE(fresh.WaitForLog("Device discovery started.")) << fresh.Log();
    Plug(box, only);
    ASSERT_TRUE(ModemShown()) << fresh.Log();
    const std::vector<unsigned long> secondRows = SimRows(only);
    EXPECT_EQ(0, fresh.Terminate()) << fresh.Output();

    EXPECT_NE(firstRows, secondRows) << "the two SIMs' rows look alike: the probe proves nothing";
    EXPECT_TRUE(swapped == secondRows) << "after the swap the rows are not the second SIM's alone";
}

// A link shortcut of the user's preferences, opened after the network test
// against a local server: the link reaches xdg-open as one argument, its
// shell characters untouched. With the server down the link goes to the
// connect plug-in, which starts a mobile connection (none comes up here)
// and opens nothing meanwhile.
class ShortcutProcessGuiTest : public CommonCtrlsSettingsItemsProcessGuiTest
{
protected:
    // The program with one link shortcut, testing against `port`; its
    // links page shown.
    void StartWithShortcut(ProgramProcess& program, int port)
    {
        SetPreference(program.UserFolder(), "TITLE", TString<wchar_t>(L"Help"), "Link1");
        SetPreference(program.UserFolder(), "LINK", TString<wchar_t>(Toolkit::UTF8::ToUNICODE(c_szLink)), "Link1");
        SetPreference(program.UserFolder(), "LinksCheckConnectivity", true);
        SetPreference(program.UserFolder(), "LinksTestAddress",
                      TString<wchar_t>(L"127.0.0.1:" + std::to_wstring(port)));
        ASSERT_TRUE(StartShown(program));
        ASSERT_TRUE(program.WaitForLog("***** N O R M A L *****:0"));
        ASSERT_TRUE(OpenPage(c_nLinksRow));
        ASSERT_TRUE(ClickPageRow(0));
    }

    static constexpr const char* c_szLink = "http://127.0.0.1/help?a=1&b=2;c";
};

TEST_F(ShortcutProcessGuiTest, AReachableServerOpensTheLinkAsOneArgument)
{
    HttpServer server("webclient/routes.py");
    ASSERT_TRUE(server.Running()) << server.Output();
    XdgOpenStub xdg;
    ProgramProcess program(m_Runtime.Path());
    StartWithShortcut(program, server.HttpPort());
    ASSERT_TRUE(WaitFor([&] { return !xdg.Calls().empty(); }, std::chrono::milliseconds(20000))) << program.Log();
    EXPECT_EQ((std::vector<std::vector<std::string>>{{c_szLink}}), xdg.Calls());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

TEST_F(ShortcutProcessGuiTest, AnUnreachableServerHandsTheLinkToTheConnectPlugin)
{
    int port = 0;
    {
        HttpServer server("webclient/routes.py");
        ASSERT_TRUE(server.Running()) << server.Output();
        port = server.HttpPort();
    }
    XdgOpenStub xdg;
    ProgramProcess program(m_Runtime.Path());
    StartWithShortcut(program, port);
    const std::string line = "WIFI3G begin 3G connection";
    ASSERT_TRUE(program.WaitForLog(line)) << program.Log();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
    const std::string log = program.Log();
    EXPECT_EQ(log.find(line), log.rfind(line)) << "one connection asked for";
    EXPECT_EQ(std::string::npos, log.find("no connect screen is loaded")) << log;
    EXPECT_TRUE(xdg.Calls().empty());
}

} // namespace
} // namespace kxtest
