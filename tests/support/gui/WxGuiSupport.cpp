// The event-loop pump, screen pixels and xdotool input of WxGui.h. Xlib is
// kept in this file: its macros would clash with test code.
#include "support/WxGui.h"

#include "support/TempDir.h"
#include "support/Wait.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kxtest {

namespace {

// A connection of the tests' own to the display, opened once.
Display* ScreenConnection()
{
    static Display* display = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { display = XOpenDisplay(std::getenv("DISPLAY")); });
    return display;
}

// One channel of a pixel from its mask (24-bit true colour and the like).
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned char>(value * 255 / max);
}

// One pass of the loop: what is ready now, then posted events and idle
// processing.
void RunReady(wxEventLoopBase& loop)
{
    while (loop.Pending())
        loop.Dispatch();
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

bool Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv) == 0;
}

// Puts every keysym of an xdotool key list ("shift+udiaeresis") that the
// display's keyboard lacks on a free keycode, for the rest of the display's
// life, as a keyboard that has the key. Left to xdotool, such a key is
// bound for the press only and unbound right after: an application that
// reads the mapping once the binding is gone (a loaded machine) gets no
// character.
void KeepKeysymsMapped(const std::string& keys)
{
    std::vector<KeySym> missing;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t end = keys.find_first_of("+ ", start);
        if (end == std::string::npos)
            end = keys.size();
        const std::string name = keys.substr(start, end - start);
        start = end + 1;
        const KeySym sym = name.size() > 1 ? XStringToKeysym(name.c_str()) : NoSymbol;
        if (sym != NoSymbol)
            missing.push_back(sym);
    }
    if (missing.empty())
        return;
    Display* display = XOpenDisplay(std::getenv("DISPLAY"));
    if (!display)
        return;
    int low = 0, high = 0, per = 0;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &per);
    if (!map) {
        XCloseDisplay(display);
        return;
    }
    int next = high;
    for (KeySym sym : missing) {
        if (XKeysymToKeycode(display, sym) != 0)
            continue;
        // The highest keycode with no symbol at all.
        while (next >= low) {
            bool empty = true;
            for (int i = 0; i < per; ++i)
                empty = empty && map[(next - low) * per + i] == NoSymbol;
            if (empty)
                break;
            --next;
        }
        if (next < low)
            break;
        KeySym lower = NoSymbol, upper = NoSymbol;
        XConvertCase(sym, &lower, &upper);
        KeySym both[2] = {lower, upper};
        XChangeKeyboardMapping(display, next, 2, both, 1);
        --next;
    }
    XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!loop) {
        own.reset(new wxGUIEventLoop);
        activate.reset(new wxEventLoopActivator(own.get()));
        loop = own.get();
    }
    const auto end = std::chrono::steady_clock::now() + Patient(deadline);
    for (;;) {
        RunReady(*loop);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Blocks until an event (a timer, X input) or 5 ms.
        loop->DispatchTimeout(5);
    }
}

namespace {

std::string RectText(const wxRect& r)
{
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

} // namespace

std::string WhatCovers(wxWindow* window, wxWindow* top)
{
    if (!window)
        return "no window";
    if (!window->IsShownOnScreen())
        return "\"" + window->GetName().ToStdString() + "\" is hidden";
    const wxRect area = window->GetScreenRect();
    for (wxWindow* w = window; w && w != top && w->GetParent(); w = w->GetParent()) {
        for (wxWindow* sibling : w->GetParent()->GetChildren()) {
            if (sibling == w || !sibling->IsShown() || sibling->IsTopLevel())
                continue;
            if (sibling->GetScreenRect().Intersects(area))
                return "\"" + sibling->GetName().ToStdString() + "\" " + RectText(sibling->GetScreenRect()) +
                       " lies over \"" + window->GetName().ToStdString() + "\" " + RectText(area);
        }
    }
    return std::string();
}

class EventCounter::Filter : public wxEventFilter
{
public:
    explicit Filter(const std::vector<int>& types) : m_Types(types) { wxEvtHandler::AddFilter(this); }
    ~Filter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        for (int type : m_Types)
            if (event.GetEventType() == type)
                ++m_nCount;
        return Event_Skip;
    }
    int m_nCount = 0;

private:
    std::vector<int> m_Types;
};

