// The staged program (build/stage) run as a process on the tests' Xvfb, in
// folders of the test's own: HOME and TMPDIR temporary, the run-time
// folder (log file and single-instance lock) one that two instances of a
// test can share, no D-Bus bus of the machine's. Skipped
// when the build's install prefix is not the staged tree (a build not
// configured by scripts/setup): the program would look for its files
// elsewhere.
#pragma once

#include "preferences/AppPreferences.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/RestartManagment.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <semaphore.h>
#include <string>
#include <vector>

namespace kxtest {

// WM_CLASS instance name of the program's windows.
const char* const c_szProgramWindow = "ArdentoneQuorrel";
// The dashboard's X name: the title wxWidgets makes of the program's name.
const char* const c_szDashboardName = "Ardentonequorrel";
// The log file, in the run-time folder.
const char* const c_szLogFile = "ArdentoneQuorrel.kxlog";
// The top of the sample pack's screens in dashboard coordinates: the
// screen placeholder at (0,24), the screens at (0,24) in it.
const int c_nScreenTop = 24 + 24;
// Where the sample pack's screens show their title (dashboard
// coordinates), and the settings pages theirs.
const wxRect c_ScreenTitle(10, c_nScreenTop + 8, 380, 18);
const wxRect c_PageTitle(4, c_nScreenTop + 4, 300, 18);
// Toolbar buttons as the toolbar lays them out (dashboard coordinates):
// the browser's Home, Settings, then Help, each its icon and label (the
// point is on Help's icon).
const wxPoint c_HelpButton(166, 12);
// The toolbar's Close button: after the spacer, at the right edge.
const wxPoint c_CloseButton(386, 12);
// The two shades the sample pack's lists (the settings page's among them)
// draw their rows in, one row in one, the next in the other.
const wxColour c_ListRowOdd(40, 40, 50);
const wxColour c_ListRowEven(50, 50, 60);

// What the run-time folder holds besides the log: the lock.
inline std::vector<std::string> LockFiles(const TempDir& runtime)
{
    std::vector<std::string> names = ListFolder(runtime.Path());
    names.erase(std::remove(names.begin(), names.end(), c_szLogFile), names.end());
    return names;
}

class ProgramProcess
{
public:
    // `runtimeDir`: where the lock lives (shared by the instances of a test).
    explicit ProgramProcess(const std::string& runtimeDir) : m_Runtime(runtimeDir) {}
    ~ProgramProcess()
    {
        if (LastStarted() == this)
            LastStarted() = nullptr;
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    // The instance started last (the one the test clicks), while it lives.
    static ProgramProcess*& LastStarted()
    {
        static ProgramProcess* last = nullptr;
        return last;
    }

    // The program is started as an argument of `launcher` from now on
    // (kx_sandbox_run: beside the scripted modem).
    void RunThrough(const std::string& launcher) { m_Launcher = launcher; }
    // The program is this executable from now on (a copy of the staged one
    // in a folder of the test's own, which the program takes as its own).
    void RunProgram(const std::string& program) { m_Program = program; }

    bool Start(const std::vector<std::string>& arguments = {"-apr", "sample"},
               const std::map<std::string, std::string>& extra = {})
    {
        std::vector<std::string> argv;
        if (!m_Launcher.empty())
            argv.push_back(m_Launcher);
        argv.push_back(m_Program);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::map<std::string, std::string> env{
            {"DISPLAY", GuiSession::Get().Display()},
            {"HOME", m_Home.Path()},
            {"TMPDIR", m_Tmp.Path()},
            {"XDG_RUNTIME_DIR", m_Runtime},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_Tmp.Path() + "/no-session-bus"},
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + m_Tmp.Path() + "/no-system-bus"},
            {"NO_AT_BRIDGE", "1"},
            {"GTK_A11Y", "none"},
            {"GTK_THEME", "Adwaita"},
            {"GDK_SCALE", "1"},
            {"LANG", "C.UTF-8"},
            {"LC_ALL", ""},
            {"LANGUAGE", ""}};
        // Under the sanitizers the program symbolizes: its leaks at exit are
        // matched against a suppression by function name too (wxExecute's
        // record of a child still running, tests/lsan.supp).
        if (const char* sanitizer = std::getenv("ASAN_OPTIONS"))
            env["ASAN_OPTIONS"] = std::string(sanitizer) + ":symbolize=1";
        for (const auto& e : extra)
            env[e.first] = e.second;
        // Not left on the display and the test's buses by a test that died.
        m_Process.EndWithThisProcess();
        LastStarted() = this;
        return m_Process.Start(argv, env, m_Tmp.File("output.txt"));
    }

