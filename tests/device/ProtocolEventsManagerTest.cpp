// Unsolicited reply dispatch: handlers by exact token on the dispatcher's
// own thread, in queue order, with a bounded queue; and the real AT engine
// on the scripted modem feeding a device's dispatcher.
#include "device/Device.h"
#include "device/ProtocolEventsManager.h"

#include "comcore/ATProtocol.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/SerialPty.h"
#include "support/Wait.h"
#include "toolkit/core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

using Devices::ProtocolEventsManager;
using Devices::ProtocolUnsolicitedReplyEventHandler;

namespace {

ComCore::UnsolicitedReply Reply(const std::string& token, const std::string& line = "")
{
    ComCore::UnsolicitedReply r(token);
    r.AddReplyLine(line.empty() ? "+" + token + ": 1" : line);
    return r;
}

// Records what it was given, and on which thread; may be held at a gate.
class EventRecorder : public ProtocolUnsolicitedReplyEventHandler, public kxtest::Recorder<std::string>
{
public:
    explicit EventRecorder(const std::string& token) : ProtocolUnsolicitedReplyEventHandler(token) {}

    void DoEvent(const ComCore::UnsolicitedReply& reply) override
    {
        Add(reply.GetToken() + "|" + (reply.GetLines().empty() ? "" : reply.GetLines().back()));
        m_Gate.Pass();
        if (m_OnEvent)
            m_OnEvent();
    }

    std::vector<std::string> Seen() const { return All(); }
    size_t Count() const { return Size(); }
    void Close() { m_Gate.Close(); }
    void Open() { m_Gate.Open(); }
    bool WaitInside() { return m_Gate.WaitSomeoneWaits(); }
    // The thread of the last reply (none before the first).
    std::thread::id Thread() const
    {
        const std::vector<std::thread::id> threads = Threads();
        return threads.empty() ? std::thread::id() : threads.back();
    }

    std::function<void()> m_OnEvent;

private:
    devtest::Gate m_Gate;
};

typedef Toolkit::smart_ptr<EventRecorder, Toolkit::smart_ptr_policy> EventRecorderPtr;

// Keeps the dispatcher busy in a handler until the gate is opened, so that
// replies pile up in its queue.
EventRecorderPtr HoldDispatcher(ProtocolEventsManager& dispatcher)
{
    EventRecorderPtr gate(new EventRecorder("GATE"));
    dispatcher.AddEventHandler(gate);
    gate->Close();
    dispatcher.OnUnsolicitedReply(Reply("GATE"));
    EXPECT_TRUE(gate->WaitInside());
    return gate;
}

} // namespace

TEST(ProtocolEventsManagerTest, OnlyTheHandlerOfTheWholeTokenGetsACopy)
{
    ProtocolEventsManager dispatcher;
    EventRecorderPtr cmti(new EventRecorder("CMTI"));
    EventRecorderPtr prefix(new EventRecorder("CMT"));
    EventRecorderPtr upper(new EventRecorder("CREG"));
    dispatcher.AddEventHandler(cmti);
    dispatcher.AddEventHandler(prefix);
    dispatcher.AddEventHandler(upper);

    {
        ComCore::UnsolicitedReply reply("CMTI");
        reply.AddReplyLine("+CMTI: \"SM\",3");
        reply.AddReplyLine("second line");
        dispatcher.OnUnsolicitedReply(reply);
    } // the dispatcher keeps its own copy
    dispatcher.OnUnsolicitedReply(Reply("creg"));
    dispatcher.OnUnsolicitedReply(Reply("CMTIX"));
    dispatcher.OnUnsolicitedReply(Reply("RING"));
    dispatcher.OnUnsolicitedReply(Reply("CMTI", "last"));

    ASSERT_TRUE(kxtest::WaitFor([&] { return cmti->Count() == 2 && dispatcher.GetQueuedCount() == 0; }));
    EXPECT_EQ((std::vector<std::string>{"CMTI|second line", "CMTI|last"}), cmti->Seen());
    EXPECT_EQ(0u, prefix->Count());
    EXPECT_EQ(0u, upper->Count());
    EXPECT_NE(std::this_thread::get_id(), cmti->Thread());
    EXPECT_TRUE(dispatcher.IsOwnThread() == false);
}