EventCounter::EventCounter(const std::vector<int>& types) : m_pFilter(new Filter(types)) {}

EventCounter::~EventCounter() {}

int EventCounter::Count() const
{
    return m_pFilter->m_nCount;
}

bool EventCounter::WaitFor(int count, std::chrono::milliseconds deadline)
{
    return PumpUntil([&] { return m_pFilter->m_nCount >= count; }, deadline);
}

namespace {

// The first item of a window's property of 32-bit items (an atom, a
// window), as Xlib hands it back; false when the window has none.
bool FirstPropertyItem(Display* display, Window window, const char* name, unsigned long& item)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                                          &items, &after, &data);
    const bool found = status == Success && data && items > 0 && format == 32;
    if (found)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return found;
}

// The viewable children of the root with their names, bottom to top.
std::vector<std::pair<Window, std::string>> NamedTopLevels(Display* display)
{
    std::vector<std::pair<Window, std::string>> windows;
    XSync(display, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            windows.emplace_back(children[i], name);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

} // namespace

std::vector<std::string> StackedWindowNames()
{
    std::vector<std::string> names;
    if (Display* display = ScreenConnection())
        for (const auto& window : NamedTopLevels(display))
            names.push_back(window.second);
    return names;
}

int StackLevel(const std::string& name)
{
    const std::vector<std::string> names = StackedWindowNames();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

bool IsUrgent(const std::string& name)
{
    Display* display = ScreenConnection();
    if (!display)
        return false;
    for (const auto& window : NamedTopLevels(display)) {
        if (window.second != name)
            continue;
        XWMHints* hints = XGetWMHints(display, window.first);
        const bool urgent = hints && (hints->flags & XUrgencyHint) != 0;
        if (hints)
            XFree(hints);
        if (urgent)
            return true;
    }
    return false;
}

ScreenShot ScreenShot::Grab(const wxRect& area)
{
    ScreenShot shot;
    Display* display = ScreenConnection();
    if (!display || area.width <= 0 || area.height <= 0)
        return shot;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.m_Area = area;
    shot.m_Pixels.resize(static_cast<size_t>(area.width) * area.height * 3);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &shot.m_Pixels[(static_cast<size_t>(y) * area.width + x) * 3];
            out[0] = Channel(pixel, image->red_mask);
            out[1] = Channel(pixel, image->green_mask);
            out[2] = Channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

bool ScreenShot::SavePng(const std::string& file) const
{
    if (!Ok())
        return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(m_Area.width, m_Area.height, false);
    std::copy(m_Pixels.begin(), m_Pixels.end(), image.GetData());
    return image.SaveFile(wxString::FromUTF8(file.c_str()), wxBITMAP_TYPE_PNG);
}

namespace {

// Names its pictures after the test that runs, read when a test starts
// (or when it is added, during one): gtest holds its lock while it reports
// a result, so the current test cannot be asked then.
class FailurePictures : public ::testing::EmptyTestEventListener
{
public:
    explicit FailurePictures(const ::testing::TestInfo* running)
    {
        if (running)
            m_Test = std::string(running->test_suite_name()) + "." + running->name();
    }
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        m_Test = std::string(test.test_suite_name()) + "." + test.name();
        m_bTaken = false;
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        const char* folder = std::getenv("KX_FAILURE_SHOTS");
        if (!result.failed() || m_bTaken || !folder || !*folder)
            return;
        m_bTaken = true;
        Display* display = ScreenConnection();
        if (!display)
            return;
        const int screen = DefaultScreen(display);
        const ScreenShot shot =
            ScreenShot::Grab(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
        ::mkdir(folder, 0755);
        const std::string file = std::string(folder) + "/" + m_Test + "-" + std::to_string(::getpid()) + ".png";
        if (shot.SavePng(file))
            std::fprintf(stderr, "The test display at this failure: %s\n", file.c_str());
    }

private:
    std::string m_Test = "unknown";
    bool m_bTaken = false;
};

// The viewable top-level windows of this process on the display, as the X
// server has them (not as wxWidgets does).
int OwnShownWindows()
{
    Display* display = ScreenConnection();
    if (!display)
        return 0;
    const unsigned long self = static_cast<unsigned long>(::getpid());
    int count = 0;
    for (const auto& window : NamedTopLevels(display)) {
        unsigned long pid = 0;
        if (FirstPropertyItem(display, window.first, "_NET_WM_PID", pid) && pid == self)
            ++count;
    }
    return count;
}

// A window a test left shown would lie over the next test's, take its
// clicks and show in its pictures.
class WindowsGoWithTheirTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo&) override { CloseTestWindows(); }
};

} // namespace

// Destroy() alone does not take a window off the screen: the last shown
// top-level window is not hidden but deleted at the next idle time, and the
// toolkit's requests that unmap it wait in its connection's buffer until its
// loop runs again, maybe only once the next test started a program whose
// window then lies under ours.
void CloseTestWindows()
{
    const wxWindowList windows = wxTopLevelWindows;
    for (wxWindow* window : windows) {
        window->Hide();
        if (!wxPendingDelete.Member(window))
            window->Destroy();
    }
    if (!PumpUntil([] { return wxTopLevelWindows.empty() && wxPendingDelete.empty() && OwnShownWindows() == 0; },
                   std::chrono::milliseconds(2000)))
        std::fprintf(stderr, "%zu top-level windows (%d shown) outlived their test\n", wxTopLevelWindows.size(),
                     OwnShownWindows());
}

void CloseWindowsAfterEachTest()
{
    static std::once_flag once;
    std::call_once(once, [] { ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsGoWithTheirTest); });
}