    // Each read also notes when a new screen change first showed in it.
    std::string Log() const
    {
        std::string log = ReadFile(m_Runtime + "/" + c_szLogFile);
        NoteScreenChanges(log);
        return log;
    }
    // The program takes no click for a moment after it shows a screen (its
    // log says how long, once): waits until that moment has passed since
    // the test first read of the last screen change shown.
    void WaitOutScreenChange() const
    {
        const std::string log = Log();
        const std::string mark = "Clicks within ";
        const size_t at = log.find(mark);
        const std::chrono::milliseconds hold(at == std::string::npos ? 500
                                                                     : std::atol(log.c_str() + at + mark.size()));
        if (m_nScreensSeen == 0)
            return;
        const auto until = m_ScreenSeenAt + hold;
        WaitFor([&] { return std::chrono::steady_clock::now() >= until; }, hold + std::chrono::milliseconds(1000));
    }
    // The log holds `text` (the logger writes from a thread of its own).
    bool WaitForLog(const std::string& text, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return WaitFor([&] { return Log().find(text) != std::string::npos; }, deadline);
    }
    // SIGTERM, then the exit code (-1: a signal or no exit in time).
    int Terminate(std::chrono::milliseconds deadline = std::chrono::milliseconds(10000))
    {
        m_Process.Signal(SIGTERM);
        return m_Process.WaitExitCode(deadline);
    }
    std::string Output() const { return ReadFile(m_Tmp.File("output.txt")); }

    ChildProcess& Process() { return m_Process; }
    const TempDir& Tmp() const { return m_Tmp; }
    std::string Home() const { return m_Home.Path(); }
    // The user's data folder the program uses unless told otherwise.
    std::string UserFolder() const { return m_Home.File(".ArdentoneQuorrel/ArdentoneQuorrel"); }

private:
    void NoteScreenChanges(const std::string& log) const
    {
        size_t shown = 0;
        for (size_t at = log.find("Screen shown: "); at != std::string::npos; at = log.find("Screen shown: ", at + 1))
            ++shown;
        if (shown == m_nScreensSeen)
            return;
        m_nScreensSeen = shown;
        m_ScreenSeenAt = std::chrono::steady_clock::now();
    }

    mutable size_t m_nScreensSeen = 0;
    mutable std::chrono::steady_clock::time_point m_ScreenSeenAt;
    std::string m_Runtime;
    std::string m_Launcher;
    std::string m_Program = KX_STAGE_PROGRAM;
    TempDir m_Home;
    TempDir m_Tmp;
    ChildProcess m_Process;
};

// The restart request a closing instance leaves (RestartManagment's
// semaphore name, for the run-time folder of the test): while it is held,
// an instance that asks to restart is refused.
class RestartRequest
{
public:
    explicit RestartRequest(const std::string& runtime) : m_Env("XDG_RUNTIME_DIR", runtime.c_str())
    {
        m_Name = Toolkit::RestartManagment::GetSemaphoreName();
        sem_unlink(m_Name.c_str());
        m_pSemaphore = sem_open(m_Name.c_str(), O_CREAT | O_EXCL, 0600, 10);
    }
    ~RestartRequest() { Release(); }
    bool Ok() const { return m_pSemaphore != SEM_FAILED; }
    // The previous instance has ended its exit.
    void Release()
    {
        if (m_pSemaphore == SEM_FAILED)
            return;
        sem_unlink(m_Name.c_str());
        sem_close(m_pSemaphore);
        m_pSemaphore = SEM_FAILED;
    }

private:
    ScopedEnv m_Env;
    std::string m_Name;
    sem_t* m_pSemaphore = SEM_FAILED;
};

// The screen the log names last ("Screen shown: <name>"); empty when none.
inline std::string LastShown(const std::string& log)
{
    const std::string mark = "Screen shown: ";
    const size_t at = log.rfind(mark);
    if (at == std::string::npos)
        return std::string();
    const size_t end = log.find('\n', at);
    return log.substr(at + mark.size(), end == std::string::npos ? std::string::npos : end - at - mark.size());
}

// Writes a preference into a user folder (ProgramProcess::UserFolder, or
// one "-cache" names) before the program reads it; "App" unless another
// section is named.
template <class Value>
void SetPreference(const std::string& userFolder, const char* key, Value value, const char* section = "App")
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(
        section, L"/nonexistent/kx-config", Toolkit::UTF8::ToUNICODE(userFolder));
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(preferences->Set(key, value));
}

