// Connections while roaming in the staged program, the user's hands on its
// dashboard and the test's on the modem and the line: a roaming SIM of
// 262-01 is refused at Connect (the error screen, no ATD to the modem, no
// pppd) until the user switches "Allow roaming" on in the GSM settings
// page; then Connect dials through the fake pppd and connects. While the
// connection runs, the settings page lists no GSM entry; after Disconnect
// it lists it again. Checked on the screen's pixels, the program's log,
// the modem's record, the fake pppd's record and the configuration file
// read with sqlite3.
#include "app/DialupProgramFixture.h"

#include <algorithm>
#include <csignal>
#include <cmath>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// Dashboard coordinates of the sample pack. The settings page's root rows
// from y 72, 20 high: with a modem plugged eight of them, the GSM entry
// the fourth (c_nGsmRow); the GSM page's rows from y 100: the favourites,
// the subscription, "Allow roaming" (its state image at x 370), "Warn when
// roaming".
const int c_nRootRows = 8;
// The root rows listed while a connection runs, by their place in the
// idle list: the GSM entry leaves, and the modem's network and flight
// mode entries with it.
const int c_ConnectedRows[] = {1, 4, 5, 6, 7};
const int c_nConnectedRows = 5;
wxRect RootRowArea(int n) { return wxRect(6, 72 + 20 * n, 380, 20); }
// A root row's right part, clear of its label.
wxPoint RootRowRight(int n) { return wxPoint(300, 72 + 20 * n + 12); }
const wxRect c_RootList(6, 72, 380, 20 * c_nRootRows);
const wxPoint c_AllowRoamingRow(200, 100 + 2 * 20 + 10);
const wxPoint c_AllowRoamingMark(370, 100 + 2 * 20 + 13);

const char* const c_szConnectionBegins = "WIFI3G begin 3G connection";

