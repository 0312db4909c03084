// The settings page of the staged program (its home) with a scripted modem
// plugged through the real discovery path: the user clicks the rows, the
// list entries and the buttons and types the codes with real keys; the
// modem receives what was chosen and the rows follow. No code reaches the
// log.
#include "app/ModemProgramFixture.h"
#include "app/SampleOperators.h"

#include <chrono>
#include <string>

namespace kxtest {
namespace {

// Dashboard coordinates of the sample pack's settings page (its rows:
// RootRow, PageRow): a switch row's state mark near its right end.
wxRect StateMark(int n)
{
    return wxRect(320, 100 + 20 * n + 4, 60, 12);
}
const int c_nNetworkRow = 0;
const int c_nPinRow = 1;
// The change screen's first field: the present PIN.
const wxPoint c_OldPinField = c_FirstCodeField;
// The state marks of the sample pack (graphics/state_*.png).
const wxColour c_On(0, 150, 0);
const wxColour c_Off(150, 0, 0);

// The network page's rows (the operator and network type rows 32 px high
// with their detail, the switch between them 20 px).
const wxPoint c_OperatorRow(60, 100 + 16);
const wxPoint c_NetworkTypeRow(60, 152 + 16);
// The choice screens (at (0,48)): the list's entries from (4,72), 20 px
// each, the automatic choice first; OK and Cancel.
wxPoint OperatorEntry(int n)
{
    return wxPoint(100, 72 + 20 * n + 10);
}
const wxPoint c_ChoiceOk(255, c_nScreenTop + 172 + 12);
const wxPoint c_ChoiceCancel(351, c_nScreenTop + 172 + 12);

class CommonCtrlsSettingsProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // Some pixel of the area (dashboard coordinates) has the colour.
    bool Shows(const wxRect& area, const wxColour& colour) { return ShowsInArea(area, colour, 6); }
    // A list row is at the point: the root page lists the modem's groups
    // too once it is known (network, PIN, flight mode, general, about), a
    // page its rows once read.
    bool RowShown(wxPoint row)
    {
        const wxColour odd(40, 40, 50), even(50, 50, 60);
        return WaitForScreen(
            wxRect(At(row.x, row.y), wxSize(4, 4)),
            [&](const ScreenShot& shot) {
                const wxColour c = shot.At(shot.Area().x + 1, shot.Area().y + 1);
                return SameColour(c, odd, 4) || SameColour(c, even, 4);
            },
            std::chrono::milliseconds(30000));
    }
    // A root row clicked until its page is shown: a click while the root
    // list is being filled again is lost.
    ::testing::AssertionResult OpenPage(wxPoint rootRow)
    {
        return ClickUntil(rootRow, [&] {
            const wxPoint p = At(c_PageTitleBackground.x, c_PageTitleBackground.y);
            return WaitForScreen(
                wxRect(p, wxSize(1, 1)),
                [&](const ScreenShot& shot) { return SameColour(shot.At(p.x, p.y), c_PageBackground, 4); },
                std::chrono::milliseconds(10000));
        });
    }
    // A page row clicked until its code screen shows the field.
    ::testing::AssertionResult OpenCodeScreen(wxPoint row, wxPoint field)
    {
        return ClickUntil(row, [&] { return FieldShown(field, std::chrono::milliseconds(10000)); });
    }
    // A choice screen's entry shows (the sample pack's green rows; the
    // selected one is blue), or, `shown` false, no list is there.
    bool EntryShown(int n, bool shown = true, std::chrono::milliseconds bound = std::chrono::milliseconds(30000))
    {
        const wxPoint p = At(OperatorEntry(n).x, OperatorEntry(n).y);
        return WaitForScreen(
            wxRect(p, wxSize(2, 2)),
            [&](const ScreenShot& shot) {
                const wxColour c = shot.At(p.x, p.y);
                const bool green = c.Green() > c.Red() + 30 && c.Green() > c.Blue() + 30;
                return green == shown;
            },
            bound);
    }
    // The network page's operator row clicked once the modem is known: the
    // search, then its list.
    ::testing::AssertionResult OpenOperatorList(ProgramProcess& program, Sandbox& box, ScriptedModem& modem)
    {
        ::testing::AssertionResult plugged = StartThenPlug(program, box, modem);
        if (!plugged)
            return plugged;
        if (!RowShown(RootRow(4)))
            return ::testing::AssertionFailure() << "no modem's settings:\n" << program.Log();
        if (!OpenPage(RootRow(c_nNetworkRow)) || !RowShown(c_OperatorRow))
            return ::testing::AssertionFailure() << "no network page:\n" << program.Log();
        if (!ClickUntil(c_OperatorRow, [&] { return Received(modem, "AT+COPS=?", std::chrono::milliseconds(10000)); }))
            return ::testing::AssertionFailure() << "no search:\n" << modem.ReceivedText() << "\n" << program.Log();
        // The last operator listed.
        if (!EntryShown(3))
            return ::testing::AssertionFailure() << "no list:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
};

// The request switched on with the PIN, the PIN changed, the request
// switched off with the new PIN: the modem gets each code once, the row's
// mark follows.
TEST_F(CommonCtrlsSettingsProcessGuiTest, PinRequestOnChangeAndOff)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) { st.pin = "8642"; });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(RowShown(RootRow(4))) << program.Log();
    ASSERT_TRUE(OpenPage(RootRow(c_nPinRow))) << program.Log();
    // The request row reads the lock's state first.
    ASSERT_TRUE(Received(modem, "AT+CLCK=\"SC\",2")) << modem.ReceivedText();
    ASSERT_TRUE(Shows(StateMark(0), c_Off)) << program.Log();

    ASSERT_TRUE(OpenCodeScreen(PageRow(0), c_PinField)) << program.Log();
    ASSERT_TRUE(TypeAt(c_PinField, Keys("8642", true)));
    ASSERT_TRUE(Received(modem, "AT+CLCK=\"SC\",1,\"8642\"")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Shows(StateMark(0), c_On)) << program.Log();
    EXPECT_TRUE(Read(modem, &ModemState::pinRequest));

    // The change row comes with the request on.
    ASSERT_TRUE(RowShown(PageRow(1))) << program.Log();
    ASSERT_TRUE(OpenCodeScreen(PageRow(1), c_NewPinAgainField)) << program.Log();
    ASSERT_TRUE(TypeAt(c_OldPinField, Keys("8642")));
    ASSERT_TRUE(TypeAt(c_NewPinField, Keys("1357")));
    ASSERT_TRUE(TypeAt(c_NewPinAgainField, Keys("1357", true)));
    ASSERT_TRUE(Received(modem, "AT+CPWD=\"SC\",\"8642\",\"1357\"")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Becomes(modem, &ModemState::pin, "1357"));

    ASSERT_TRUE(Shows(StateMark(0), c_On)) << "the page again";
    ASSERT_TRUE(OpenCodeScreen(PageRow(0), c_PinField)) << program.Log();
    ASSERT_TRUE(TypeAt(c_PinField, Keys("1357", true)));
    ASSERT_TRUE(Received(modem, "AT+CLCK=\"SC\",0,\"1357\"")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Shows(StateMark(0), c_Off)) << program.Log();
    EXPECT_FALSE(Read(modem, &ModemState::pinRequest));
    EXPECT_EQ(1u, Count(modem.ReceivedText(), "AT+CLCK=\"SC\",1,")) << modem.ReceivedText();
    EXPECT_EQ(1u, Count(modem.ReceivedText(), "AT+CPWD=")) << modem.ReceivedText();

    const std::string log = program.Log();
    EXPECT_EQ(std::string::npos, log.find("8642")) << "a code in the log";
    EXPECT_EQ(std::string::npos, log.find("1357")) << "a code in the log";
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The operator row searches (+COPS=?) and lists the operators sorted below
// the automatic entry; the chosen one is sent as a manual selection and
// registers the modem.
TEST_F(CommonCtrlsSettingsProcessGuiTest, OperatorSearchAndSelection)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(SampleOperators);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenOperatorList(program, box, modem));
    ASSERT_TRUE(ClickAt(OperatorEntry(2))) << "beta net 2G";
    ASSERT_TRUE(ClickAt(c_ChoiceOk));
    ASSERT_TRUE(Received(modem, "AT+COPS=1,2,\"00105\"")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Becomes(modem, &ModemState::operatorName, "beta net"));
    EXPECT_EQ(1, Read(modem, &ModemState::copsMode));
    EXPECT_TRUE(RowShown(c_OperatorRow)) << "the network page again";
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A forbidden operator is refused: the error screen, its OK shows the
// list again, and Cancel goes back to the page with the modem unchanged.
TEST_F(CommonCtrlsSettingsProcessGuiTest, RefusedOperatorShowsTheErrorThenTheListAgain)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(SampleOperators);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenOperatorList(program, box, modem));
    ASSERT_TRUE(ClickAt(OperatorEntry(1))) << "Alpha Net 3G";
    ASSERT_TRUE(ClickAt(c_ChoiceOk));
    ASSERT_TRUE(Received(modem, "AT+COPS=1,2,\"00106\"")) << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(EntryShown(3, false)) << "no error screen";
    ASSERT_TRUE(ClickAt(c_ErrorOk));
    ASSERT_TRUE(EntryShown(3)) << "no list again";
    ASSERT_TRUE(ClickAt(c_ChoiceCancel));
    EXPECT_TRUE(RowShown(c_OperatorRow)) << "the network page again";
    EXPECT_EQ("Gamma Net", Read(modem, &ModemState::operatorName));
    EXPECT_EQ(1u, Count(modem.ReceivedText(), "AT+COPS=1,")) << "Cancel selected nothing";
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The test model sets the radio technology through ^SYSCFG: 2G only is
// sent as its mode, and the page comes back.
TEST_F(CommonCtrlsSettingsProcessGuiTest, NetworkTypeSelection)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) { st.model = "KX-NETSEL"; });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(RowShown(RootRow(4))) << program.Log();
    ASSERT_TRUE(OpenPage(RootRow(c_nNetworkRow))) << program.Log();
    ASSERT_TRUE(RowShown(c_NetworkTypeRow)) << program.Log();
    // Automatic, 2G only, 3G only; the present mode (automatic) selected.
    // A click while the page fills its rows again is lost, as on the operator row.
    ASSERT_TRUE(ClickUntil(c_NetworkTypeRow, [&] { return EntryShown(2, true, std::chrono::milliseconds(10000)); }))
        << program.Log();
    ASSERT_TRUE(ClickAt(OperatorEntry(1)));
    ASSERT_TRUE(ClickAt(c_ChoiceOk));
    ASSERT_TRUE(Received(modem, "AT^SYSCFG=")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Becomes(modem, &ModemState::sysCfgMode, 1))
        << modem.ReceivedText();
    EXPECT_TRUE(RowShown(c_NetworkTypeRow)) << "the network page again";
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