// The program's dashboard on screen, with its area. Every real press of
// the left button waits out the moment after a screen change in which the
// program takes no click.
class ProgramGuiTest : public ::testing::Test
{
protected:
    ProgramGuiTest()
        : m_PreviousBeforePress(xdo::SetBeforePress([this] {
              if (const ProgramProcess* program = ProgramProcess::LastStarted())
                  program->WaitOutScreenChange();
          }))
    {
    }
    ~ProgramGuiTest() override { xdo::SetBeforePress(m_PreviousBeforePress); }

    void SetUp() override
    {
        KX_REQUIRE_GUI();
        if (!KX_STAGE_RUNS)
            GTEST_SKIP() << "the build installs for " << KX_INSTALL_PREFIX_OF_BUILD
                            << ", not its staged tree: configure it through scripts/setup";
    }

    // Starts the program and waits for its dashboard.
    ::testing::AssertionResult StartShown(ProgramProcess& program, const std::vector<std::string>& arguments = {
                                                                       "-apr", "sample"})
    {
        return StartShownWith(program, {}, arguments);
    }
    // The same with variables of its own in the program's environment (a
    // private system bus).
    ::testing::AssertionResult StartShownWith(ProgramProcess& program,
                                              const std::map<std::string, std::string>& extra,
                                              const std::vector<std::string>& arguments = {"-apr", "sample"})
    {
        if (!program.Start(arguments, extra))
            return ::testing::AssertionFailure() << "the program did not start";
        if (!WaitForTopLevel(c_szProgramWindow, m_Area))
            return ::testing::AssertionFailure() << "no dashboard shown; log:\n"
                                                 << program.Log() << "\noutput:\n"
                                                 << program.Output();
        return ::testing::AssertionSuccess();
    }
    // A point of the dashboard in screen coordinates.
    wxPoint At(int x, int y) const { return wxPoint(m_Area.x + x, m_Area.y + y); }
    // The dashboard shows `colour` at `point` (dashboard coordinates).
    ::testing::AssertionResult Shows(const wxPoint& point, const wxColour& colour)
    {
        wxColour seen;
        if (WaitForPixel(At(point.x, point.y).x, At(point.x, point.y).y, colour, &seen, 4,
                         std::chrono::milliseconds(20000)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "saw " << ColourText(seen) << " for " << ColourText(colour);
    }
    // Some pixel of the area (dashboard coordinates) shows the colour,
    // within the tolerance (smoothed text, scaled images).
    bool ShowsInArea(const wxRect& area, const wxColour& colour, int tolerance)
    {
        const wxRect onScreen(At(area.x, area.y), area.GetSize());
        return WaitForScreen(
            onScreen,
            [&](const ScreenShot& shot) {
                for (int y = onScreen.y; y < onScreen.GetBottom(); ++y)
                    for (int x = onScreen.x; x < onScreen.GetRight(); ++x)
                        if (SameColour(shot.At(x, y), colour, tolerance))
                            return true;
                return false;
            },
            std::chrono::milliseconds(20000));
    }
    // The point no longer shows the colour.
    bool Leaves(const wxPoint& point, const wxColour& colour)
    {
        const wxPoint p = At(point.x, point.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)), [&](const ScreenShot& shot) { return !SameColour(shot.At(p.x, p.y), colour, 4); },
            std::chrono::milliseconds(20000));
    }
    // An area of the dashboard in screen coordinates.
    wxRect Screen(const wxRect& r) const { return wxRect(At(r.x, r.y), r.GetSize()); }
    // Some text is drawn in the area (a light pixel on the dark skins), or,
    // `expected` false, none is.
    bool HasText(const wxRect& area, bool expected = true)
    {
        return WaitForScreen(
            Screen(area), [&](const ScreenShot& shot) { return Lit(shot, area) == expected; },
            std::chrono::milliseconds(20000));
    }
    // A grab shows a light pixel (text on the dark skins) in the area
    // (dashboard coordinates).
    bool Lit(const ScreenShot& shot, const wxRect& area) const
    {
        const wxRect r = Screen(area);
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x) {
                const wxColour c = shot.At(x, y);
                if (c.Red() > 180 && c.Green() > 180 && c.Blue() > 180)
                    return true;
            }
        return false;
    }
    // The pixels of an area of the dashboard (dashboard coordinates) as the
    // screen shows them now; empty when the screen cannot be read.
    std::vector<wxColour> Pixels(const wxRect& area)
    {
        const wxRect onScreen = Screen(area);
        const ScreenShot shot = ScreenShot::Grab(onScreen);
        std::vector<wxColour> pixels;
        if (!shot.Ok())
            return pixels;
        for (int y = onScreen.y; y <= onScreen.GetBottom(); ++y)
            for (int x = onScreen.x; x <= onScreen.GetRight(); ++x)
                pixels.push_back(shot.At(x, y));
        return pixels;
    }
    // The pixels of an area once three grabs in a row agree (a screen
    // that slid in is painted a control at a time); empty when they never
    // do within the bound.
    std::vector<wxColour> SettledPixels(const wxRect& area,
                                        std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        std::vector<wxColour> last = Pixels(area);
        int agreeing = 0;
        if (!WaitFor(
                [&] {
                    std::vector<wxColour> now = Pixels(area);
                    agreeing = SamePixels(now, last) ? agreeing + 1 : 0;
                    last = now;
                    return agreeing >= 2;
                },
                bound))
            return std::vector<wxColour>();
        return last;
    }
    static bool SamePixels(const std::vector<wxColour>& a, const std::vector<wxColour>& b)
    {
        if (a.size() != b.size() || a.empty())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameColour(a[i], b[i], 2))
                return false;
        return true;
    }
    // The area comes to look as `pixels` (`same`), or other than them
    // (within a bound).
    bool Becomes(const wxRect& area, const std::vector<wxColour>& pixels, bool same = true,
                 std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        return WaitFor([&] { return SamePixels(Pixels(area), pixels) == same; }, bound);
    }
    // A click at a point of the dashboard, the pointer resting on it first.
    // The pointer then rests in the dashboard's bottom right corner: left
    // where it clicked, the tooltip of what lies under it (a new screen's
    // control too, or a toolbar button laid out again) shows after a moment
    // and covers what the test reads next; from the corner one falls below
    // the window. Inside the window still, keys typed next go to it.
    // `stay`: the pointer stays where it clicked (the test reads the look of
    // what lies under it).
    ::testing::AssertionResult ClickAt(wxPoint at, bool stay = false)
    {
        const wxPoint p = At(at.x, at.y);
        if (!xdo::MouseMove(p.x, p.y) || !xdo::Click())
            return ::testing::AssertionFailure() << "xdotool failed";
        return stay ? ::testing::AssertionSuccess() : PointerAway();
    }
    // The pointer to its resting place, the dashboard's bottom right corner.
    ::testing::AssertionResult PointerAway()
    {
        const wxPoint rest = At(m_Area.width - 2, m_Area.height - 2);
        if (!xdo::MouseMove(rest.x, rest.y))
            return ::testing::AssertionFailure() << "xdotool failed";
        return ::testing::AssertionSuccess();
    }
    // A click at `at` until `shown` holds: a click the dashboard was not
    // ready for (a page still sliding in) is lost, so one more then.
    ::testing::AssertionResult ClickUntil(wxPoint at, const std::function<bool()>& shown)
    {
        for (int tries = 0; tries < 2; ++tries) {
            ::testing::AssertionResult clicked = ClickAt(at);
            if (!clicked)
                return clicked;
            if (shown())
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "nothing shown after two clicks at " << at.x << "," << at.y;
    }

    // The sample toolbar's first buttons, on their icons: the browser's
    // Home (68 wide) in the dashboard's Home place, then Settings.
    static wxPoint HomeButton() { return wxPoint(14, 12); }
    static wxPoint SettingsButton() { return wxPoint(82, 12); }
    // The settings page's root list shows a row at `probe` (its rows'
    // colours, which home never shows there).
    bool SettingsShown(std::chrono::milliseconds bound = std::chrono::milliseconds(10000))
    {
        const wxPoint p = At(300, 84);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) {
                return IsSettingsRowColour(shot.At(p.x, p.y));
            },
            bound);
    }
    // The sample settings rows' two shades.
    static bool IsSettingsRowColour(const wxColour& c)
    {
        return SameColour(c, c_ListRowOdd, 4) || SameColour(c, c_ListRowEven, 4);
    }
    // Home is the browser's screen: the settings page opened from the
    // toolbar, as a user does.
    ::testing::AssertionResult OpenSettings()
    {
        return ClickUntil(SettingsButton(), [&] { return SettingsShown(); });
    }

    TempDir m_Runtime;
    wxRect m_Area;
    std::function<void()> m_PreviousBeforePress;
};

} // namespace kxtest