class GsmRoamingProcessGuiTest : public DialupProgramGuiTest
{
protected:
    // The root rows' pixels, one entry a row, once the list has settled.
    std::vector<std::vector<wxColour>> RootRows()
    {
        std::vector<std::vector<wxColour>> rows;
        if (SettledPixels(c_RootList).empty())
            return rows;
        for (int n = 0; n < c_nRootRows; ++n)
            rows.push_back(Pixels(RootRowArea(n)));
        return rows;
    }
    // The share of the text's colour in each pixel of a root row's label
    // (its left part), against the row's own background: the rows are
    // drawn in alternate shades.
    static std::vector<double> Label(const std::vector<wxColour>& row)
    {
        const int width = RootRowArea(0).width;
        std::vector<double> shares;
        if (row.size() != static_cast<size_t>(width * RootRowArea(0).height))
            return shares;
        const double background = row[10 * width + 300].Green();
        for (size_t i = 0; i < row.size(); ++i)
            if (static_cast<int>(i % width) < 160)
                shares.push_back(std::max(0.0, (row[i].Green() - background) / (255.0 - background)));
        return shares;
    }
    static bool SameLabel(const std::vector<wxColour>& a, const std::vector<wxColour>& b)
    {
        const std::vector<double> one = Label(a);
        const std::vector<double> other = Label(b);
        if (one.empty() || one.size() != other.size())
            return false;
        for (size_t i = 0; i < one.size(); ++i)
            if (std::abs(one[i] - other[i]) > 0.1)
                return false;
        return true;
    }
    // The settings page from the toolbar with `rows` root rows listed (the
    // row after the last one not drawn).
    ::testing::AssertionResult OpenSettingsWith(int rows)
    {
        ::testing::AssertionResult shown = OpenSettings();
        if (shown && !ShowsSettingsRow(RootRowRight(rows - 1)))
            shown = ::testing::AssertionFailure() << "root row " << rows - 1 << " not drawn";
        if (shown && rows < c_nRootRows && !ShowsSettingsRow(RootRowRight(rows), false))
            shown = ::testing::AssertionFailure() << "root row " << rows << " drawn";
        return shown;
    }
    // The settings root from the toolbar as a running connection lists
    // it: the rows of `idle` (the root's rows with the modem idle) that
    // stay, moved up in their order; the GSM entry's label on none.
    ::testing::AssertionResult ListedWhileConnected(const std::vector<std::vector<wxColour>>& idle)
    {
        ::testing::AssertionResult shown = OpenSettingsWith(c_nConnectedRows);
        if (!shown)
            return shown;
        const std::vector<std::vector<wxColour>> rows = RootRows();
        if (rows.size() != static_cast<size_t>(c_nRootRows))
            return ::testing::AssertionFailure() << "the root list never settled";
        for (int n = 0; n < c_nConnectedRows; ++n) {
            if (!SameLabel(idle[c_ConnectedRows[n]], rows[n]))
                return ::testing::AssertionFailure()
                       << "root row " << n << " not labelled as row " << c_ConnectedRows[n] << " was";
            if (SameLabel(idle[c_nGsmRow], rows[n]))
                return ::testing::AssertionFailure() << "the GSM entry at root row " << n;
        }
        return ::testing::AssertionSuccess();
    }
    // "Allow roaming" clicked on the GSM page, from the settings' root
    // with the GSM entry listed: its state image shows `on`, and the
    // configuration file holds it.
    ::testing::AssertionResult SwitchRoaming(ProgramProcess& program, bool on)
    {
        ::testing::AssertionResult shown = OpenSettingsWith(c_nRootRows);
        if (!shown)
            return shown;
        // A click while the list is filled again is lost.
        SettledPixels(c_RootList);
        if (!ClickUntil(RootRowRight(c_nGsmRow),
                        [&] { return Shows(c_AllowRoamingMark, on ? c_Unchecked : c_Checked); }))
            return ::testing::AssertionFailure() << "no GSM page with roaming " << (on ? "off" : "on") << "\n"
                                                 << program.Log();
        ::testing::AssertionResult clicked = ClickAt(c_AllowRoamingRow);
        if (!clicked)
            return clicked;
        if (!Shows(c_AllowRoamingMark, on ? c_Checked : c_Unchecked))
            return ::testing::AssertionFailure() << "the row does not show the switch " << (on ? "on" : "off");
        const std::string stored = on ? "1" : "0";
        if (!WaitFor([&] { return StoredPreference(program, "Roam") == stored; }, std::chrono::milliseconds(20000)))
            return ::testing::AssertionFailure() << "\"Roam\" stored as \"" << StoredPreference(program, "Roam")
                                                 << "\", not " << stored;
        return ::testing::AssertionSuccess();
    }
    // Connect refused: the error screen slides in, its OK leads back to
    // Connect; no connection begun.
    ::testing::AssertionResult Refused(ProgramProcess& program)
    {
        const size_t errors = Count(program.Log(), c_szErrorShown);
        const size_t begun = Count(program.Log(), c_szConnectionBegins);
        ::testing::AssertionResult clicked = ClickAt(c_ConnectButton);
        if (!clicked)
            return clicked;
        if (!WaitFor([&] { return Count(program.Log(), c_szErrorShown) > errors; }, std::chrono::milliseconds(20000)))
            return ::testing::AssertionFailure() << "no error screen:\n" << program.Log();
        if (!Shows(c_ErrorOkCorner, c_ButtonEnabled))
            return ::testing::AssertionFailure() << "the error screen's OK not drawn";
        if (Count(program.Log(), c_szConnectionBegins) != begun)
            return ::testing::AssertionFailure() << "a connection begun:\n" << program.Log();
        clicked = ClickAt(c_ErrorOk);
        if (!clicked)
            return clicked;
        if (!Shows(c_ConnectButton, c_ConnectGreen))
            return ::testing::AssertionFailure() << "not back at Connect:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
    wxPoint ConnectedMark() { return FindInToolbar(c_ConnectedMark, std::chrono::milliseconds(60000)); }
    bool PppdRuns(ProgramProcess& program) { return RunsBelow(program.Process().Pid(), "/usr/sbin/pppd"); }
};

// Roaming off (nothing stored): Connect shows the error screen and nothing
// is dialled. "Allow roaming" clicked on: Connect connects; the settings
// root then lacks the GSM entry (the rows below it moved up), and has it
// again after Disconnect. Switched off again: refused again.
TEST_F(GsmRoamingProcessGuiTest, RoamingIsRefusedUntilAllowedAndTheGsmEntryLeavesWhileConnected)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("gsr1");
    world.Modem().WithState([](ModemState& st) { st.cregStatus = st.cgregStatus = st.ceregStatus = 5; });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    world.Plug();
    ASSERT_TRUE(ShowsInArea(c_OperatorLabel, c_Roaming, 24)) << "the modem known to roam\n" << program.Log();

    // Off: refused, at the modem and at pppd too.
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    ASSERT_TRUE(Refused(program));
    EXPECT_EQ(std::string::npos, world.Modem().ReceivedText().find("ATD")) << world.Modem().ReceivedText();
    EXPECT_FALSE(world.Fakes().PppdRan());
    EXPECT_EQ("", StoredPreference(program, "Roam")) << "a refusal stores nothing";

