// The staged program with a scripted modem plugged through the real
// discovery (a fake sysfs tree and /dev in a private mount namespace, as
// root): the SIM asks for its PIN, the user types on the PIN screen of the
// common UI plug-in with real keys, and the modem gets the digits only; a
// request withdrawn while its screen shows, then OK pressed, answers
// nothing and keeps the program running; the frame's Close ends the
// program from the PUK screen. No code reaches the log.
#include "app/ModemProgramFixture.h"

#include "support/LogLine.h"

#include <chrono>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// The PUK screen's first field.
const wxPoint c_PukField = c_FirstCodeField;
// The PIN screen's information label right of where the count text of a
// first question ends: lit only by the longer text after a refused PIN.
const wxRect c_PinInformationTail(200, c_nScreenTop + 112, 180, 30);
// The PUK screen's Cancel (310,216, 80 by 24); the frame's Close at the
// toolbar's right end.
const wxPoint c_PukCancel(350, c_nScreenTop + 216 + 12);
const wxPoint c_FrameClose(386, 12);
const char* const c_szPukShown = "Screen shown: UICommonCtrls::PUKCodeScreen";

class CommonCtrlsSecurityCodesGuiTest : public ModemProgramGuiTest
{
protected:
    // The dashboard shown, then the modem plugged; true once its PIN is
    // asked for.
    ::testing::AssertionResult PlugAskingModem(ProgramProcess& program, Sandbox& box, ScriptedModem& modem,
                                               const std::string& question = ": pin ")
    {
        ::testing::AssertionResult plugged = StartThenPlug(program, box, modem);
        if (!plugged)
            return plugged;
        // The program logs a question once while it stands; typing waits
        // for the screen's field to be drawn.
        if (!WaitFor([&] { return Count(program.Log(), question) >= 1; }, std::chrono::milliseconds(30000)))
            return ::testing::AssertionFailure() << "no PIN question:\n" << program.Log();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TypePin(const std::vector<std::string>& keys, wxPoint at = c_PinField)
    {
        return TypeAt(at, keys);
    }
};

TEST_F(CommonCtrlsSecurityCodesGuiTest, TypedPinReachesTheModemAsDigitsOnly)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "1234";
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem));
    ASSERT_TRUE(TypePin(Keys("12a34", true)));
    ASSERT_TRUE(Received(modem, "AT+CPIN=\"1234\"")) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_EQ(std::string::npos, modem.ReceivedText().find("12a34"));
    ASSERT_TRUE(Becomes(modem, &ModemState::pinState, "READY"));
    EXPECT_EQ(std::string::npos, program.Log().find("1234")) << "the PIN in the log";
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A wrong PIN: the device asks again and the screen comes back for the
// right one, saying that the last PIN was refused (a longer text than the
// count alone).
TEST_F(CommonCtrlsSecurityCodesGuiTest, WrongThenRightPin)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem));
    ASSERT_TRUE(FieldShown(c_PinField)) << program.Log();
    EXPECT_TRUE(HasText(c_PinInformationTail, false)) << "the count alone";
    ASSERT_TRUE(TypePin(Keys("9753", true)));
    ASSERT_TRUE(Received(modem, "AT+CPIN=\"9753\"")) << program.Log();
    const size_t asked = Count(program.Log(), ": pin ");
    // The wrong PIN ends the question; the device's next one is logged anew.
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), ": pin ") >= asked + 1; }, std::chrono::milliseconds(30000)));
    EXPECT_TRUE(HasText(c_PinInformationTail)) << "the refused PIN is not told";
    ASSERT_TRUE(TypePin(Keys("8642", true)));
    ASSERT_TRUE(Received(modem, "AT+CPIN=\"8642\"")) << program.Log();
    ASSERT_TRUE(Becomes(modem, &ModemState::pinState, "READY"));
    const std::string log = program.Log();
    EXPECT_EQ(std::string::npos, log.find("8642"));
    EXPECT_EQ(std::string::npos, log.find("9753"));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A blocked PIN: the PUK screen, the PUK and the new PIN twice.
