// A PIN change, a PIN request switch, a PIN or PUK entered or a facility
// lock that the modem reads and then does not answer in time: the scripted
// modem stays silent past the command's reply time-out (1.5 s on the
// KX-PIN-QUICK model), then wakes, answers late and carries the command out
// or refuses it. The adapter tells such a command as unanswered, never as
// refused or done, and the next reads get the modem's true state (the port
// back in step first).
#include "support/DeviceFixture.h"
#include "device/PinCodeAdapter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace devtest;

namespace {

const unsigned long long c_uQuickPinSerial = 353270040000001ULL;
// Past the model's 1.5 s reply time-out by a second, within the wait of
// the way back in step that the next command makes.
const unsigned int c_uPinAnswerLateMs = 2500;

// The changes of a code the tables try, each with the SIM's PIN 8642 and
// PUK 12345678 (the PUK's new PIN: 2468).
enum Command { Change, Switch, Enter, Unblock, Lock };

Devices::PinCodeResult Send(Devices::PinCodeAdapter& adapter, Command command)
{
    switch (command) {
    case Change:
        return adapter.ChangePinCode("8642", "2468", Devices::SimPin);
    case Switch:
        return adapter.EnablePinRequest("8642", true);
    case Enter:
        return adapter.SetPinCode(Devices::SimPin, "8642", "");
    case Unblock:
        return adapter.SetPinCode(Devices::SimPuk, "2468", "12345678");
    case Lock:
        return adapter.SetFacilityLock(Devices::LockSimCard, "8642");
    }
    return Devices::PinCodeNotDone;
}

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

TEST_F(PinCodeUnansweredPtyTest, ACodeWithoutAnAnswerIsToldUnansweredAndTheModemsStateIsReadBackTrue)
{
    // Change: +CPWD; Switch: +CLCK "SC" through the request switch; Enter:
    // the PIN the SIM asks for; Unblock: the PUK with a new PIN; Lock: the
    // same +CLCK as a facility lock.
    const struct
    {
        const char* name;
        Command command;
        bool late;
        bool done; // else refused: +CME ERROR: 16, one attempt spent
        int attempts; // left before, of the code sent
        Devices::PinCodeResult result;
    } cases[] = {
        {"change answered: done", Change, false, true, 3, Devices::PinCodeOk},
        {"change answered: refused", Change, false, false, 3, Devices::PinCodeFailed},
        {"change answered late: done", Change, true, true, 3, Devices::PinCodeUnanswered},
        {"change answered late: refused", Change, true, false, 3, Devices::PinCodeUnanswered},
        {"switch answered: done", Switch, false, true, 3, Devices::PinCodeOk},
        {"switch answered: refused", Switch, false, false, 3, Devices::PinCodeFailed},
        {"switch answered late: done", Switch, true, true, 3, Devices::PinCodeUnanswered},
        {"switch answered late: refused", Switch, true, false, 3, Devices::PinCodeUnanswered},
        {"PIN answered: taken", Enter, false, true, 3, Devices::PinCodeOk},
        {"PIN answered: refused", Enter, false, false, 3, Devices::PinCodeFailed},
        {"PIN answered late: taken", Enter, true, true, 3, Devices::PinCodeUnanswered},
        {"PIN answered late: refused", Enter, true, false, 3, Devices::PinCodeUnanswered},
        {"PIN answered late: refused, the last attempt", Enter, true, false, 1, Devices::PinCodeUnanswered},
        {"PUK answered: taken", Unblock, false, true, 10, Devices::PinCodeOk},
        {"PUK answered late: taken", Unblock, true, true, 10, Devices::PinCodeUnanswered},
        {"PUK answered late: refused", Unblock, true, false, 10, Devices::PinCodeUnanswered},
        {"lock answered: done", Lock, false, true, 3, Devices::PinCodeOk},
        {"lock answered late: done", Lock, true, true, 3, Devices::PinCodeUnanswered},
        {"lock answered late: refused", Lock, true, false, 3, Devices::PinCodeUnanswered},
    };
    Devices::PinCodeAdapter adapter(*device);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Command command = c.command;
        modem.WithState([&](kxtest::ModemState& st) {
            st.pin = "8642";
            st.puk = "12345678";
            st.pinAttempts = command == Unblock ? 0 : c.attempts;
            st.pukAttempts = command == Unblock ? c.attempts : 10;
            st.pinState = command == Enter ? "SIM PIN" : command == Unblock ? "SIM PUK" : "READY";
            st.pinRequest = command == Enter || command == Unblock;
        });
        kxtest::ModemReply reply;
        if (c.late)
            reply.Delay(c_uPinAnswerLateMs);
        if (c.done)
            reply.Do([command](kxtest::ModemState& st) {
                     switch (command) {
                     case Change:
                     case Unblock:
                         st.pin = "2468";
                         st.pinAttempts = 3;
                         st.pukAttempts = 10;
                         st.pinState = "READY";
                         break;
                     case Switch:
                     case Lock:
                         st.pinRequest = true;
                         break;
                     case Enter:
                         st.pinState = "READY";
                         break;
                     }
                 }).Ok();
        else
            reply.Do([command](kxtest::ModemState& st) {
                     int& left = command == Unblock ? st.pukAttempts : st.pinAttempts;
                     if (--left == 0 && command == Enter)
                         st.pinState = "SIM PUK";
                 }).CmeError(16);
        const char* line = "AT+CPWD=\"SC\",\"8642\",\"2468\"";
        if (command == Switch || command == Lock)
            line = "AT+CLCK=\"SC\",1,\"8642\"";
        else if (command == Enter)
            line = "AT+CPIN=\"8642\"";
        else if (command == Unblock)
            line = "AT+CPIN=\"12345678\",\"2468\"";
        modem.On(line, reply, 1);

        const Devices::PinCodeResult result = Send(adapter, command);
        EXPECT_EQ(c.result, result);

        // The reads that follow get their own replies, the modem's state
        // once it has woken and done what it was asked: the SIM unlocked,
        // or still asking with an attempt spent, or now asking for its PUK.
        Devices::SecurityCode status = Devices::SimBlocked;
        EXPECT_EQ(Devices::PinCodeOk, adapter.GetStatus(status));
        Devices::PinRetryCount counts;
        EXPECT_EQ(Devices::PinCodeOk, adapter.GetRetryCount(counts));
        if (command == Unblock) {
            EXPECT_EQ(c.done ? Devices::SimReady : Devices::SimPuk, status);
            EXPECT_EQ(c.done ? 10u : 9u, counts.m_uPuk);
        } else {
            const int left = c.done ? c.attempts : c.attempts - 1;
            EXPECT_EQ(static_cast<uint32_t>(left), counts.m_uPin);
            Devices::SecurityCode expected = Devices::SimReady;
            if (command == Enter && !c.done)
                expected = left == 0 ? Devices::SimPuk : Devices::SimPin;
            EXPECT_EQ(expected, status);
        }
        if (command != Enter && command != Unblock) {
            bool enabled = !c.done;
            EXPECT_EQ(Devices::PinCodeOk, adapter.IsPinRequestEnabled(enabled));
            EXPECT_EQ(c.done && (command == Switch || command == Lock), enabled);
        }
        const bool newPin = c.done && (command == Change || command == Unblock);
        modem.WithState([&](kxtest::ModemState& st) { EXPECT_EQ(newPin ? "2468" : "8642", st.pin); });
    }
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* code : {L"8642", L"2468", L"12345678"})
        EXPECT_EQ(std::wstring::npos, log.find(code)) << "a code in the log";
}