    // The switch on, as the user clicks it; the root as it is listed with
    // the modem idle.
    ASSERT_TRUE(SwitchRoaming(program, true));
    ASSERT_TRUE(OpenSettingsWith(c_nRootRows)) << program.Log();
    const std::vector<std::vector<wxColour>> idle = RootRows();
    ASSERT_EQ(static_cast<size_t>(c_nRootRows), idle.size()) << "the root list never settled";
    const std::vector<wxColour> idleList = Pixels(c_RootList);

    // On: Connect dials and connects.
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    const wxPoint mark = ConnectedMark();
    ASSERT_NE(wxPoint(-1, -1), mark) << program.Output() << "\nlog:\n" << program.Log();
    EXPECT_TRUE(Received(world.Modem(), "ATD"));
    EXPECT_TRUE(PppdRuns(program));
    EXPECT_TRUE(world.Fakes().PppdRan());
    EXPECT_EQ(1u, Count(program.Log(), c_szConnectionBegins)) << program.Log();

    // Connected: the GSM entry gone.
    EXPECT_TRUE(ListedWhileConnected(idle)) << program.Log();
    EXPECT_TRUE(PppdRuns(program)) << "still connected";

    // Disconnect: the entry listed again, in its place.
    ASSERT_TRUE(ClickUntil(FindInToolbar(c_ConnectedMark), [&] { return Shows(c_ConnectButton, c_DisconnectRed); }))
        << program.Log();
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    ASSERT_TRUE(program.WaitForLog("WIFI3G end 3G connection")) << program.Log();
    ASSERT_TRUE(Leaves(mark, c_ConnectedMark));
    ASSERT_TRUE(WaitFor([&] { return !PppdRuns(program); }, std::chrono::milliseconds(30000)));
    ASSERT_TRUE(OpenSettingsWith(c_nRootRows)) << program.Log();
    EXPECT_TRUE(Becomes(c_RootList, idleList)) << "not listed as before the connection";

    // Off again: the next Connect is refused again; one dial in all.
    ASSERT_TRUE(SwitchRoaming(program, false));
    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    ASSERT_TRUE(Refused(program));
    EXPECT_EQ(1u, Count(world.Modem().ReceivedText(), "ATD")) << world.Modem().ReceivedText();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

// A modem at home connects without any roaming setting stored. The
// settings root shown while the connection runs lists it as a running
// connection. The line dropped under the program (pppd ended, as when the
// network ends the call), the page still shown lists the entries again
// once the modem's next update fills it again (its signal changed), without a
// click.
TEST_F(GsmRoamingProcessGuiTest, TheShownSettingsRootListsTheGsmEntryAgainAfterTheLineDrops)
{
    GuiSession::Get().ShareDisplay();
    bool inside = false;
    InsideDialupNamespace(inside);
    if (!inside)
        return;
    DialupWorld world("gsr2");
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    world.Plug();
    ASSERT_TRUE(OpenSettingsWith(c_nRootRows)) << program.Log();
    const std::vector<std::vector<wxColour>> idle = RootRows();
    ASSERT_EQ(static_cast<size_t>(c_nRootRows), idle.size()) << "the root list never settled";
    const std::vector<wxColour> idleList = Pixels(c_RootList);

    ASSERT_TRUE(ConnectScreenFromToolbar()) << program.Log();
    ASSERT_TRUE(ClickAt(c_ConnectButton));
    const wxPoint mark = ConnectedMark();
    ASSERT_NE(wxPoint(-1, -1), mark) << program.Output() << "\nlog:\n" << program.Log();
    EXPECT_EQ("", StoredPreference(program, "Roam")) << "not asked for at home";
    ASSERT_TRUE(ListedWhileConnected(idle)) << program.Log();

    const int pppd = world.Fakes().PppdPid();
    ASSERT_GT(pppd, 0);
    ASSERT_EQ(0, ::kill(pppd, SIGTERM));
    ASSERT_TRUE(WaitFor([&] { return !PppdRuns(program); }, std::chrono::milliseconds(30000)));
    EXPECT_TRUE(Leaves(mark, c_ConnectedMark)) << program.Log();
    world.Modem().WithState([](ModemState& st) { st.rssi = 12; });
    EXPECT_TRUE(Becomes(c_RootList, idleList, true, std::chrono::milliseconds(30000)))
        << "the shown root not listed as before the connection\n"
        << program.Log();
    EXPECT_EQ(1u, Count(program.Log(), c_szConnectionBegins)) << "no new connection\n" << program.Log();
    EXPECT_EQ(0, program.Terminate(std::chrono::milliseconds(20000))) << program.Output();
}

} // namespace
} // namespace kxtest
