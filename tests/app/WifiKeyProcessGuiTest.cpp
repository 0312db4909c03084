// The Wi-Fi road of the connect screens in the staged program: the fake
// NetworkManager on a private system bus serves a wireless device and its
// access points; the toolbar's connect button, the main screen's network
// list, a click on a protected row, the key screen answered with xdotool's
// keys or cancelled. Checked on the screen's pixels, in what the fake
// received, in the program's log and in its stored files.
#include "app/ModemProgramFixture.h"

#include "support/NetworkManagerFake.h"
#include "support/SqliteCli.h"

#include <sys/stat.h>

#include <algorithm>

namespace kxtest {
namespace {

// The sample pack's colours (data/packs/make-sample-graphics.py).
const wxColour c_RowBack(36, 36, 44);
const wxColour c_WepMark(220, 180, 0);
// The progress animation's four frames.
const wxColour c_BusyFrames[] = {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255),
                                 wxColour(255, 255, 0)};

// The main screen's Wi-Fi panel (screen at (0,48) of the dashboard, panel
// at (4,136) in it): Connect at (290,24), the list button at (290,52).
const wxPoint c_WifiConnect(4 + 290 + 10, c_nScreenTop + 136 + 24 + 6);
const wxPoint c_ListButton(4 + 290 + 10, c_nScreenTop + 136 + 52 + 6);
// The list screen: the list at (4,26), rows 34 high; its Back button.
const int c_nListTop = c_nScreenTop + 26;
const int c_nNetworkRowHeight = 34;
const wxPoint c_ListBack(300 + 10, c_nScreenTop + 222 + 6);
// The key screen: the name and key fields at (120,34) and (120,64), 260
// wide; OK and Cancel at (200,210) and (300,210).
const wxRect c_NetworkNameField(120, c_nScreenTop + 34, 260, 20);
const wxRect c_KeyField(120, c_nScreenTop + 64, 260, 20);
const wxPoint c_KeyOK(200 + 10, c_nScreenTop + 210 + 6);
const wxPoint c_KeyCancel(300 + 10, c_nScreenTop + 210 + 6);
// The toolbar button's connected overlay: a bright corner mark.

// Files below `folder` whose bytes hold `text`.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> found;
    std::string lines;
    RunCommand({"grep", "-rlF", "-e", text, folder}, &lines);
    size_t at = 0;
    for (size_t end = lines.find('\n'); end != std::string::npos; at = end + 1, end = lines.find('\n', at))
        found.push_back(lines.substr(at, end - at));
    return found;
}

class WifiKeyProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // A point of a row of the list (0 the first) in dashboard coordinates,
    // `x` and `y` inside the row.
    static wxPoint InRow(int row, int x, int y) { return wxPoint(4 + x, c_nListTop + row * c_nNetworkRowHeight + y); }
    // The middle of the row's protection mark and of its progress
    // animation, as the row lays them out from its right edge (392 wide,
    // the bars 16, the mark 12, the animation 16).
    static wxPoint WepOf(int row) { return InRow(row, 351 + 6, 11 + 6); }
    static wxPoint ProgressOf(int row) { return InRow(row, 332 + 8, 9 + 8); }
    // What the list shows: the rows drawn, with the protection mark on
    // those of `marked` and the progress animation on none of them but
    // `busy` (-1: none); no row drawn below them.
    struct Layout
    {
        std::vector<bool> marked;
        int busy;
    };
    bool Drawn(const ScreenShot& shot, const Layout& layout)
    {
        auto at = [&](const wxPoint& p) { return shot.At(At(p.x, p.y).x, At(p.x, p.y).y); };
        const int rows = static_cast<int>(layout.marked.size());
        for (int row = 0; row < rows; ++row) {
            if (!SameColour(at(InRow(row, 280, 5)), c_RowBack, 2) ||
                SameColour(at(WepOf(row)), c_WepMark, 4) != layout.marked[row] ||
                Busy(at(ProgressOf(row))) != (row == layout.busy))
                return false;
        }
        return !SameColour(at(InRow(rows, 280, 5)), c_RowBack, 2);
    }
    // The list comes to show one of the layouts.
    bool ListShows(const std::vector<Layout>& layouts,
                   std::chrono::milliseconds bound = std::chrono::milliseconds(30000))
    {
        return WaitForScreen(
            Screen(wxRect(0, c_nListTop, 400, 5 * c_nNetworkRowHeight)),
            [&](const ScreenShot& shot) {
                for (const Layout& layout : layouts)
                    if (Drawn(shot, layout))
                        return true;
                return false;
            },
            bound);
    }
    bool ListShows(const std::vector<bool>& marked, int busy = -1)
    {
        return ListShows(std::vector<Layout>{{marked, busy}});
    }
    static bool Busy(const wxColour& c)
    {
        for (const wxColour& frame : c_BusyFrames)
            if (SameColour(c, frame, 4))
                return true;
        return false;
    }
    ScreenShot Grab(const wxRect& area) { return ScreenShot::Grab(Screen(area)); }
    // The columns of an area in which two pictures of it differ.
    static int ColumnsDiffering(const ScreenShot& a, const ScreenShot& b)
    {
        int columns = 0;
        const wxRect& r = a.Area();
        for (int x = r.x; x < r.GetRight(); ++x)
            for (int y = r.y; y < r.GetBottom(); ++y)
                if (!SameColour(a.At(x, y), b.At(x, y), 8)) {
                    ++columns;
                    break;
                }
        return columns;
    }
    // Pixels of text drawn on a light field, in an area of a picture.
    static int TextPixels(const ScreenShot& shot)
    {
        int drawn = 0;
        const wxRect& r = shot.Area();
        for (int x = r.x; x < r.GetRight(); ++x)
            for (int y = r.y; y < r.GetBottom(); ++y) {
                const wxColour c = shot.At(x, y);
                drawn += c.Red() < 200 && c.Green() < 200 && c.Blue() < 200;
            }
        return drawn;
    }
    // The key screen came up for the n-th time (its slide-in ended).
    bool KeyScreenShown(ProgramProcess& program, size_t n,
                        std::chrono::milliseconds bound = std::chrono::milliseconds(30000))
    {
        return WaitFor(
                   [&] { return Count(program.Log(), "Screen shown: Wifi3GConnect::WifiProfileEditScreen") >= n; },
                   bound) &&
               Shows(c_KeyCancel, c_ButtonEnabled);
    }
    // The widest count, along a row of a picture, of runs of at least
    // three drawn pixels (a key field's dots; not its caret).
    static int Blobs(const ScreenShot& shot)
    {
        int most = 0;
        const wxRect& r = shot.Area();
        for (int y = r.y; y < r.GetBottom(); ++y) {
            int blobs = 0, run = 0;
            for (int x = r.x; x <= r.GetRight(); ++x) {
                const wxColour c = x < r.GetRight() ? shot.At(x, y) : *wxWHITE;
                if (c.Red() < 120 && c.Green() < 120 && c.Blue() < 120) {
                    ++run;
                    continue;
                }
                blobs += run >= 3;
                run = 0;
            }
            most = std::max(most, blobs);
        }
        return most;
    }
};