TEST(ProtocolEventsManagerTest, OneHandlerPerToken)
{
    ProtocolEventsManager dispatcher;
    EventRecorderPtr first(new EventRecorder("CREG"));
    EventRecorderPtr second(new EventRecorder("CREG"));
    dispatcher.AddEventHandler(first);
    dispatcher.AddEventHandler(second);
    EXPECT_EQ(1u, dispatcher.GetHandlersCount());
    EXPECT_EQ(1, first.GetRefCount()) << "the replaced handler is released";

    dispatcher.OnUnsolicitedReply(Reply("CREG"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return second->Count() == 1; }));
    EXPECT_EQ(0u, first->Count());

    // Removing by a handler whose token another handler took over removes that one.
    dispatcher.RemoveEventHandler(first);
    EXPECT_EQ(0u, dispatcher.GetHandlersCount());
    // The dispatcher drops its own copy once the handler has returned.
    EXPECT_TRUE(kxtest::WaitFor([&] { return second.GetRefCount() == 1; }));

    dispatcher.AddEventHandler(EventRecorderPtr(new EventRecorder("")));
    dispatcher.AddEventHandler(EventRecorderPtr());
    dispatcher.RemoveEventHandler(EventRecorderPtr());
    EXPECT_EQ(0u, dispatcher.GetHandlersCount());
}

TEST(ProtocolEventsManagerTest, RepliesFromSeveralThreadsKeepQueueOrder)
{
    ProtocolEventsManager dispatcher;
    EventRecorderPtr rssi(new EventRecorder("RSSI"));
    dispatcher.AddEventHandler(rssi);
    EventRecorderPtr gate = HoldDispatcher(dispatcher);

    std::thread([&] { dispatcher.OnUnsolicitedReply(Reply("RSSI", "1")); }).join();
    dispatcher.OnUnsolicitedReply(Reply("RSSI", "2"));
    std::thread([&] { dispatcher.OnUnsolicitedReply(Reply("RSSI", "3")); }).join();
    EXPECT_EQ(3u, dispatcher.GetQueuedCount());
    gate->Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return rssi->Count() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"RSSI|1", "RSSI|2", "RSSI|3"}), rssi->Seen());
}

TEST(ProtocolEventsManagerTest, HandlerMayRemoveItselfFromItsEvent)
{
    ProtocolEventsManager dispatcher;
    EventRecorderPtr once(new EventRecorder("RING"));
    EventRecorder* raw = once.get();
    once->m_OnEvent = [&dispatcher, raw] {
        // The dispatcher still holds its reference while the handler runs.
        dispatcher.RemoveEventHandler(EventRecorderPtr(new EventRecorder(raw->GetToken())));
    };
    dispatcher.AddEventHandler(once);
    dispatcher.OnUnsolicitedReply(Reply("RING"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return dispatcher.GetHandlersCount() == 0; }));
    dispatcher.OnUnsolicitedReply(Reply("RING"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return dispatcher.GetQueuedCount() == 0; }));
    EXPECT_EQ(1u, once->Count());
}

// A plug-in's handler that throws: logged on the dispatcher's thread, which
// goes on with the next reply (the throw used to end the process).
TEST(ProtocolEventsManagerTest, AHandlerThatThrowsIsLoggedAndTheDispatcherGoesOn)
{
    ProtocolEventsManager dispatcher;
    EventRecorderPtr creg(new EventRecorder("CREG"));
    creg->m_OnEvent = [] { throw std::runtime_error("handler failed"); };
    dispatcher.AddEventHandler(creg);
    dispatcher.OnUnsolicitedReply(Reply("CREG", "1"));
    dispatcher.OnUnsolicitedReply(Reply("CREG", "2"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return creg->Count() == 2 && dispatcher.GetQueuedCount() == 0; }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"Failed in the handler of CREG : handler failed"); }));
}

