// A PIN change or a PIN request switch that the modem reads and then does
// not answer in time: the scripted modem stays silent past the command's
// reply time-out (1.5 s on the KX-PIN-QUICK model), then wakes, answers
// late and carries the command out or refuses it. The adapter tells such a
// command as unanswered, never as refused or done, and the next reads get
// the modem's true state (the port back in step first).
#include "support/DeviceFixture.h"
#include "device/PinCodeAdapter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace devtest;

namespace {

const unsigned long long c_uQuickPinSerial = 353270040000001ULL;
// Past the model's 1.5 s reply time-out by a second, within the wait of
// the way back in step that the next command makes.
const unsigned int c_uPinAnswerLateMs = 2500;

class PinCodeUnansweredPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Plug(3, modem, c_uQuickPinSerial, L"KX-PIN-QUICK");
        world.Manager().OnPortFound(3);
        device = world.Manager().GetDevice(c_uQuickPinSerial);
        ASSERT_TRUE(device);
    }

    kxtest::ScriptedModem modem;
    DeviceWorld world;
    Devices::DevicePtr device;
};

TEST_F(PinCodeUnansweredPtyTest, ChangeOrSwitchWithoutAnAnswerIsToldUnansweredAndReadBackTrue)
{
    enum Command { Change, Switch };
    const struct
    {
        const char* name;
        Command command;
        bool late;
        bool done; // else refused: +CME ERROR: 16, one attempt spent
        Devices::PinCodeResult result;
    } cases[] = {
        {"change answered: done", Change, false, true, Devices::PinCodeOk},
        {"change answered: refused", Change, false, false, Devices::PinCodeFailed},
        {"change answered late: done", Change, true, true, Devices::PinCodeUnanswered},
        {"change answered late: refused", Change, true, false, Devices::PinCodeUnanswered},
        {"switch answered: done", Switch, false, true, Devices::PinCodeOk},
        {"switch answered: refused", Switch, false, false, Devices::PinCodeFailed},
        {"switch answered late: done", Switch, true, true, Devices::PinCodeUnanswered},
        {"switch answered late: refused", Switch, true, false, Devices::PinCodeUnanswered},
    };
    Devices::PinCodeAdapter adapter(*device);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modem.WithState([](kxtest::ModemState& st) {
            st.pin = "8642";
            st.pinAttempts = 3;
            st.pinRequest = false;
        });
        const bool change = c.command == Change;
        kxtest::ModemReply reply;
        if (c.late)
            reply.Delay(c_uPinAnswerLateMs);
        if (c.done)
            reply.Do([change](kxtest::ModemState& st) {
                     if (change)
                         st.pin = "2468";
                     else
                         st.pinRequest = true;
                 }).Ok();
        else
            reply.Do([](kxtest::ModemState& st) { --st.pinAttempts; }).CmeError(16);
        modem.On(change ? "AT+CPWD=\"SC\",\"8642\",\"2468\"" : "AT+CLCK=\"SC\",1,\"8642\"", reply, 1);

        EXPECT_EQ(c.result, change ? adapter.ChangePinCode("8642", "2468", Devices::SimPin)
                                   : adapter.EnablePinRequest("8642", true));

        // The reads that follow get their own replies, the modem's state
        // once it has woken and done what it was asked.
        Devices::PinRetryCount counts;
        EXPECT_EQ(Devices::PinCodeOk, adapter.GetRetryCount(counts));
        EXPECT_EQ(c.done ? 3u : 2u, counts.m_uPin);
        bool enabled = !c.done;
        EXPECT_EQ(Devices::PinCodeOk, adapter.IsPinRequestEnabled(enabled));
        EXPECT_EQ(c.done && !change, enabled);
        modem.WithState([&](kxtest::ModemState& st) { EXPECT_EQ(c.done && change ? "2468" : "8642", st.pin); });
    }
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* code : {L"8642", L"2468"})
        EXPECT_EQ(std::wstring::npos, log.find(code)) << "a code in the log";
}

} // namespace
