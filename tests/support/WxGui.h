// wxWidgets with its GUI for a test (windows, fonts): a private Xvfb on a
// free display number and the GTK application, started once per process on
// first use and kept until the process ends (GTK cannot be brought up
// twice); the server ends with the process's connection. Ask for it before
// any WxScope of the test. Tests that get no display skip with the reason.
// The look is pinned (Adwaita, scale 1, the fonts fontconfig finds: DejaVu
// from fonts-dejavu-core), so measured texts do not follow the machine.
//
// Helpers for GUI tests (gui/WxGuiSupport.cpp, library kx_gui_test_support):
// the event loop run until a condition holds or a deadline passes (timers,
// idle and posted events only run in the loop: never sleep), pixels of the
// screen (the root window, as the X server shows it: shapes, children and
// all) and input through xdotool, which the X server delivers like a user's.
// Only for test executables that link the GUI libraries of wxWidgets.
#pragma once

#include "support/ChildProcess.h"
#include "support/HangReport.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

class wxWindow;

namespace kxtest {

// From here on, the first failure of each test saves a picture of the
// whole test display, taken at once while the windows under test are still
// up, into the folder KX_FAILURE_SHOTS names (nothing when it is unset).
void PictureEachFailure();
// From here on, the top-level windows a test leaves are destroyed when it
// ends (CloseTestWindows).
void CloseWindowsAfterEachTest();
// Destroys every top-level window of this process (hidden ones and those
// waiting to be deleted too) and runs the loop until the X server shows none
// of them (up to 2 s).
void CloseTestWindows();

// The tests' application. wxWidgets' own log, made whenever no log target is
// set (before the program's logger, after it went), keeps the errors logged
// through it for a message box shown when it is flushed, at the latest at
// exit, which no one answers: a failed test then hung until CTest's
// time-out. Here that log writes to the standard error.
class TestApp : public wxApp
{
protected:
    class Traits : public wxGUIAppTraits
    {
    public:
        wxLog* CreateLogTarget() override { return new wxLogStderr; }
    };
    wxAppTraits* CreateTraits() override { return new Traits; }
};

// An application object of a test's own (the program's, to call its start
// phases) beside the process's. wxWidgets makes every new application
// object the process's (wxTheApp) and leaves none when it goes, while what
// it set up once per process stays with the one it had: the SIGCHLD
// handler of its first wxExecute wakes wxTheApp's signal pipe, which only
// the application that installed the handler has. So the process's
// application is put back once this one is made, and again once it is gone.
template <class A>
class SideApp
{
public:
    SideApp() { wxAppConsole::SetInstance(m_Keeper.m_pProcessApp); }
    // The process's application may have come meanwhile (the GUI session
    // the test asked for after making this one).
    ~SideApp()
    {
        if (wxAppConsole::GetInstance() != &m_App)
            m_Keeper.m_pProcessApp = wxAppConsole::GetInstance();
    }
    A& operator*() { return m_App; }
    A* operator->() { return &m_App; }
    A* get() { return &m_App; }