void PictureEachFailure()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ::testing::UnitTest* tests = ::testing::UnitTest::GetInstance();
        tests->listeners().Append(new FailurePictures(tests->current_test_info()));
    });
}

wxColour ScreenShot::At(int x, int y) const
{
    if (!Ok() || !m_Area.Contains(x, y))
        return wxColour();
    const unsigned char* p =
        &m_Pixels[(static_cast<size_t>(y - m_Area.y) * m_Area.width + (x - m_Area.x)) * 3];
    return wxColour(p[0], p[1], p[2]);
}

bool SameColour(const wxColour& a, const wxColour& b, int tolerance)
{
    if (!a.IsOk() || !b.IsOk())
        return false;
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

std::string ColourText(const wxColour& colour)
{
    if (!colour.IsOk())
        return "(none)";
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.Red(), colour.Green(), colour.Blue());
    return text;
}

bool WaitForPixel(int x, int y, const wxColour& colour, wxColour* seen, int tolerance,
                  std::chrono::milliseconds deadline)
{
    wxColour last;
    const bool found = PumpUntil(
        [&] {
            last = ScreenShot::Grab(wxRect(x, y, 1, 1)).At(x, y);
            return SameColour(last, colour, tolerance);
        },
        deadline);
    if (seen)
        *seen = last;
    return found;
}

bool WaitForScreen(const wxRect& area, const std::function<bool(const ScreenShot&)>& condition,
                   std::chrono::milliseconds deadline)
{
    return PumpUntil([&] { return condition(ScreenShot::Grab(area)); }, deadline);
}