// The same commands not sent: a read left the port out of step and the
// modem, still stalled, does not answer the probe before the command. It is
// told not sent (8), neither refused nor unanswered; once woken the modem
// has changed nothing, spent no attempt, and the next reads get their own
// replies.
TEST_F(PinCodeUnansweredPtyTest, ACodeNotSentToAStalledModemIsToldNotSentAndChangesNothing)
{
    const struct
    {
        const char* name;
        Command command;
        const char* line;
    } cases[] = {
        {"change", Change, "AT+CPWD=\"SC\",\"8642\",\"2468\""},
        {"switch", Switch, "AT+CLCK=\"SC\",1,\"8642\""},
        {"PIN", Enter, "AT+CPIN=\"8642\""},
        {"PUK", Unblock, "AT+CPIN=\"12345678\",\"2468\""},
        {"lock", Lock, "AT+CLCK=\"SC\",1,\"8642\""},
    };
    Devices::PinCodeAdapter adapter(*device);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Command command = c.command;
        const char* before = command == Enter ? "SIM PIN" : command == Unblock ? "SIM PUK" : "READY";
        modem.WithState([&](kxtest::ModemState& st) {
            st.pin = "8642";
            st.puk = "12345678";
            st.pinAttempts = command == Unblock ? 0 : 3;
            st.pukAttempts = 10;
            st.pinState = before;
            st.pinRequest = command == Enter || command == Unblock;
        });
        modem.SetReading(false);
        Devices::SecurityCode status = Devices::SimBlocked;
        EXPECT_NE(Devices::PinCodeOk, adapter.GetStatus(status)) << "the read left unanswered";
        modem.ClearRecord();
        const Devices::PinCodeResult result = Send(adapter, command);
        modem.SetReading(true);
        EXPECT_EQ(Devices::PinCodeNotSent, result);

        EXPECT_EQ(Devices::PinCodeOk, adapter.GetStatus(status)) << "the next read gets its reply";
        EXPECT_EQ(command == Enter ? Devices::SimPin : command == Unblock ? Devices::SimPuk : Devices::SimReady,
                  status);
        Devices::PinRetryCount counts;
        EXPECT_EQ(Devices::PinCodeOk, adapter.GetRetryCount(counts));
        EXPECT_EQ(command == Unblock ? 0u : 3u, counts.m_uPin);
        EXPECT_EQ(10u, counts.m_uPuk);
        const std::vector<std::string> sent = modem.Commands();
        EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), std::string(c.line))) << "never reached the modem";
        modem.WithState([&](kxtest::ModemState& st) {
            EXPECT_EQ("8642", st.pin);
            EXPECT_EQ(before, st.pinState);
            EXPECT_EQ(command == Enter || command == Unblock, st.pinRequest);
        });
    }
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* code : {L"8642", L"2468", L"12345678"})
        EXPECT_EQ(std::wstring::npos, log.find(code)) << "a code in the log";
}

