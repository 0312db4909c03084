/*
 * Checks an operation's state, notifications and waiting without a worker: the tests call the
 * sending methods themselves. The recording classes append to one shared event list, which shows
 * the order between the operation's own hook and its listeners. The OperationsStarter tests then
 * follow its count of live operations as references are dropped, and check that its destructor
 * blocks while one is alive.
 */
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Thread.h"

#include "support/ListenerListCheck.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Toolkit::BackgroundOperation;
using Toolkit::BackgroundOperationHandler;
using Toolkit::BackgroundOperationPtr;
using Toolkit::OperationsStarter;
using Toolkit::smart_ptr;

namespace {

typedef std::vector<std::string> Events;

// Makes the operation concrete with an empty DoOperation and records its own hooks. Without an
// event list it records nothing, which suits tests that look at state alone.
class RecordingOperation : public BackgroundOperation
{
public:
    explicit RecordingOperation(Events* events = nullptr, unsigned int repeat = 0)
        : BackgroundOperation(repeat), m_pEvents(events)
    {
    }
    void DoOperation() override {}
    void OnOperationStarted() override { Add("own.Started"); }
    void OnOperationEnded() override { Add("own.Ended"); }
    void OnOperationCanceledRequested() override { Add("own.CancelRequested"); }
    void OnOperationCanceled() override { Add("own.Canceled"); }

private:
    void Add(const char* e)
    {
        if (m_pEvents)
            m_pEvents->push_back(e);
    }
    // Not owned; the list must outlive the operation.
    Events* m_pEvents;
};

class RecordingHandler : public BackgroundOperationHandler
{
public:
    RecordingHandler(std::string name, Events& events) : m_Name(std::move(name)), m_Events(events) {}
    void OnOperationStarted() override { m_Events.push_back(m_Name + ".Started"); }
    void OnOperationEnded() override { m_Events.push_back(m_Name + ".Ended"); }
    void OnOperationCanceledRequested() override { m_Events.push_back(m_Name + ".CancelRequested"); }
    void OnOperationCanceled() override { m_Events.push_back(m_Name + ".Canceled"); }

private:
    std::string m_Name;
    Events& m_Events;
};

// The comparison and the stream output let EXPECT_EQ check the three states at once and print them
// readably on failure.
struct Flags
{
    bool cancel, ended, running;
    bool operator==(const Flags& o) const { return cancel == o.cancel && ended == o.ended && running == o.running; }
};
std::ostream& operator<<(std::ostream& os, const Flags& f)
{
    return os << "{cancel " << f.cancel << ", ended " << f.ended << ", running " << f.running << "}";
}
// Three separate reads, not one atomic snapshot, which is enough while a single thread drives the
// operation.
Flags FlagsOf(const BackgroundOperation& op)
{
    return Flags{op.IsCancelRequested(), op.IsEnded(), op.IsOperationRunning()};
}

// Each step from the previous state: notifications reach the operation's
// own hook first, then the listeners in the order they were added, and
// move the three events as the queue relies on.
TEST(BackgroundOperationTest, NotificationsAndEvents)
{
    struct Step
    {
        const char* name;
        std::function<void(BackgroundOperation&)> act;
        std::string event;
        Flags after;
    };
    // The steps build on each other, so their order matters. Starting clears the ended state and
    // ending clears the running one, but a cancel request stays set through the second start and
    // end. The last step notifies without changing any state.
    const std::vector<Step> steps = {
        {"started", [](BackgroundOperation& o) { o.SendOperationStarted(); }, "Started", {false, false, true}},
        {"cancel while running", [](BackgroundOperation& o) { o.CancelOperation(); }, "CancelRequested",
         {true, false, true}},
        {"ended", [](BackgroundOperation& o) { o.SendOperationEnded(); }, "Ended", {true, true, false}},
        {"started again", [](BackgroundOperation& o) { o.SendOperationStarted(); }, "Started", {true, false, true}},
        {"ended again", [](BackgroundOperation& o) { o.SendOperationEnded(); }, "Ended", {true, true, false}},
        {"cancelled in a queue", [](BackgroundOperation& o) { o.SendOperationCanceled(); }, "Canceled",
         {true, true, false}},
    };

    // Declared before the operation and its listeners, which write to it, so it is destroyed after
    // them.
    Events events;
    RecordingOperation op(&events);
    op.AddListener(smart_ptr<BackgroundOperationHandler>(new RecordingHandler("first", events)));
    op.AddListener(smart_ptr<BackgroundOperationHandler>(new RecordingHandler("second", events)));
    EXPECT_EQ((Flags{false, false, false}), FlagsOf(op));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Leaves just this step's events, so the comparison below also catches an extra or
        // repeated notification.
        events.clear();
        step.act(op);
        EXPECT_EQ((Events{"own." + step.event, "first." + step.event, "second." + step.event}), events);
        EXPECT_EQ(step.after, FlagsOf(op));
    }
}