namespace {

// The client window of `instance` at or below `window` (a window manager's
// frame holds the client one level down), else 0.
Window FindClient(Display* display, Window window, const std::string& instance, int depth)
{
    XClassHint hint = {nullptr, nullptr};
    if (XGetClassHint(display, window, &hint)) {
        const bool match = hint.res_name && instance == hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return match ? window : 0;
    }
    if (depth == 0)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindClient(display, children[i], instance, depth - 1);
    if (children)
        XFree(children);
    return found;
}

// A window the toolkit marked as other than a normal one: a utility or
// tool window, such as the notification pop-ups beside the dashboard.
bool IsAsideWindow(Display* display, Window window)
{
    unsigned long type = None;
    return FirstPropertyItem(display, window, "_NET_WM_WINDOW_TYPE", type) &&
           type != XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", True);
}

} // namespace

bool FindShownTopLevel(const std::string& instance, wxRect& area)
{
    Display* display = ScreenConnection();
    if (!display)
        return false;
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const Window client = FindClient(display, children[i], instance, 2);
        if (!client || !XGetWindowAttributes(display, client, &attributes) || attributes.map_state != IsViewable ||
            IsAsideWindow(display, client))
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, client, root, 0, 0, &x, &y, &child);
        area = wxRect(x, y, attributes.width, attributes.height);
        found = true;
    }
    if (children)
        XFree(children);
    return found;
}

namespace {

// A window manager owns the display: the root names its check window.
bool WindowManagerRuns(Display* display)
{
    unsigned long check = None;
    return FirstPropertyItem(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", check);
}

} // namespace

WindowManagerScope::WindowManagerScope()
{
    Display* display = ScreenConnection();
    if (!display) {
        m_Why = "no display";
        return;
    }
    if (::access("/usr/bin/openbox", X_OK) != 0) {
        m_Why = "openbox is not installed (run scripts/setup)";
        return;
    }
    // A window manager left behind would hold the display server open.
    m_Process.EndWithThisProcess();
    if (!m_Process.Start({"/usr/bin/openbox", "--sm-disable"})) {
        m_Why = "openbox did not start";
        return;
    }
    m_bOk = WaitFor([&] { return WindowManagerRuns(display) || !m_Process.Running(); }) && m_Process.Running();
    if (!m_bOk)
        m_Why = "openbox did not take the display";
}

WindowManagerScope::~WindowManagerScope()
{
    if (m_Process.Running()) {
        m_Process.Signal(SIGTERM);
        if (m_Process.WaitExitCode() == -1)
            m_Process.Kill();
    }
}

bool WaitForTopLevel(const std::string& instance, wxRect& area, bool shown, std::chrono::milliseconds deadline)
{
    return WaitFor([&] { return FindShownTopLevel(instance, area) == shown; }, deadline);
}

namespace xdo {

namespace {

std::function<void()>& BeforePress()
{
    static std::function<void()> hook;
    return hook;
}

// The left button's presses only: the wheel's are no clicks.
void RunBeforePress(int button)
{
    if (button == 1 && BeforePress())
        BeforePress()();
}

} // namespace

std::function<void()> SetBeforePress(std::function<void()> hook)
{
    std::function<void()> previous = BeforePress();
    BeforePress() = std::move(hook);
    return previous;
}

bool MouseMove(int x, int y)
{
    // No --sync: it waits for a motion that never comes when the pointer
    // already is there. Callers wait for the effect they need.
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool MouseDown(int button)
{
    RunBeforePress(button);
    return Xdotool({"mousedown", std::to_string(button)});
}

bool MouseUp(int button)
{
    return Xdotool({"mouseup", std::to_string(button)});
}

bool Click(int button)
{
    RunBeforePress(button);
    return Xdotool({"click", std::to_string(button)});
}

bool DoubleClick(int button)
{
    RunBeforePress(button);
    return Xdotool({"click", "--repeat", "2", "--delay", "80", std::to_string(button)});
}

bool Key(const std::string& keys)
{
    KeepKeysymsMapped(keys);
    return Xdotool({"key", keys});
}

bool KeyDown(const std::string& keys)
{
    KeepKeysymsMapped(keys);
    return Xdotool({"keydown", keys});
}

bool KeyUp(const std::string& keys)
{
    return Xdotool({"keyup", keys});
}

} // namespace xdo

} // namespace kxtest