TEST_F(CommonCtrlsSecurityCodesGuiTest, PukAndNewPinUnblockTheSim)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem, ": puk "));
    ASSERT_TRUE(TypePin(Keys("76543210"), c_PukField));
    ASSERT_TRUE(TypePin(Keys("2468"), c_NewPinField));
    ASSERT_TRUE(TypePin(Keys("2468", true), c_NewPinAgainField));
    ASSERT_TRUE(WaitFor(
        [&] {
            std::string state, pin;
            modem.WithState([&](ModemState& st) {
                state = st.pinState;
                pin = st.pin;
            });
            return state == "READY" && pin == "2468";
        },
        std::chrono::milliseconds(30000)))
        << modem.ReceivedText() << "\n" << program.Log();
    const std::string log = program.Log();
    EXPECT_EQ(std::string::npos, log.find("76543210"));
    EXPECT_EQ(std::string::npos, log.find("2468"));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A request withdrawn by the device takes its screen away: the field's
// right part no longer shows white.
TEST_F(CommonCtrlsSecurityCodesGuiTest, WithdrawnRequestLeavesItsScreen)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) { st.pinState = "SIM PIN"; });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem));
    ASSERT_TRUE(FieldShown(c_PinField)) << program.Log();
    EXPECT_TRUE(HasText(c_ScreenTitle)) << "the PIN screen's title";
    modem.WithState([](ModemState& st) { st.pinState = "READY"; });
    ASSERT_TRUE(program.WaitForLog("pin cancelled")) << program.Log();
    EXPECT_TRUE(Leaves(wxPoint(c_PinField.x + 100, c_PinField.y), *wxWHITE)) << program.Log();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

TEST_F(CommonCtrlsSecurityCodesGuiTest, WithdrawnRequestThenOkAnswersNothing)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) { st.pinState = "SIM PIN"; });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem));
    ASSERT_TRUE(TypePin(Keys("5678")));
    // Unlocked elsewhere: the device withdraws its question.
    modem.WithState([](ModemState& st) { st.pinState = "READY"; });
    ASSERT_TRUE(program.WaitForLog("pin cancelled")) << program.Log();
    ASSERT_TRUE(xdo::Key("Return"));
    // Where the field was, whether or not the screen is still there.
    ASSERT_TRUE(ClickAt(c_PinField));
    ASSERT_TRUE(xdo::Key("Return"));
    EXPECT_EQ(std::string::npos, modem.ReceivedText().find("AT+CPIN=\"5678\"")) << modem.ReceivedText();
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The PUK screen of a device's question holds the modal state, which
// disables the toolbar: Cancel leaves it for the home until the device
// asks again, and the frame's Close ends the program from there, the
// question given up without an error line.
TEST_F(CommonCtrlsSecurityCodesGuiTest, CloseOnThePukScreenEndsTheProgramQuietly)
{
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugAskingModem(program, box, modem, ": puk "));
    ASSERT_TRUE(FieldShown(c_PukField)) << program.Log();
    const size_t asked = program.Log().size();
    const size_t shown = Count(program.Log(), c_szPukShown);
    ASSERT_TRUE(ClickAt(c_PukCancel));
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), c_szPukShown) > shown; }, std::chrono::milliseconds(30000)))
        << "the device does not ask again after Cancel:\n" << program.Log();
    ASSERT_TRUE(FieldShown(c_PukField)) << program.Log();
    ASSERT_TRUE(ClickAt(c_FrameClose));
    ASSERT_EQ(0, program.Process().WaitExitCode(std::chrono::milliseconds(30000)))
        << "Close on the PUK screen does not end the program:\n" << program.Log();
    const std::string log = program.Log();
    EXPECT_EQ(std::vector<std::string>(), LoggedAt(log, asked, {L"0"})) << log;
    EXPECT_EQ(std::string::npos, log.find("not found!")) << log;
    EXPECT_EQ(std::string::npos, log.find("76543210"));
}

} // namespace
} // namespace kxtest
