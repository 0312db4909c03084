#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventNotifierEx.h"

#include "support/Gate.h"
#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include <sys/resource.h>

namespace {

class PingEvent
{
public:
    virtual ~PingEvent() {}
    virtual void OnPing(int& value) {}
};

class Pinger : public Toolkit::EventNotifier<PingEvent>
{
public:
    void SendPing(int& value)
    {
        ForEachListener([&](ListenerPtr& l) { l->OnPing(value); });
    }
};

class CallingPing : public PingEvent
{
public:
    explicit CallingPing(std::function<void()> f) : m_Call(std::move(f)) {}
    void OnPing(int&) override { m_Call(); }

private:
    std::function<void()> m_Call;
};

TEST(EventNotifierTest, ListenerList)
{
    kxtest::ListenerListCheck<Pinger, PingEvent> check;
    check.makeSender = [] { return std::make_unique<Pinger>(); };
    check.makeListener = [](std::function<void()> onCall) {
        return Toolkit::smart_ptr<PingEvent>(new CallingPing(std::move(onCall)));
    };
    check.send = [](Pinger& p) {
        int v = 0;
        p.SendPing(v);
    };
    check.Run();
}

// Arguments passed by reference are seen and changed by every listener in
// turn.
TEST(EventNotifierTest, ReferenceArgumentsPassThroughEveryListener)
{
    struct Doubler : PingEvent
    {
        void OnPing(int& v) override { v = v * 2 + 1; }
    };
    Pinger p;
    p.AddListener(Toolkit::smart_ptr<PingEvent>(new Doubler));
    p.AddListener(Toolkit::smart_ptr<PingEvent>(new Doubler));
    int v = 1;
    p.SendPing(v);
    EXPECT_EQ(7, v);
}

// The same object reached through a cast is still one entry.
TEST(EventNotifierTest, AtMostOnceByObjectAcrossCasts)
{
    struct Both : PingEvent
    {
        int calls = 0;
        void OnPing(int&) override { ++calls; }
    };
    Toolkit::smart_ptr<Both> both(new Both);
    Toolkit::smart_ptr<PingEvent> asBase(both);
    Pinger p;
    p.AddListener(asBase);
    p.AddListener(both.DynamicCast<PingEvent>());
    int v = 0;
    p.SendPing(v);
    EXPECT_EQ(1, both->calls);
    EXPECT_EQ(1u, p.GetListenerCount());

    p.AddListener(Toolkit::smart_ptr<PingEvent>());
    EXPECT_EQ(1u, p.GetListenerCount()) << "null is not a listener";
    p.SendPing(v);
}

} // namespace

namespace {

// A listener that throws ends the pass; the list is then as a finished pass
// leaves it: a listener removed afterwards is let go at once.
TEST(EventNotifierTest, ThrowingListenerLeavesTheListAsAFinishedPass)
{
    Pinger pinger;
    Toolkit::smart_ptr<PingEvent> thrower(new CallingPing([] { throw 3; }));
    pinger.AddListener(thrower);
    int v = 0;
    EXPECT_THROW(pinger.SendPing(v), int);
    pinger.RemoveListener(thrower);
    EXPECT_EQ(0u, pinger.GetListenerCount());
    EXPECT_EQ(1, thrower.GetRefCount()) << "the list still holds a listener removed after the throw";
}

// Queued events: a listener that throws on the notifier's thread ends that
// event's pass, is logged, and its sender is released; the thread goes on
// with the next event (the throw used to end the process).
class PingQueue : public Toolkit::EventNotifierEx<PingEvent>
{
public:
    class Ping : public Toolkit::Event<PingEvent>
    {
    public:
        explicit Ping(int& value) : m_Value(value) {}
        void DispatchEvent(PingEvent& listener) override { listener.OnPing(m_Value); }

    private:
        int& m_Value;
    };
    ~PingQueue() override { Shutdown(); }
    void SendPing(int& value) { Send(EventPtr(new Ping(value))); }
    void PostPing(int& value) { Post(EventPtr(new Ping(value))); }
};

class CountingPing : public PingEvent
{
public:
    void OnPing(int& value) override { ++value; }
};

class NumberedPing : public PingEvent
{
public:
    explicit NumberedPing(std::function<void(int)> f) : m_Call(std::move(f)) {}
    void OnPing(int& value) override { m_Call(value); }

private:
    std::function<void(int)> m_Call;
};

TEST(EventNotifierTest, AQueuedEventsListenerThatThrowsReleasesItsSender)
{
    PingQueue queue;
    bool throwing = true;
    queue.AddListener(Toolkit::smart_ptr<PingEvent>(new CallingPing([&] {
        if (throwing)
            throw std::runtime_error("listener failed");
    })));
    queue.AddListener(Toolkit::smart_ptr<PingEvent>(new CountingPing));
    int first = 0;
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(10), [&] { queue.SendPing(first); }));
    EXPECT_EQ(0, first) << "the pass ended at the listener that threw";
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in a listener of a queued event : listener failed"));

    throwing = false;
    int second = 0;
    queue.SendPing(second);
    EXPECT_EQ(1, second);
}

// Queued events are drained one after the other without the thread going
// to sleep between them: a pause per event (a zero-length sleep is a real
// sleep until the timer fires) is one more wake-up for every device event.
TEST(EventNotifierTest, AQueueOfEventsIsDrainedWithoutSleepingBetweenThem)
{
    const int c_Events = 200;
    devtest::Gate gate;
    gate.Close();
    std::atomic<long> sleepsAtStart(-1);
    std::atomic<long> sleepsAtEnd(-1);
    // How often the calling thread has slept so far (voluntary switches).
    auto sleeps = [] {
        rusage usage;
        return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : -1L;
    };
    PingQueue queue;
    // On the notifier's thread: the first event waits at the gate while the
    // others are queued behind it; the thread's sleeps are read at the first
    // event and at the last.
    queue.AddListener(Toolkit::smart_ptr<PingEvent>(new NumberedPing([&](int value) {
        if (value == 0) {
            gate.Pass();
            sleepsAtStart = sleeps();
        }
        if (value == c_Events - 1)
            sleepsAtEnd = sleeps();
    })));
    std::vector<int> values(c_Events);
    for (int i = 0; i < c_Events; ++i) {
        values[i] = i;
        queue.PostPing(values[i]);
        if (i == 0) {
            ASSERT_TRUE(gate.WaitSomeoneWaits());
        }
    }
    gate.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return sleepsAtEnd >= 0; }));
    ASSERT_GE(sleepsAtStart, 0);
    // A few for the scheduler's own reasons; one per event is the fault.
    EXPECT_LT(sleepsAtEnd - sleepsAtStart, c_Events / 10) << "the notifier's thread slept between queued events";
}

} // namespace