// Supplies the shared listener check with ways to make a sender, make a listener and send a
// notification.
TEST(BackgroundOperationTest, ListenerList)
{
    kxtest::ListenerListCheck<RecordingOperation, BackgroundOperationHandler> check;
    check.makeSender = [] { return std::make_unique<RecordingOperation>(); };
    check.makeListener = [](std::function<void()> onCall) {
        struct Calling : BackgroundOperationHandler
        {
            explicit Calling(std::function<void()> f) : call(std::move(f)) {}
            void OnOperationEnded() override { call(); }
            std::function<void()> call;
        };
        return smart_ptr<BackgroundOperationHandler>(new Calling(std::move(onCall)));
    };
    // Must send the notification that Calling overrides, or the listeners would not report a call.
    check.send = [](RecordingOperation& o) { o.SendOperationEnded(); };
    check.Run();
}

TEST(BackgroundOperationTest, WaitReturnsWhenAnotherThreadEndsIt)
{
    RecordingOperation op;
    // With a timeout of 0 this asks for the state and returns: the operation has not ended.
    EXPECT_FALSE(op.WaitEnded(0));
    std::atomic<bool> returned(false);
    // The thread may reach Wait before or after the operation ends; both must return, since the
    // ended state stays set.
    std::thread waiter([&] {
        op.Wait();
        returned = true;
    });
    op.SendOperationStarted();
    op.SendOperationEnded();
    EXPECT_TRUE(kxtest::WaitFor([&] { return returned.load(); }));
    waiter.join();
}

TEST(BackgroundOperationTest, RepeatIntervalAndLastRun)
{
    RecordingOperation op(nullptr, 1000);
    EXPECT_EQ(1000u, op.GetRepeatInterval());
    // Stays 0 until the first update.
    EXPECT_EQ(0u, op.GetLastOperationDate());
    op.UpdateLastOperationDate();
    const unsigned int now = Toolkit::GetTickCount();
    // The unsigned difference holds even if the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    EXPECT_LE(now - op.GetLastOperationDate(), 1000u);
    op.SetRepeatInterval(0);
    // Starts with a repeat of 1, so the 0 expected below must have been written by GetSchedule.
    unsigned int repeat = 1, last = 0;
    op.GetSchedule(repeat, last);
    EXPECT_EQ(0u, repeat);
    EXPECT_EQ(op.GetLastOperationDate(), last);
}

TEST(OperationsStarterTest, CountsLiveOperationsUntilDeleted)
{
    OperationsStarter starter;
    // A null operation is accepted and not counted.
    starter.OperationCreated(BackgroundOperationPtr());
    EXPECT_EQ(0u, starter.GetOperationCount());

    BackgroundOperationPtr first(new RecordingOperation);
    smart_ptr<RecordingOperation> second(new RecordingOperation);
    starter.OperationCreated(first);
    starter.OperationCreated(second);
    EXPECT_EQ(2u, starter.GetOperationCount());

    // The last reference decides, wherever it is dropped.
    BackgroundOperationPtr elsewhere(first);
    first = BackgroundOperationPtr();
    EXPECT_EQ(2u, starter.GetOperationCount());
    // The lambda holds its own reference, and is mutable so that it can drop it.
    auto dropper = [held = elsewhere]() mutable { held = BackgroundOperationPtr(); };
    elsewhere = BackgroundOperationPtr();
    EXPECT_EQ(2u, starter.GetOperationCount());
    // Passed by reference: a copy in the thread would drop its own reference and leave the one in
    // dropper alive.
    std::thread(std::ref(dropper)).join();
    EXPECT_EQ(1u, starter.GetOperationCount());
    second = smart_ptr<RecordingOperation>();
    EXPECT_EQ(0u, starter.GetOperationCount());

    const auto start = std::chrono::steady_clock::now();
    starter.WaitOperations();
    EXPECT_LT(kxtest::ElapsedMs(start), 150) << "nothing alive: one test, no sleep";
}

TEST(OperationsStarterTest, DestructionWaitsForTheLastOperation)
{
    // On the heap, so that another thread can run the destructor while this one still holds the
    // operation.
    auto* starter = new OperationsStarter;
    BackgroundOperationPtr op(new RecordingOperation);
    starter->OperationCreated(op);
    std::atomic<bool> destroyed(false);
    std::thread owner([&] {
        delete starter;
        destroyed = true;
    });
    // Expects the wait to run out: for 300 ms the destructor must not return.
    EXPECT_FALSE(kxtest::WaitFor([&] { return destroyed.load(); }, std::chrono::milliseconds(300)));
    // Drops the last reference, which is what lets the destructor finish.
    op = BackgroundOperationPtr();
    EXPECT_TRUE(kxtest::WaitFor([&] { return destroyed.load(); }));
    owner.join();
}

} // namespace