// A modem flooding codes while the handler is busy costs at most the bound:
// the oldest waiting replies go first, and the loss is logged.
TEST(ProtocolEventsManagerTest, FloodKeepsTheNewestRepliesWithinTheBound)
{
    const size_t max = ProtocolEventsManager::c_uMaxQueuedReplies;
    ProtocolEventsManager dispatcher;
    EventRecorderPtr csq(new EventRecorder("CSQ"));
    dispatcher.AddEventHandler(csq);
    EventRecorderPtr gate = HoldDispatcher(dispatcher);

    for (size_t i = 0; i < max + 10; ++i)
        dispatcher.OnUnsolicitedReply(Reply("CSQ", std::to_string(i)));
    EXPECT_EQ(max, dispatcher.GetQueuedCount());
    EXPECT_EQ(10u, dispatcher.GetDroppedCount());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unsolicited replies queue full"));

    gate->Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return csq->Count() == max; }));
    EXPECT_EQ("CSQ|10", csq->Seen().front());
    EXPECT_EQ("CSQ|" + std::to_string(max + 9), csq->Seen().back());
}

// A handler that holds the last reference of its device and drops it while
// it runs: the device goes on the dispatcher's own thread, which must not
// join itself.
TEST(ProtocolEventsManagerTest, DeviceReleasedInItsOwnHandlerDoesNotJoinItself)
{
    Devices::DevicePtr device(new Devices::Device(7));
    EventRecorderPtr handler(new EventRecorder("CMTI"));
    EventRecorder* raw = handler.get();
    std::atomic<bool> released(false);
    auto holder = std::make_shared<Devices::DevicePtr>(device);
    handler->m_OnEvent = [holder, &released] {
        *holder = Devices::DevicePtr();
        released = true;
    };
    device->AddProtocolEventHandler(handler);
    Devices::ProtocolEventsManagerPtr dispatcher = device->GetProtocolEventsManager();
    handler = EventRecorderPtr();
    device = Devices::DevicePtr();
    (void)raw;

    dispatcher->OnUnsolicitedReply(Reply("CMTI"));
    dispatcher = Devices::ProtocolEventsManagerPtr(); // only the device holds it now
    ASSERT_TRUE(kxtest::WaitFor([&] { return released.load(); }));
    EXPECT_FALSE(kxtest::Log().Contains(L"Dispatcher released on its own thread"));
}

class ProtocolEventsManagerPtyTest : public ::testing::Test
{
protected:
    ProtocolEventsManagerPtyTest() : m_Transport(kxtest::OpenTransport(m_Modem)), m_Close{m_Transport} {}

    kxtest::ScriptedModem m_Modem;
    Toolkit::smart_ptr<ComCore::SerialTransport> m_Transport;
    kxtest::CloseAll m_Close;
};

// The engine reads the codes while it exchanges a command and hands them to
// the dispatcher on the calling thread; the handler runs on the dispatcher's.
TEST_F(ProtocolEventsManagerPtyTest, CodesReadDuringACommandReachTheHandler)
{
    Devices::ProtocolEventsManagerPtr dispatcher(new ProtocolEventsManager());
    EventRecorderPtr cmti(new EventRecorder("CMTI"));
    EventRecorderPtr creg(new EventRecorder("CREG"));
    dispatcher->AddEventHandler(cmti);
    dispatcher->AddEventHandler(creg);

    Toolkit::smart_ptr<ComCore::ATProtocol> at(new ComCore::ATProtocol(nullptr));
    at->lowerChannel = m_Transport;
    at->AddListener(dispatcher);
    m_Modem.On("AT+CSQ",
               kxtest::ModemReply().Unsolicited("+CMTI: \"SM\",3").Line("+CSQ: 17,99").Unsolicited("+CREG: 5").Ok());
    ComCore::ATCommand csq("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$", 3000, 1000, true, false, true, false);
    ASSERT_TRUE(at->Open());
    EXPECT_TRUE(at->SendCommand(csq));
    at->Close();

    ASSERT_TRUE(kxtest::WaitFor([&] { return cmti->Count() == 1 && creg->Count() == 1; }));
    EXPECT_EQ("CMTI|+CMTI: \"SM\",3", cmti->Seen()[0]);
    EXPECT_EQ("CREG|+CREG: 5", creg->Seen()[0]);
    EXPECT_NE(std::this_thread::get_id(), cmti->Thread());
    at->RemoveListener(dispatcher);
}