    SideApp(const SideApp&) = delete;
    SideApp& operator=(const SideApp&) = delete;

private:
    // Made before the side application and gone after it.
    struct Keeper
    {
        wxAppConsole* m_pProcessApp = wxAppConsole::GetInstance();
        ~Keeper() { wxAppConsole::SetInstance(m_pProcessApp); }
    };
    Keeper m_Keeper;
    A m_App;
};

class GuiSession
{
public:
    // The process's session; Ok() false (with Why()) when no display could
    // be had.
    static GuiSession& Get()
    {
        static GuiSession session;
        return session;
    }
    bool Ok() const { return m_bOk; }
    // Names this session's display to the processes the test starts from
    // here on, so that a test re-run of its own uses it rather than a
    // server of its own.
    void ShareDisplay() const { ::setenv(c_szSharedDisplay, m_Display.c_str(), 1); }
    static constexpr const char* c_szSharedDisplay = "KX_TEST_SHARED_DISPLAY";
    const std::string& Why() const { return m_Why; }
    const std::string& Display() const { return m_Display; }

private:
    // The process named by an X server's lock file (its pid as text), 0
    // when there is none yet.
    static pid_t LockOwner(const std::string& lock) { return static_cast<pid_t>(std::atol(ReadFile(lock).c_str())); }
    GuiSession()
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            m_Why = "Xvfb is not installed (run scripts/setup)";
            return;
        }
        // A test re-run in a private namespace draws on its parent's display
        // (ShareDisplay), where the parent probes the pixels.
        if (const char* shared = std::getenv(c_szSharedDisplay))
            m_Display = shared;
        const int first = 100 + static_cast<int>(::getpid() % 400);
        for (int n = first; n < first + 40 && m_Display.empty(); ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat st;
            if (::stat(lock.c_str(), &st) == 0 || ::stat(socket.c_str(), &st) == 0)
                continue;
            std::unique_ptr<ChildProcess> x(new ChildProcess);
            // A black root (-br): pixels outside a shaped window read black.
            // No auto-repeat (-r): on a loaded machine a key typed through
            // xdotool may stay down long enough to repeat.
            if (!x->Start({"/usr/bin/Xvfb", ":" + std::to_string(n), "-nolisten", "tcp", "-terminate", "-br", "-r",
                           "-screen", "0", "1024x768x24"}))
                continue;
            // Up when its socket appears and its lock names it: another
            // test may have taken the same free number a moment earlier,
            // whose socket then shows while ours is still failing (two
            // tests on one display click into each other's windows).
            if (WaitFor([&] { return (::stat(socket.c_str(), &st) == 0 && LockOwner(lock) > 0) || !x->Running(); }) &&
                x->Running() && LockOwner(lock) == x->Pid()) {
                m_Display = ":" + std::to_string(n);
                m_Server = std::move(x);
            }
        }
        if (m_Display.empty()) {
            m_Why = "no Xvfb display could be started";
            return;
        }
        ::setenv("DISPLAY", m_Display.c_str(), 1);
        // No accessibility bridge and no session bus started on the display:
        // they would outlive the test and keep the server alive.
        ::setenv("NO_AT_BRIDGE", "1", 1);
        ::setenv("GTK_A11Y", "none", 1);
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kxtest-no-session-bus", 1);
        // One look whatever the machine's settings.
        ::setenv("GTK_THEME", "Adwaita", 1);
        ::setenv("GDK_SCALE", "1", 1);
        ::setenv("GDK_DPI_SCALE", "1", 1);
        ::setenv("GDK_BACKEND", "x11", 1);
        // Nothing in the tests draws through GL: GTK would load the GL
        // driver only to choose its visuals (tens of MB and a fifth of a
        // GUI test process's start).
        ::setenv("GDK_GL", "disable", 1);
        wxApp::SetInstance(new TestApp);
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        m_bOk = wxInitialize(argc, argv);
        // A GUI assertion would open a modal dialog no one answers.
        wxSetAssertHandler(&GuiSession::OnAssert);
        if (!m_bOk) {
            m_Why = "wxWidgets could not open the display " + m_Display;
            m_Server->Kill();
            return;
        }
        PictureEachFailure();
        CloseWindowsAfterEachTest();
        // The windowing toolkit keeps its connection until the process ends;
        // the server (-terminate) ends when that connection closes. Killing
        // it earlier would make the toolkit abort the process at exit.
        m_pServer = m_Server.release();
    }
    ~GuiSession()
    {
        // wxWidgets' image and animation handlers go with it, not as leaks.
        if (m_bOk)
            wxUninitialize();
    }

    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion in " << func.utf8_str() << ": "
                                              << cond.utf8_str() << " " << msg.utf8_str();
        // The toolkit's file and line say little of which caller gave it
        // what: the first assertion shows the stacks.
        static std::atomic<bool> s_bStacksShown{false};
        if (!s_bStacksShown.exchange(true)) {
            std::fprintf(stderr, "Stacks at the first wxWidgets assertion:\n");
            PrintAllStacks();
        }
    }

    bool m_bOk = false;
    std::string m_Why;
    std::string m_Display;
    std::unique_ptr<ChildProcess> m_Server;
    ChildProcess* m_pServer = nullptr; // left running on purpose, see above
};

// A label's text as one line: a text control wraps a long one to its
// width at its spaces.
template <class Text>
Text OneLine(Text text)
{
    for (auto& c : text)
        if (c == L'\n')
            c = L' ';
    return text;
}

// Runs the GUI event loop (native events, timers, posted events, idle
// processing) until `condition` holds; false when `deadline` passed first.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));

// Empty when `window` is shown on screen and no shown sibling of it, nor of
// a parent of it below `top`, overlaps its rectangle (siblings' stacking is
// the toolkit's, so any overlap counts); otherwise what hides or covers it.
std::string WhatCovers(wxWindow* window, wxWindow* top);