// The list from the fake: sorted by name whatever the case, the nameless
// network left out, the mark on the protected ones. A WPA2 row asks for
// its key, OK disabled. Cancel stores nothing, asks NetworkManager
// nothing, shows no error and stops the row's animation.
// Again with the key typed (masked: the field looks the same whatever the
// characters; the name read-only) and Return: NetworkManager gets the key,
// answered once; the row shows its progress, then connected it comes
// first; the Wi-Fi panel features the network and its button disconnects.
// The key is in no log and in no stored file but the profile store, which
// is its owner's alone.
TEST_F(WifiKeyProcessGuiTest, ProtectedRowAsksForTheKeyAndConnects)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    const std::string key = "deltakey42";
    TempDir dir;
    ASSERT_TRUE(PackageListOfNm08(dir));
    // Listed by NetworkManager out of order, a nameless one among them;
    // each step of an activation takes a while, so the progress shows.
    NmModel model;
    model.version = "0.8";
    model.speed = "slow";
    model.stepMs = 600;
    NmAccessPoint delta = NmAccessPoint::Wpa2("delta", key);
    NmAccessPoint charlie = NmAccessPoint::Open("charlie");
    NmAccessPoint nameless = NmAccessPoint::Open("");
    NmAccessPoint bravo = NmAccessPoint::Wep("Bravo", "0123456789");
    NmAccessPoint alpha = NmAccessPoint::Open("alpha");
    std::vector<NmAccessPoint> points{delta, charlie, nameless, bravo, alpha};
    for (size_t i = 0; i < points.size(); ++i)
        points[i].bssid = "00:1A:2B:3C:4D:0" + std::to_string(i + 1);
    model.devices.push_back(NmDevice::Wireless("wlan0", points));
    TempDir busFolder;
    NetworkManagerFake nm(busFolder.Path(), model);
    ASSERT_TRUE(nm.Start()) << nm.Log();
    auto calls = [&] {
        std::string all;
        for (const std::string& call : nm.Calls())
            all += call + "\n";
        return all;
    };

    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShownWith(program, {{"DBUS_SYSTEM_BUS_ADDRESS", nm.Address()}}));
    const wxPoint button = FindInToolbar(c_ToolbarEnabled, std::chrono::milliseconds(30000));
    ASSERT_NE(wxPoint(-1, -1), button) << "Wi-Fi networks there: enabled\n" << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return Shows(c_ListButton, c_ButtonEnabled); })) << program.Log();
    ASSERT_TRUE(ClickUntil(c_ListButton, [&] { return ListShows({false, true, false, true}); }))
        << "alpha, Bravo (WEP), charlie, delta (WPA2); nothing nameless\n" << program.Log();

    // The key screen, then Cancel.
    const int c_nDelta = 3;
    ASSERT_TRUE(ClickUntil(InRow(c_nDelta, 150, 10),
                           [&] { return KeyScreenShown(program, 1, std::chrono::milliseconds(5000)); }))
        << program.Log();
    EXPECT_TRUE(Shows(c_KeyOK, c_ButtonDisabled)) << "no key yet";
    ASSERT_TRUE(ClickAt(c_KeyCancel));
    ASSERT_TRUE(ListShows({false, true, false, true})) << "the list again, the animation stopped\n" << program.Log();
    ASSERT_TRUE(program.WaitForLog("WIFI3G MainController profile request not confirmed")) << program.Log();
    ASSERT_TRUE(program.WaitForLog("WIFI3G NetworkConnectionOperation error connecting")) << program.Log();
    const std::string store = program.UserFolder() + "/wprofiles.kxf";
    EXPECT_EQ("0\n", SqliteQuery(store, "select count(*) from SSID")) << "nothing stored";
    EXPECT_TRUE(nm.Calls("settings AddConnection").empty()) << calls();
    EXPECT_TRUE(nm.Calls("nm ActivateConnection").empty()) << calls();

    // Again (a click too close to the last one on the row is the second
    // of a double click, which the list keeps: one more then, as above;
    // where the key screen is already, it lands on nothing). The name
    // cannot be typed into; the key is masked: eight w and eight m are
    // drawn alike, eight dots (the caret aside).
    ASSERT_TRUE(ClickUntil(InRow(c_nDelta, 150, 10),
                           [&] { return KeyScreenShown(program, 2, std::chrono::milliseconds(5000)); }))
        << program.Log();
    EXPECT_TRUE(Shows(c_KeyOK, c_ButtonDisabled)) << "no key yet";
    const wxRect nameInside(c_NetworkNameField.x + 3, c_NetworkNameField.y + 4, c_NetworkNameField.width - 6,
                            c_NetworkNameField.height - 8);
    const ScreenShot name = Grab(nameInside);
    EXPECT_GT(TextPixels(name), 20) << "the SSID is shown";
    ASSERT_TRUE(ClickAt(wxPoint(c_NetworkNameField.x + 100, c_NetworkNameField.y + 10)));
    ASSERT_TRUE(xdo::Key("x"));
    std::vector<std::string> wide = Keys("wwwwwwww");
    wide.insert(wide.begin(), "ctrl+a");
    ASSERT_TRUE(TypeAt(wxPoint(c_KeyField.x + 30, c_KeyField.y + 10), wide));
    const wxRect keyInside(c_KeyField.x + 3, c_KeyField.y + 3, c_KeyField.width - 6, c_KeyField.height - 6);
    ScreenShot dots;
    ASSERT_TRUE(WaitForScreen(
        Screen(keyInside),
        [&](const ScreenShot& shot) {
            dots = shot;
            return Blobs(shot) == 8;
        },
        std::chrono::milliseconds(20000)))
        << "eight dots for eight w, seen " << Blobs(dots);
    EXPECT_EQ(0, ColumnsDiffering(name, Grab(nameInside))) << "the SSID is read-only";
    EXPECT_TRUE(Shows(c_KeyOK, c_ButtonEnabled)) << "a key typed";
    for (const char* k : {"ctrl+a", "m", "m", "m", "m", "m", "m", "m", "m"})
        ASSERT_TRUE(xdo::Key(k));
    EXPECT_TRUE(WaitForScreen(
        Screen(keyInside), [&](const ScreenShot& shot) { return ColumnsDiffering(dots, shot) <= 3; },
        std::chrono::milliseconds(20000)))
        << "eight m drawn as eight w";
    std::vector<std::string> keys{"ctrl+a"};
    for (const std::string& k : Keys(key, true))
        keys.push_back(k);
    for (const std::string& k : keys)
        ASSERT_TRUE(xdo::Key(k));

    // Connecting: the row's animation, then connected and first.
    EXPECT_TRUE(ListShows({{{true, false, true, false}, 0}, {{false, true, false, true}, c_nDelta}}))
        << "the row's progress\n" << program.Log();
    const wxPoint mark = FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000));
    ASSERT_NE(wxPoint(-1, -1), mark) << "connected\n" << calls() << program.Log();
    EXPECT_TRUE(ListShows({true, false, true, false}))
        << "delta first, then alpha, Bravo, charlie; no animation\n" << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), "the answer is dropped")) << "one answer\n" << program.Log();
    EXPECT_EQ(0u, Count(program.Log(), "ErrorScreen")) << "no error screen, after Cancel neither\n" << program.Log();
    const std::vector<std::string> added = nm.Calls("settings AddConnection");
    ASSERT_EQ(1u, added.size()) << calls();
    EXPECT_NE(std::string::npos, added[0].find("\"psk\":[\"s\",\"" + key + "\"]")) << added[0];

    // The main screen: the panel features delta, its button disconnects.
    ASSERT_TRUE(ClickAt(c_ListBack));
    ASSERT_TRUE(Shows(c_WifiConnect, c_ButtonEnabled)) << program.Log();
    ASSERT_TRUE(ClickAt(c_WifiConnect));
    EXPECT_TRUE(nm.WaitForCall("nm DeactivateConnection")) << calls();
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark));

    // No key, nor the key NetworkManager derives, in the log or output; in
    // the stored files only the profile store has it, private to its owner.
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
    for (const std::string& secret : {key, ReferencePsk(key, "delta")}) {
        EXPECT_EQ(std::string::npos, program.Log().find(secret)) << program.Log();
        EXPECT_EQ(std::string::npos, program.Output().find(secret)) << program.Output();
        std::vector<std::string> holding;
        for (const std::string& folder : {program.Home(), program.Tmp().Path(), m_Runtime.Path()})
            for (const std::string& file : FilesHolding(folder, secret))
                holding.push_back(file);
        EXPECT_TRUE(holding.empty() || holding == std::vector<std::string>{store})
            << "the key in " << holding.front();
    }
    struct stat st;
    ASSERT_EQ(0, stat(store.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
}

} // namespace
} // namespace kxtest
