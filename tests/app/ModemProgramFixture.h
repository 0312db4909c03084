// The staged program beside a scripted modem plugged through the real
// discovery path (a fake sysfs tree and /dev in a private mount namespace,
// as root), and the user's hands on its dashboard: real pointer clicks and
// keys (xdotool).
#pragma once

#include "app/ProgramFixture.h"

#include "support/Sandbox.h"
#include "support/ScriptedModem.h"
#include "support/Wait.h"
#include "support/WxGui.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace kxtest {

// The fields of the sample pack's code screens (dashboard coordinates, 30
// pixels into the field): the PIN screen's PIN at (10,84); the PUK and
// change screens' first code at (10,74), the new PIN and its repetition at
// (10,118) and (10,162).
const wxPoint c_PinField(40, c_nScreenTop + 84 + 10);
const wxPoint c_FirstCodeField(40, c_nScreenTop + 74 + 10);
const wxPoint c_NewPinField(40, c_nScreenTop + 118 + 10);
const wxPoint c_NewPinAgainField(40, c_nScreenTop + 162 + 10);

// The connect plug-in's look in the sample pack (colours of
// data/packs/make-sample-graphics.py): its toolbar button enabled, pushed,
// disabled, with the connected overlay (a bright corner mark); the mobile
// panel's Connect (at (297,79) on the main screen), under the pointer, and
// Disconnect plain and under it; the pack's common enabled and disabled
// buttons; a check box's marks; the operator label's roaming colour.
const wxColour c_ToolbarEnabled(70, 70, 140);
const wxColour c_ToolbarPressed(40, 40, 100);
const wxColour c_ToolbarDisabled(70, 70, 70);
const wxColour c_ConnectedMark(0, 255, 0);
const wxPoint c_ConnectButton(297, 79);
const wxColour c_ConnectGreen(40, 170, 60);
const wxColour c_ConnectOver(60, 200, 80);
const wxColour c_DisconnectRed(200, 40, 40);
const wxColour c_DisconnectOver(170, 30, 30);
const wxColour c_ButtonEnabled(60, 120, 60);
const wxColour c_ButtonOver(70, 130, 70);
const wxColour c_ButtonDisabled(100, 100, 100);
const wxColour c_Checked(0, 150, 0);
const wxColour c_Unchecked(150, 0, 0);
const wxColour c_Roaming(239, 103, 43);
// The device area's operator label (dashboard coordinates).
const wxRect c_OperatorLabel(124, 298 + 5, 74, 16);
// The device area after a short operator's text, up to the connection
// mark and the others: no second text of the network shows there.
const wxRect c_BandBesideOperator(200, 298 + 3, 96, 20);
// The connect screen's mobile panel at (4,52): the duration text at
// (74,124).
const wxRect c_DurationText(74, 124, 110, 16);
// The device area's signal bars (graphics/comctrls): a filled bar, an
// empty bar's outline.
const wxColour c_BarFilled(120, 220, 120);
const wxColour c_BarOutline(90, 96, 120);

// The settings page (dashboard coordinates): the root page's rows from
// (6,72) under its title, a page's rows from (4,100), 20 px each. With a
// modem plugged the GSM group is the fourth root row.
inline wxPoint RootRow(int n)
{
    return wxPoint(100, 72 + 20 * n + 10);
}
inline wxPoint PageRow(int n)
{
    return wxPoint(60, 100 + 20 * n + 10);
}
const int c_nGsmRow = 3;
// Where the root page lists its first row, a page below it has its
// toolbar's background (right of the back buttons): the two lists overlap
// elsewhere, so a row seen there tells nothing of which page is shown.
const wxPoint c_PageTitleBackground(350, 85);
const wxColour c_PageBackground(30, 30, 40);

