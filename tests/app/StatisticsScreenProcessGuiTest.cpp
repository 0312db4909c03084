// The statistics screen of the connect plug-in in the staged program: the
// real statistics file of the user folder holds a connection in the
// running billing period and one in the period before, the billing day
// (a real preference) is after today's. Reached as a user does, from the
// connect screen (a scripted modem plugged, so that the toolbar's button
// is enabled) through its Statistics button; the month picker's arrows
// clicked. Pixels tell the arrows' states and whether two steps show the
// same month title and figures; the in-process twin
// (ConnectScreensGuiTest) reads the texts.
#include "app/ModemProgramFixture.h"
#include "app/StatisticsStore.h"

#include "UI/toolkit/controls/ButtonCtrl.h"

#include <chrono>
#include <map>
#include <utility>

namespace kxtest {
namespace {

// The month picker's arrows drawn as the sample pack's (graphics/spin,
// data/packs/make-sample-graphics.py): their key and their chevron's ink,
// enabled and disabled.
const wxColour c_ArrowEnabled(200, 204, 214);
const wxColour c_ArrowDisabled(120, 122, 130);
const wxColour c_ChevronEnabled(24, 28, 40);
const wxColour c_ChevronDisabled(80, 82, 90);
// Dashboard coordinates (data/packs/sample.ar/wifi3gconnect.xml, screens
// at c_nScreenTop): the main screen's Statistics button and its mobile
// panel's Connect; the statistics screen's month picker at (112,4) with
// its arrows and title, its OK at (300,222) where the main screen has
// Statistics, the nine figures' texts at x 200, one row of 18 pixels each
// from y 34.
const wxPoint c_StatisticsButton(346, c_nScreenTop + 233);
const wxPoint c_StatisticsOk(345, c_nScreenTop + 233);
const wxPoint c_PreviousArrow(122, c_nScreenTop + 16);
const wxPoint c_NextArrow(278, c_nScreenTop + 16);
// The chevrons' tips and an arm's end (the arrows' 16 by 16 buttons at
// (114,8) and (270,8) of the screen): "<" and ">".
const wxPoint c_PreviousTip(114 + 5, c_nScreenTop + 8 + 7);
const wxPoint c_PreviousArm(114 + 9, c_nScreenTop + 8 + 3);
const wxPoint c_NextTip(270 + 10, c_nScreenTop + 8 + 7);
const wxPoint c_NextArm(270 + 6, c_nScreenTop + 8 + 3);
const wxRect c_MonthTitle(132, c_nScreenTop + 4, 136, 24);
const wxRect c_Figures(200, c_nScreenTop + 34, 190, 9 * 18 - 2);


class StatisticsScreenProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // A click on an arrow once the button's repeat guard has passed since
    // its last click took effect (Took): a click within it is dropped as a
    // repeat, as the button drops a user's double click.
    ::testing::AssertionResult ClickArrow(const wxPoint& arrow)
    {
        const std::chrono::steady_clock::time_point took = m_Took[arrow.x];
        const std::chrono::milliseconds guard(UIKit::ButtonCtrl::c_uClickInterval + 100);
        WaitFor([&] { return std::chrono::steady_clock::now() - took > guard; }, std::chrono::milliseconds(5000));
        return ClickAt(arrow);
    }
    // The last click on the arrow has been seen to take effect.
    void Took(const wxPoint& arrow) { m_Took[arrow.x] = std::chrono::steady_clock::now(); }
    // The month picker's arrows drawn in these looks.
    ::testing::AssertionResult Arrows(const wxColour& previous, const wxColour& next)
    {
        ::testing::AssertionResult down = Shows(c_PreviousArrow, previous);
        if (!down)
            return down << " (previous month's arrow)";
        ::testing::AssertionResult up = Shows(c_NextArrow, next);
        if (!up)
            return up << " (next month's arrow)";
        return ::testing::AssertionSuccess();
    }
    // Each arrow in its look: its key and its chevron, enabled or not.
    ::testing::AssertionResult Marks(bool previous, bool next)
    {
        const struct
        {
            const char* name;
            bool enabled;
            wxPoint key, tip, arm;
        } arrows[] = {{"previous", previous, c_PreviousArrow, c_PreviousTip, c_PreviousArm},
                      {"next", next, c_NextArrow, c_NextTip, c_NextArm}};
        for (const auto& a : arrows) {
            const wxColour& key = a.enabled ? c_ArrowEnabled : c_ArrowDisabled;
            const wxColour& ink = a.enabled ? c_ChevronEnabled : c_ChevronDisabled;
            for (const auto& point : {std::make_pair(a.key, key), std::make_pair(a.tip, ink), std::make_pair(a.arm, ink)}) {
                ::testing::AssertionResult shown = Shows(point.first, point.second);
                if (!shown)
                    return shown << " (" << a.name << " month's arrow, " << (a.enabled ? "enabled" : "disabled")
                                 << ", at " << point.first.x << "," << point.first.y << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }
    // The month title and the figures once each of them shows a text and
    // two grabs in a row agree (the refresh painted in full); `other`, when
    // given, must differ from them in the figures (the month's own arrived).
    ScreenShot Figures(const ScreenShot* other = nullptr)
    {
        const wxRect area = Screen(wxRect(c_MonthTitle.GetTopLeft(), c_Figures.GetBottomRight()));
        ScreenShot last, shown;
        WaitForScreen(
            area,
            [&](const ScreenShot& shot) {
                const bool stable = last.Ok() && Same(shot, last, c_MonthTitle) && Same(shot, last, c_Figures);
                last = shot;
                if (!stable || !Lit(shot, c_MonthTitle) || (other && Same(shot, *other, c_Figures)))
                    return false;
                for (int row = 0; row < 9; ++row)
                    if (!Lit(shot, wxRect(c_Figures.x, c_Figures.y + row * 18, c_Figures.width, 16)))
                        return false;
                shown = shot;
                return true;
            },
            std::chrono::milliseconds(20000));
        return shown;
    }
    // Two grabs agree on an area (dashboard coordinates).
    bool Same(const ScreenShot& a, const ScreenShot& b, const wxRect& area) const
    {
        const wxRect r = Screen(area);
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x)
                if (a.At(x, y) != b.At(x, y))
                    return false;
        return true;
    }

    std::map<int, std::chrono::steady_clock::time_point> m_Took;
};

// The screen opens on the period begun last month (the running one), its
// next-month arrow disabled; the previous month's arrow shows the period
// before with other figures, and there the previous arrow is disabled.
// A click on a disabled arrow goes nowhere: after it, the enabled arrow
// leads back to the other month. Left on the period before, the screen
// opens on the running one again.
TEST_F(StatisticsScreenProcessGuiTest, OpensOnTheRunningPeriodAndStepsBetweenItsTwoMonths)
{
    GuiSession::Get().ShareDisplay();
    const Toolkit::DateTime now;
    if (now.GetDay() >= 28)
        GTEST_SKIP() << "no billing day after today that every month has";
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.rssi = 31;
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });

    ProgramProcess program(m_Runtime.Path());
    const Toolkit::DateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 1);
    Toolkit::DateTime before(today);
    before.Remove(0, 1, 0, 1);
    StoreConnection(program.UserFolder(), today, 3723000, 3072, 1024);
    StoreConnection(program.UserFolder(), before, 1000, 1500, 0);
    SetPreference(program.UserFolder(), "BillingDayKey", static_cast<int>(now.GetDay() + 1), "Connection");
    if (HasFailure())
        return;

    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    EXPECT_NE(wxPoint(-1, -1), FindInToolbar(c_ToolbarDisabled));
    box.SetDevNumber("ttyACM0", modem.Path());
    Sandbox::Plug("ttyACM0", modem.Path());
    const wxPoint button = FindInToolbar(c_ToolbarEnabled);
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return HasText(c_ScreenTitle); })) << program.Log();
    ASSERT_TRUE(ClickUntil(c_StatisticsButton, [&] { return Shows(c_PreviousArrow, c_ArrowEnabled); }))
        << program.Log();

    ASSERT_TRUE(Arrows(c_ArrowEnabled, c_ArrowDisabled)) << "nothing stored after the running period";
    const ScreenShot running = Figures();
    ASSERT_TRUE(running.Ok()) << "no figures shown";

    ASSERT_TRUE(ClickArrow(c_NextArrow));
    ASSERT_TRUE(ClickArrow(c_PreviousArrow));
    ASSERT_TRUE(Arrows(c_ArrowDisabled, c_ArrowEnabled)) << "nothing stored before the period before";
    Took(c_PreviousArrow);
    const ScreenShot previous = Figures(&running);
    ASSERT_TRUE(previous.Ok()) << "the period before showed the running period's figures";
    EXPECT_FALSE(Same(previous, running, c_MonthTitle)) << "the same month's name";

    ASSERT_TRUE(ClickArrow(c_PreviousArrow));
    ASSERT_TRUE(ClickArrow(c_NextArrow));
    ASSERT_TRUE(Arrows(c_ArrowEnabled, c_ArrowDisabled));
    Took(c_NextArrow);
    const ScreenShot again = Figures(&previous);
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(Same(again, running, c_MonthTitle)) << "back on the running period";
    EXPECT_TRUE(Same(again, running, c_Figures)) << "its figures as before";

    // Left on the period before, the screen comes back on the running one.
    ASSERT_TRUE(ClickArrow(c_PreviousArrow));
    ASSERT_TRUE(Arrows(c_ArrowDisabled, c_ArrowEnabled));
    ASSERT_TRUE(Figures(&running).Ok());
    ASSERT_TRUE(ClickAt(c_StatisticsOk));
    ASSERT_TRUE(Shows(c_ConnectButton, c_ConnectGreen)) << "OK leads back to the connect screen";
    ASSERT_TRUE(ClickUntil(c_StatisticsButton, [&] { return Shows(c_PreviousArrow, c_ArrowEnabled); }));
    EXPECT_TRUE(Arrows(c_ArrowEnabled, c_ArrowDisabled)) << "opened on the month left";
    const ScreenShot reopened = Figures(&previous);
    ASSERT_TRUE(reopened.Ok());
    EXPECT_TRUE(Same(reopened, running, c_MonthTitle));
    EXPECT_TRUE(Same(reopened, running, c_Figures));
    EXPECT_EQ(0, program.Terminate());
}