// The PIN or PUK asked when the modem is plugged in, its +CPIN= answered
// late: the dialogue reads the SIM's state once the modem answers and goes
// on from it. Taken: the modem is ready; refused: asked again with the
// attempts read anew and no refusal told; the last PIN refused: the PUK.
TEST(PinCodeUnansweredStartPtyTest, ACodeAskedAtStartAndAnsweredLateGoesOnFromTheSimsState)
{
    const struct
    {
        const char* name;
        const char* state; // before
        int attempts;
        bool done;
        std::vector<PinAnswer> answers;
        std::vector<std::string> questions;
    } cases[] = {
        {"PIN taken", "SIM PIN", 3, true, {{"8642"}}, {"pin? 3"}},
        {"PIN refused: asked again", "SIM PIN", 3, false, {{"1111"}, {"8642"}}, {"pin? 3", "pin? 2 unanswered"}},
        {"the last PIN refused: the PUK", "SIM PIN", 1, false, {{"1111"}, {"12345678", "2468"}},
         {"pin? 1", "puk? 10"}},
        {"PUK taken", "SIM PUK", 10, true, {{"12345678", "2468"}}, {"puk? 10"}},
        {"PUK refused: asked again", "SIM PUK", 10, false, {{"11111111", "2468"}, {"12345678", "2468"}},
         {"puk? 10", "puk? 9 unanswered"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScriptedModem modem;
        DeviceWorld world;
        const bool puk = std::string(c.state) == "SIM PUK";
        modem.WithState([&](kxtest::ModemState& st) {
            st.pin = "8642";
            st.pinState = c.state;
            st.pinAttempts = puk ? 0 : c.attempts;
            st.pukAttempts = puk ? c.attempts : 10;
            st.pinRequest = true;
        });
        kxtest::ModemReply reply;
        reply.Delay(c_uPinAnswerLateMs);
        if (c.done)
            reply.Do([](kxtest::ModemState& st) {
                     st.pinState = "READY";
                     st.pinAttempts = 3;
                     st.pukAttempts = 10;
                 }).Ok();
        else
            reply.Do([puk](kxtest::ModemState& st) {
                     if (puk)
                         --st.pukAttempts;
                     else if (--st.pinAttempts == 0)
                         st.pinState = "SIM PUK";
                 }).CmeError(16);
        const std::string first = c.answers.front().code;
        modem.On(puk ? "AT+CPIN=\"" + first + "\",\"2468\"" : "AT+CPIN=\"" + first + "\"", reply, 1);
        for (const PinAnswer& a : c.answers)
            world.listener->Answer(a);

        world.Plug(3, modem, c_uQuickPinSerial, L"KX-PIN-QUICK");
        world.Manager().OnPortFound(3);

        EXPECT_TRUE(world.Manager().GetDevice(c_uQuickPinSerial)) << "the SIM unlocked, the modem is found";
        EXPECT_EQ(c.questions, world.listener->Questions());
        modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("READY", st.pinState); });
    }
}

} // namespace