// The sample pack's spin buttons (graphics/spin, make-sample-graphics.py):
// their key and their marks' ink. The settings page's root rows from y 72, 20 high: the GSM entry fourth with
// a modem plugged (after Network, PIN code and Flight mode), eight in all;
// its page's rows from y 100: the favourites, then the subscription; its
// last row, "Warn when roaming", off: its state image. The subscription
// page: the information row, then the duration, volume and billing rows,
// 28 high from y 120; each row's spinner at (150,3) with its minus at
// (2,3), its plus at (82,3), both 16 by 16, and its value field at
// (20,2,60,18); the warning button at (260,6,110,16).
const wxColour c_SpinKey(200, 204, 214);
const wxColour c_SpinInk(24, 28, 40);
const wxColour c_SpinInkDisabled(80, 82, 90);
const wxPoint c_GsmRow(200, 72 + 3 * 20 + 10);
const wxPoint c_LastRootRow(300, 72 + 7 * 20 + 10);
const wxPoint c_SubscriptionRow(200, 100 + 20 + 10);
const wxPoint c_WarnWhenRoamingMark(370, 100 + 3 * 20 + 13);
const int c_nLimitRowsTop = 120;
const int c_nLimitRowHeight = 28;
// A spin button of a row (the row 2 in from the page): a point `dx`, `dy`
// into it.
inline wxPoint SpinDown(int row, int dx, int dy) { return wxPoint(154 + dx, c_nLimitRowsTop + row * c_nLimitRowHeight + 6 + dy); }
inline wxPoint SpinUp(int row, int dx, int dy) { return wxPoint(234 + dx, c_nLimitRowsTop + row * c_nLimitRowHeight + 6 + dy); }
// The plus's key, enabled on every row at its start value.
inline wxPoint LimitArrow(int row) { return SpinUp(row, 2, 2); }

// The common question and error screens (comctrls.xml): the question's OK
// (the user's yes) at (200,210), the error screen's OK at (300,210), both
// 90 by 24; their top left corners, where no label is drawn. "Screen
// shown" in the log comes before the server has the screen: a click is
// sent once its OK is drawn, or it may land on the screen left.
const wxPoint c_QuestionOk(245, c_nScreenTop + 210 + 12);
const wxPoint c_QuestionOkCorner(203, c_nScreenTop + 210 + 3);
const wxPoint c_ErrorOk(345, c_nScreenTop + 210 + 12);
const wxPoint c_ErrorOkCorner(303, c_nScreenTop + 210 + 3);
const char* const c_szErrorShown = "Screen shown: UICommonCtrls::ErrorScreen";

// The contacts plug-in (icontact.xml): its toolbar button, a contact's
// picture (sms/contact.png, which the conversations' rows show too); the
// list's Add, the editor's name and first number fields and its OK (where
// the list's Delete is).
const wxColour c_ContactsButton(40, 80, 140);
const wxColour c_ContactPicture(90, 120, 160);
const wxPoint c_ContactListAddButton(350, c_nScreenTop + 202);
const wxPoint c_ContactNameField(152, c_nScreenTop + 30 + 3 + 10);
const wxPoint c_ContactNumberField(152, c_nScreenTop + 30 + 26 + 3 + 10);
const wxPoint c_ContactEditOk(255, c_nScreenTop + 202);

// The xdotool key names that type `text` (ASCII).
inline std::vector<std::string> KeysOf(const std::string& text)
{
    static const std::map<char, std::string> named = {{' ', "space"},     {'"', "quotedbl"}, {';', "semicolon"},
                                                      {',', "comma"},     {'+', "plus"},     {'.', "period"},
                                                      {'\'', "apostrophe"}, {'-', "minus"}};
    std::vector<std::string> keys;
    for (char c : text) {
        auto it = named.find(c);
        keys.push_back(it != named.end() ? it->second : std::string(1, c));
    }
    return keys;
}