// Counts the events of some types the application processes, whatever
// window they go to, from its construction on: a test that gives input
// through xdotool waits until the input was handled, also when it must
// change nothing.
class EventCounter
{
public:
    explicit EventCounter(const std::vector<int>& types);
    ~EventCounter();
    int Count() const;
    // Runs the loop until `count` events were counted.
    bool WaitFor(int count, std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));

    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> m_pFilter;
};

// Pixels of the screen, read from the X server. Probes take screen
// coordinates (a window's ClientToScreen).
class ScreenShot
{
public:
    // The area of the root window; empty (Ok() false) when it cannot be
    // read.
    static ScreenShot Grab(const wxRect& area);
    bool Ok() const { return !m_Pixels.empty(); }
    // The colour at a screen point inside the area.
    wxColour At(int x, int y) const;
    const wxRect& Area() const { return m_Area; }
    // Written as a PNG file; false when it could not be.
    bool SavePng(const std::string& file) const;

private:
    wxRect m_Area;
    std::vector<unsigned char> m_Pixels;  // RGB rows
};

// True when two colours differ by at most `tolerance` in each of red,
// green and blue.
bool SameColour(const wxColour& a, const wxColour& b, int tolerance = 0);
std::string ColourText(const wxColour& colour);

// Runs the loop until the screen shows `colour` at (x, y) (screen
// coordinates); false with the last colour seen in `seen` when the
// deadline passed first.
bool WaitForPixel(int x, int y, const wxColour& colour, wxColour* seen = nullptr, int tolerance = 2,
                  std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));
// The same for a condition over a whole area of the screen.
bool WaitForScreen(const wxRect& area, const std::function<bool(const ScreenShot&)>& condition,
                   std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));

// The viewable top-level windows of the test display by their names (the
// X window name), bottom to top: the X stacking order, which a raise
// changes (the test display has no window manager to reparent them).
std::vector<std::string> StackedWindowNames();
// The place of the window named `name` in that order (0 the lowest); -1
// when none is shown.
int StackLevel(const std::string& name);

// The viewable top-level window named `name` asks for the user's attention:
// its WM_HINTS carry the urgency flag. False when it does not, or when no
// such window is shown.
bool IsUrgent(const std::string& name);

// A top-level window another process shows on the test display: the first
// viewable normal window whose WM_CLASS instance name is `instance`, a
// child of the root or held in a window manager's frame; its area in
// screen coordinates. Tool windows of the same program (its notification
// pop-ups) do not count. False when there is none.
bool FindShownTopLevel(const std::string& instance, wxRect& area);
// Polls the X server (another process's window: no event of ours tells)
// until such a window is shown (or, with `shown` false, none is); false
// when the deadline passed first.
bool WaitForTopLevel(const std::string& instance, wxRect& area, bool shown = true,
                     std::chrono::milliseconds deadline = std::chrono::milliseconds(20000));

// A window manager (openbox) on the test display for a scope: without one
// a window cannot be minimised. Ok() false, with Why(), when it could not
// be started; it ends with the scope.
class WindowManagerScope
{
public:
    WindowManagerScope();
    ~WindowManagerScope();
    bool Ok() const { return m_bOk; }
    const std::string& Why() const { return m_Why; }

    WindowManagerScope(const WindowManagerScope&) = delete;
    WindowManagerScope& operator=(const WindowManagerScope&) = delete;

private:
    ChildProcess m_Process;
    bool m_bOk = false;
    std::string m_Why;
};

// Input as a user gives it, through xdotool on the test display. Each
// returns once the X server has the event; the application sees it when
// the loop runs. False when xdotool failed.
namespace xdo {
// Runs before each press of the left button (Click, DoubleClick, MouseDown): a
// fixture whose windows take no click for a while waits that out there.
// Empty: none. Returns the hook it replaces.
std::function<void()> SetBeforePress(std::function<void()> hook);
bool MouseMove(int x, int y);
// Buttons 1 left, 2 middle, 3 right, 4 and 5 the wheel.
bool MouseDown(int button = 1);
bool MouseUp(int button = 1);
bool Click(int button = 1);
// Two clicks 80 ms apart, as a user's double click.
bool DoubleClick(int button = 1);
// Key names as xdotool takes them ("Return", "ctrl+Return", "F1").
bool Key(const std::string& keys);
bool KeyDown(const std::string& keys);
bool KeyUp(const std::string& keys);
} // namespace xdo

} // namespace kxtest

// Skips the test when there is no display.
#define KX_REQUIRE_GUI()                                                 \
    do {                                                                 \
        if (!::kxtest::GuiSession::Get().Ok())                           \
            GTEST_SKIP() << ::kxtest::GuiSession::Get().Why();           \
    } while (0)