// Stored connections in this month and the two before, the billing day
// the 1st (whatever today is, the running period is this month): the
// arrows carry their chevrons, and each looks off exactly where there is
// no month to step to: the next on this month, the previous on the first
// month with a connection, neither in between.
TEST_F(StatisticsScreenProcessGuiTest, TheArrowsCarryChevronsAndLookOffWhereNoMonthIsLeft)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.rssi = 31;
        st.cregStatus = 1;
        st.cgregStatus = 1;
    });

    ProgramProcess program(m_Runtime.Path());
    const Toolkit::DateTime now;
    Toolkit::DateTime month(now.GetYear(), now.GetMonth(), 1, 0, 0, 1);
    for (int back = 0; back < 3; ++back) {
        StoreConnection(program.UserFolder(), month, 1000 * (back + 1), 1500, 0);
        month.Remove(0, 1, 0, 0);
    }
    SetPreference(program.UserFolder(), "BillingDayKey", 1, "Connection");
    if (HasFailure())
        return;

    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(program.WaitForLog("Device discovery started.")) << program.Log();
    box.SetDevNumber("ttyACM0", modem.Path());
    Sandbox::Plug("ttyACM0", modem.Path());
    const wxPoint button = FindInToolbar(c_ToolbarEnabled);
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();
    ASSERT_TRUE(ClickUntil(button, [&] { return HasText(c_ScreenTitle); })) << program.Log();
    ASSERT_TRUE(ClickUntil(c_StatisticsButton, [&] { return HasText(c_MonthTitle); })) << program.Log();

    EXPECT_TRUE(Marks(true, false)) << "this month: nothing later";
    const ScreenShot current = Figures();
    ASSERT_TRUE(current.Ok()) << "no figures shown";
    ASSERT_TRUE(ClickArrow(c_PreviousArrow));
    Took(c_PreviousArrow);
    const ScreenShot between = Figures(&current);
    ASSERT_TRUE(between.Ok()) << "last month's figures never showed";
    EXPECT_TRUE(Marks(true, true)) << "last month: a month either side";
    ASSERT_TRUE(ClickArrow(c_PreviousArrow));
    Took(c_PreviousArrow);
    ASSERT_TRUE(Figures(&between).Ok()) << "the first month's figures never showed";
    EXPECT_TRUE(Marks(false, true)) << "the first month with a connection: nothing earlier";
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