class ModemProgramGuiTest : public ProgramGuiTest
{
protected:
    // Where the toolbar strip (where the plug-ins' buttons are laid out)
    // shows `colour` (dashboard coordinates), found on the screen within
    // the deadline; (-1, -1) when it never does.
    wxPoint FindInToolbar(const wxColour& colour,
                          std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        wxPoint found(-1, -1);
        const wxRect area = Screen(wxRect(0, 0, 400, 20));
        WaitForScreen(
            area,
            [&](const ScreenShot& shot) {
                for (int y = area.y + 2; y < area.GetBottom(); ++y)
                    for (int x = area.x; x < area.GetRight(); ++x)
                        if (SameColour(shot.At(x, y), colour, 2)) {
                            found = wxPoint(x - area.x + 2, y - area.y + 2);
                            return true;
                        }
                return false;
            },
            deadline);
        return found;
    }
    // Outside: the test run again in a private mount namespace (its result
    // is this one's), false: the caller returns. Inside: true, the caller
    // runs the scenario.
    static bool InsideNamespace(std::chrono::milliseconds limit = std::chrono::milliseconds(150000))
    {
        bool inside = false;
        RunInMountNamespace(inside, limit);
        return inside;
    }
    // As InsideNamespace (`inside` true: the caller runs the scenario),
    // skipping first where the real chat the fake pppd runs is missing
    // (DialupProgramFixture.h has the dial-up's world).
    static void InsideDialupNamespace(bool& inside,
                                      std::chrono::milliseconds limit = std::chrono::milliseconds(240000))
    {
        inside = false;
        if (access("/usr/sbin/chat", X_OK) != 0)
            GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
        // Where the fakes are, when ctest has not said (a run by hand).
        setenv("KX_SOURCE_DIR", KX_SOURCE_TREE, 0);
        inside = InsideNamespace(limit);
    }
    // The dashboard shown with the settings page opened from home and the
    // discovery started, then the modem plugged.
    ::testing::AssertionResult StartThenPlug(ProgramProcess& program, Sandbox& box, ScriptedModem& modem)
    {
        box.SetDevNumber("ttyACM0", modem.Path());
        ::testing::AssertionResult shown = StartShown(program);
        if (!shown)
            return shown;
        ::testing::AssertionResult settings = OpenSettings();
        if (!settings)
            return settings << "\n" << program.Log();
        if (!program.WaitForLog("Device discovery started."))
            return ::testing::AssertionFailure() << "no discovery:\n" << program.Log();
        Sandbox::Plug("ttyACM0", modem.Path());
        return ::testing::AssertionSuccess();
    }
    // Whether a process below `root` runs `program` (its command line names
    // it: the fake pppd is a script run by its interpreter).
    static bool RunsBelow(pid_t root, const std::string& program)
    {
        std::map<pid_t, pid_t> parents = ProcessParents();
        for (const auto& p : parents) {
            std::string command = ReadFile("/proc/" + std::to_string(p.first) + "/cmdline");
            std::replace(command.begin(), command.end(), '\0', ' ');
            if (command.find(program) == std::string::npos)
                continue;
            for (pid_t up = p.first; up > 1 && parents.count(up); up = parents[up])
                if (up == root)
                    return true;
        }
        return false;
    }
    // The pixel helpers of the base as well as the modem state's Becomes.
    using ProgramGuiTest::Becomes;
    // The Wi-Fi plug-ins check NetworkManager's version in dpkg's package
    // list first: inside the mount namespace, one that names NetworkManager
    // 0.8, as the fake is (bound over the machine's, or in a folder of
    // `dir` where the machine has none).
    static ::testing::AssertionResult PackageListOfNm08(const TempDir& dir)
    {
        const std::string list = std::string(KX_TEST_DATA_DIR) + "/nmwifi/debian-squeeze.available";
        const std::string target = "/var/lib/dpkg/available";
        if (Sandbox::BindFile(list, target))
            return ::testing::AssertionSuccess();
        const std::string folder = dir.File("dpkg");
        if (RunCommand({"mkdir", "-p", folder, "/var/lib/dpkg"}) != 0 ||
            RunCommand({"cp", list, folder + "/available"}) != 0 ||
            mount(folder.c_str(), "/var/lib/dpkg", nullptr, MS_BIND, nullptr) != 0)
            return ::testing::AssertionFailure() << "cannot show a package list at " << target;
        return ::testing::AssertionSuccess();
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // One field of the modem's state, read under its lock.
    template <typename T>
    static T Read(ScriptedModem& modem, T ModemState::*field)
    {
        T value{};
        modem.WithState([&](ModemState& st) { value = st.*field; });
        return value;
    }
    // The field of the modem's state comes to hold `value` (within a bound).
    template <typename T, typename V>
    static bool Becomes(ScriptedModem& modem, T ModemState::*field, const V& value,
                        std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return WaitFor([&] { return Read(modem, field) == value; }, deadline);
    }
    // The modem has received `text` (within a bound).
    static bool Received(ScriptedModem& modem, const std::string& text,
                         std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return WaitFor([&] { return modem.ReceivedText().find(text) != std::string::npos; }, deadline);
    }
    // The connect screen from the toolbar's connect button, once enabled:
    // the mobile panel's Connect drawn green.
    ::testing::AssertionResult ConnectScreenFromToolbar()
    {
        const wxPoint button = FindInToolbar(c_ToolbarEnabled, std::chrono::milliseconds(30000));
        if (button == wxPoint(-1, -1))
            return ::testing::AssertionFailure() << "the connect button stays disabled";
        return ClickUntil(button, [&] { return Shows(c_ConnectButton, c_ConnectGreen); });
    }
    // A settings row is drawn at the point (the sample rows' colours,
    // plain or under the pointer), or, `expected` false, none is.
    bool ShowsSettingsRow(const wxPoint& point, bool expected = true,
                          std::chrono::milliseconds bound = std::chrono::milliseconds(30000))
    {
        const wxPoint p = At(point.x, point.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) { return IsSettingsRowColour(shot.At(p.x, p.y)) == expected; },
            bound);
    }
    // A preference as the program's configuration file holds it, by its
    // key in any section ("" when the file holds none). The program writes
    // the file meanwhile: sqlite3 waits out its lock.
    static std::string StoredPreference(ProgramProcess& program, const std::string& key)
    {
        const std::string file = program.UserFolder() + "/configuration.kxf";
        if (::access(file.c_str(), R_OK) != 0)
            return std::string();
        std::string value;
        if (RunCommand({"sqlite3", "-batch", "-cmd", ".timeout 10000", file,
                        "select p.Value from PreferencesPrefs p join PreferencesSharedStrings k on p.Key = k.ID "
                        "where k.String = '" + key + "';"},
                       &value) != 0)
            return "(unreadable: " + value + ")";
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
    // A code field of the sample pack (white, 160 pixels wide, `at` 30
    // pixels into it) is drawn where it rests: its right part, which no
    // typed code reaches, shows white at two points.
    bool FieldShown(wxPoint at, std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        const wxPoint p = At(at.x + 100, at.y);
        const wxPoint q = At(at.x + 120, at.y);
        return WaitForScreen(
            wxRect(p, wxSize(q.x - p.x + 1, 1)),
            [&](const ScreenShot& shot) {
                return SameColour(shot.At(p.x, p.y), *wxWHITE, 4) && SameColour(shot.At(q.x, q.y), *wxWHITE, 4);
            },
            bound);
    }
    // The settings page's subscription rows (the limits), from home or any
    // screen.
    ::testing::AssertionResult OpenSubscription()
    {
        ::testing::AssertionResult shown = OpenSettings();
        // The modem's rows all there: the eighth, last, row drawn.
        if (shown && !ShowsEither(c_LastRootRow, c_ListRowOdd, c_ListRowEven))
            shown = ::testing::AssertionFailure() << "the modem's settings rows did not come";
        if (shown)
            shown = ClickUntil(c_GsmRow, [&] { return Shows(c_WarnWhenRoamingMark, c_Unchecked); });
        if (shown)
            shown = ClickUntil(c_SubscriptionRow, [&] { return Shows(LimitArrow(2), c_SpinKey); });
        return shown;
    }
    // The point shows one of two colours.
    bool ShowsEither(const wxPoint& point, const wxColour& one, const wxColour& other)
    {
        const wxPoint p = At(point.x, point.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) {
                return SameColour(shot.At(p.x, p.y), one, 4) || SameColour(shot.At(p.x, p.y), other, 4);
            },
            std::chrono::milliseconds(20000));
    }
    // The keys that type `characters`, then Return when `enter`.
    static std::vector<std::string> Keys(const std::string& characters, bool enter = false)
    {
        std::vector<std::string> keys = KeysOf(characters);
        if (enter)
            keys.push_back("Return");
        return keys;
    }
    // Types into a field as the user does once it is drawn (keys typed
    // earlier go nowhere): a click on it, the keys.
    ::testing::AssertionResult TypeAt(wxPoint at, const std::vector<std::string>& keys)
    {
        if (!FieldShown(at))
            return ::testing::AssertionFailure() << "no field at " << at.x << "," << at.y;
        ::testing::AssertionResult clicked = ClickAt(at);
        if (!clicked)
            return clicked;
        for (const std::string& key : keys)
            if (!xdo::Key(key))
                return ::testing::AssertionFailure() << "xdotool failed on " << key;
        return ::testing::AssertionSuccess();
    }
};

} // namespace kxtest
