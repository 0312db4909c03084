// The PIN dialogue's decisions, apart from the modem and the user: which
// counter a question shows, and what follows the modem's answer to a code.
// The dialogue itself runs against the scripted modem in
// DevicePipelinePtyTest.
#include "device/DeviceInitializer.h"

#include <gtest/gtest.h>

namespace {

using Devices::PinCodeInitializer;

TEST(PinCodeInitializerTest, EachCodeShowsItsOwnCounter)
{
    Devices::PinRetryCount counts;
    counts.m_uPin = 3;
    counts.m_uPin2 = 2;
    counts.m_uPuk = 10;
    counts.m_uPuk2 = 9;
    struct Case
    {
        const char* name;
        Devices::SecurityCode code;
        bool read;
        uint32_t retries;
    };
    const Case cases[] = {
        {"SIM PIN", Devices::SimPin, true, 3},
        {"SIM PIN2", Devices::SimPin2, true, 2},
        {"SIM PUK", Devices::SimPuk, true, 10},
        {"SIM PUK2", Devices::SimPuk2, true, 9},
        {"network lock: no counter", Devices::PhNetPin, true, PinCodeInitializer::c_uNoRetryCounter},
        {"network lock key: no counter", Devices::PhNetPuk, true, PinCodeInitializer::c_uNoRetryCounter},
        {"phone-to-SIM: no counter", Devices::PhSimPin, true, PinCodeInitializer::c_uNoRetryCounter},
        {"counters unread, SIM PIN", Devices::SimPin, false, 0},
        {"counters unread, network lock", Devices::PhNetPin, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.retries, PinCodeInitializer::RetriesFor(c.code, counts, c.read)) << c.name;
}

TEST(PinCodeInitializerTest, TheModemsAnswerToACodeDecidesTheNextStep)
{
    using After = PinCodeInitializer::AfterEntry;
    struct Case
    {
        const char* name;
        Devices::PinCodeResult entered;
        After next;
    };
    const Case cases[] = {
        {"accepted: the status tells what is next", Devices::PinCodeOk, After::ReadStatus},
        {"the model cannot enter codes", Devices::PinCodeNotSupported, After::ReadImsi},
        {"the job did not run", Devices::PinCodeNotDone, After::ReadImsi},
        {"refused by the modem", Devices::PinCodeFailed, After::ReadStatusRejected},
        {"no code at all: refused like a wrong one", Devices::PinCodeInvalidArgument, After::ReadStatusRejected},
        {"unchanged", Devices::PinCodeUnchanged, After::ReadStatus},
        {"no answer in time: taken or refused, the status tells", Devices::PinCodeUnanswered,
         After::ReadStatusUnanswered},
        {"not sent, the modem silent: no refusal, the status tells", Devices::PinCodeNotSent,
         After::ReadStatusUnanswered},
        {"a result the adapter does not give", static_cast<Devices::PinCodeResult>(1), After::ReadStatus},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.next, PinCodeInitializer::NextAfterEntry(c.entered)) << c.name;
}

} // namespace
