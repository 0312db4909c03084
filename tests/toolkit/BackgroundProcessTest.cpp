#include "toolkit/core/BackgroundProcess.h"

#include "support/LogCapture.h"
#include "support/Gate.h"
#include "support/Recorder.h"
#include "support/ThreadWait.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using Toolkit::BackgroundOperation;
using Toolkit::BackgroundOperationPtr;
using Toolkit::smart_ptr;

namespace {

typedef Toolkit::BackgroundProcess<BackgroundOperation> Process;
typedef std::chrono::steady_clock Clock;

// A shared, locked journal of what operations went through.
typedef kxtest::Recorder<std::string> Journal;

class Probe : public BackgroundOperation
{
public:
    Probe(std::string name, Journal& journal, unsigned int repeat = 0)
        : BackgroundOperation(repeat), m_Name(std::move(name)), m_Journal(journal)
    {
    }
    void DoOperation() override
    {
        m_Journal.Add(m_Name + ".run");
        thread = pthread_self();
        runStarts.push_back(Clock::now());
        ++runs;
    }
    bool DelayOperation() override
    {
        ++delayAsks;
        if (delays > 0) {
            --delays;
            lastRunAtDelay = GetLastOperationDate();
            m_Journal.Add(m_Name + ".delayed");
            return true;
        }
        return false;
    }
    void OnOperationStarted() override { m_Journal.Add(m_Name + ".started"); }
    void OnOperationEnded() override { m_Journal.Add(m_Name + ".ended"); }
    void OnOperationCanceled() override { m_Journal.Add(m_Name + ".canceled"); }

    std::atomic<int> runs{0};
    std::atomic<int> delayAsks{0};
    int delays = 0;
    unsigned int lastRunAtDelay = 0;
    pthread_t thread{};
    std::vector<Clock::time_point> runStarts;

private:
    std::string m_Name;
    Journal& m_Journal;
};

typedef smart_ptr<Probe> ProbePtr;

ProbePtr MakeProbe(const std::string& name, Journal& journal, unsigned int repeat = 0)
{
    return ProbePtr(new Probe(name, journal, repeat));
}

// Only the queue holds an operation while the reference count is above 1.
bool Released(const ProbePtr& p)
{
    return kxtest::WaitFor([&] { return p.GetRefCount() == 1; });
}

TEST(BackgroundProcessTest, PreferredQueueRunsFirst)
{
    Journal j;
    Process worker(false);
    auto n1 = MakeProbe("n1", j), p1 = MakeProbe("p1", j), n2 = MakeProbe("n2", j), p2 = MakeProbe("p2", j);
    worker.AddOperation(n1, false);
    worker.AddOperation(p1, true);
    worker.AddOperation(n2, false);
    worker.AddOperation(p2, true);
    EXPECT_EQ(4u, worker.GetQueuedCount());
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return n2->IsEnded(); }));
    EXPECT_EQ((std::vector<std::string>{"p1.started", "p1.run", "p1.ended", "p2.started", "p2.run", "p2.ended",
                                        "n1.started", "n1.run", "n1.ended", "n2.started", "n2.run", "n2.ended"}),
              j.All());
    EXPECT_TRUE(Released(n2));
}

TEST(BackgroundProcessTest, CancelledWhileQueuedIsDroppedUnrun)
{
    Journal j;
    Process worker(false);
    auto cancelled = MakeProbe("c", j), kept = MakeProbe("k", j);
    worker.AddOperation(cancelled, false);
    worker.AddOperation(kept, false);
    cancelled->CancelOperation();
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return kept->IsEnded(); }));
    EXPECT_EQ((std::vector<std::string>{"c.canceled", "k.started", "k.run", "k.ended"}), j.All());
    EXPECT_FALSE(cancelled->IsEnded());
    EXPECT_EQ(0, cancelled->runs.load());
    EXPECT_TRUE(Released(cancelled));
}

TEST(BackgroundProcessTest, RepeatsAfterItsIntervalUntilCancelled)
{
    Journal j;
    Process worker(true);
    auto op = MakeProbe("r", j, 300);
    worker.AddOperation(op, false);
    ASSERT_TRUE(kxtest::WaitFor([&] { return op->runs >= 2; }));
    op->CancelOperation();
    EXPECT_TRUE(Released(op)) << "not queued again after a cancel";
    const int runs = op->runs;
    EXPECT_LE(runs, 3);
    // More than the interval after the last run (10 ms tick resolution).
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(op->runStarts[1] - op->runStarts[0]);
    EXPECT_GE(gap.count(), 290);
}

TEST(BackgroundProcessTest, DelayedOperationIsPutBackWithoutNotification)
{
    Journal j;
    Process worker(false);
    auto op = MakeProbe("d", j);
    op->delays = 2;
    worker.AddOperation(op, false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return op->IsEnded(); }));
    EXPECT_EQ((std::vector<std::string>{"d.delayed", "d.delayed", "d.started", "d.run", "d.ended"}), j.All());
    EXPECT_EQ(3, op->delayAsks.load());
    EXPECT_NE(0u, op->lastRunAtDelay) << "a delayed pick updates the last run";
    EXPECT_TRUE(Released(op));
}

// A worker with hooks: refuses operations named in `refuse`, supports only
// those not named in `unsupported`, and journals AfterOperation; its hooks
// throw for the operations named in `throwBefore` and `throwAfter`.
class HookedProcess : public Process
{
public:
    HookedProcess(Journal& j) : Process(false), m_Journal(j) {}
    ~HookedProcess() override { Stop(); }
    std::atomic<Probe*> refuse{nullptr};
    std::atomic<Probe*> unsupported{nullptr};
    std::atomic<Probe*> throwBefore{nullptr};
    std::atomic<Probe*> throwAfter{nullptr};

protected:
    bool BeforeOperation(OperationPtr op) override
    {
        if (op.get() == throwBefore.load())
            throw std::runtime_error("thrown on purpose");
        return op.get() != refuse.load();
    }
    void AfterOperation(OperationPtr op) override
    {
        if (op.get() == throwAfter.load())
            throw 7;
        m_Journal.Add("after");
    }
    bool IsOperationSupported(OperationPtr op) const override { return op.get() != unsupported.load(); }

private:
    Journal& m_Journal;
};

TEST(BackgroundProcessTest, RefusedOperationEndsWithoutStartingAndStillRepeats)
{
    Journal j;
    HookedProcess worker(j);
    auto op = MakeProbe("x", j, 50);
    worker.refuse = op.get();
    worker.AddOperation(op, false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return j.All().size() >= 4; }));
    worker.Stop();
    const auto events = j.All();
    EXPECT_EQ((std::vector<std::string>{"x.ended", "after", "x.ended", "after"}),
              std::vector<std::string>(events.begin(), events.begin() + 4));
    EXPECT_EQ(0, op->runs.load());
    EXPECT_EQ(0u, op->GetLastOperationDate()) << "a refused pick does not count as a run";
}

// Workers sharing queues that refuse what is meant for another one, as the
// checking pool's do with a job pinned to one worker.
class PinningWorker : public Process
{
public:
    explicit PinningWorker(int id) : Process(false), m_nId(id) {}
    PinningWorker(const PinningWorker& other, int id) : Process(other, false), m_nId(id) {}
    ~PinningWorker() override { Stop(); }
    // Held before it decides on this operation, once.
    std::atomic<BackgroundOperation*> holdAt{nullptr};
    devtest::Gate hold;

protected:
    bool BeforeOperation(OperationPtr op) override
    {
        if (holdAt.exchange(nullptr) == op.get())
            hold.Pass();
        PinnedProbe* pinned = dynamic_cast<PinnedProbe*>(op.get());
        return !pinned || pinned->worker == m_nId;
    }

public:
    class PinnedProbe : public Probe
    {
    public:
        PinnedProbe(const std::string& name, Journal& journal, int w) : Probe(name, journal, 50), worker(w) {}
        std::atomic<int> worker;
        std::atomic<pid_t> tid{0};
        void DoOperation() override
        {
            tid = kxtest::ThreadId();
            Probe::DoOperation();
        }
    };

private:
    int m_nId;
};

// Another worker took the operation and refused it while the worker it is
// meant for looked at the queue and went to sleep: putting it back wakes
// that one, which runs it (it used to sleep on, the operation refused over
// and over by the other).
TEST(BackgroundProcessTest, AnOperationRefusedByOneWorkerReachesTheOneItIsMeantFor)
{
    Journal j;
    devtest::Gate busy;
    PinningWorker a(1);
    PinningWorker b(a, 2);
    // A runs one operation and is held in it while B takes the pinned one.
    struct Held : public PinningWorker::PinnedProbe
    {
        Held(Journal& journal, devtest::Gate& g) : PinnedProbe("held", journal, 1), gate(g) {}
        void DoOperation() override
        {
            PinnedProbe::DoOperation();
            gate.Pass();
        }
        devtest::Gate& gate;
    };
    smart_ptr<Held> held(new Held(j, busy));
    held->SetRepeatInterval(0);
    busy.Close();
    a.AddOperation(held, false);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(busy.WaitSomeoneWaits());

    smart_ptr<PinningWorker::PinnedProbe> pinned(new PinningWorker::PinnedProbe("pinned", j, 1));
    b.holdAt = pinned.get();
    b.hold.Close();
    ASSERT_TRUE(b.Start());
    a.AddOperation(pinned, false);
    ASSERT_TRUE(b.hold.WaitSomeoneWaits());
    // A ends its operation, finds the queue without the pinned one and
    // sleeps.
    busy.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return held->IsEnded(); }));
    ASSERT_TRUE(kxtest::WaitUntilBlockedInLock(held->tid));
    b.hold.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return pinned->runs.load() > 0; }, std::chrono::milliseconds(5000)))
        << "the operation never reached its worker";
    EXPECT_EQ(held->tid.load(), pinned->tid.load());
    pinned->CancelOperation();
}

// Workers sharing queues, one of which can be held once just after it has
// found an operation due, as a thread preempted there would be.
class HeldAfterDueWorker : public Process
{
public:
    HeldAfterDueWorker() : Process(false) {}
    HeldAfterDueWorker(const HeldAfterDueWorker& other) : Process(other, false) {}
    // A test that ended early leaves no worker held.
    ~HeldAfterDueWorker() override
    {
        hold.Open();
        Stop();
    }
    mutable std::atomic<BackgroundOperation*> holdAt{nullptr};
    mutable devtest::Gate hold;
    // How often this worker looked at `holdAt`'s operation.
    mutable std::atomic<int> looks{0};
    BackgroundOperation* watched = nullptr;

protected:
    bool IsOperationDue(const OperationPtr& op) const override
    {
        const bool due = Process::IsOperationDue(op);
        if (op.get() == watched)
            ++looks;
        if (due && holdAt.exchange(nullptr) == op.get())
            hold.Pass();
        return due;
    }
};

// One worker found a repeating job due; before it took it, another took it,
// ran it and put it back for its next turn. The first must not run it again
// at once (it did: a port's check ran twice and reported the port twice).
TEST(BackgroundProcessTest, AJobRunAndPutBackWhileAnotherWorkerLookedIsNotRunAgainAtOnce)
{
    Journal j;
    auto job = MakeProbe("x", j, 60000);
    HeldAfterDueWorker a;
    HeldAfterDueWorker b(a);
    b.watched = job.get();
    b.holdAt = job.get();
    b.hold.Close();
    ASSERT_TRUE(b.Start());
    a.AddOperation(job, false);
    ASSERT_TRUE(b.hold.WaitSomeoneWaits());
    ASSERT_EQ(1, b.looks.load());

    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return job->runs.load() == 1 && a.GetQueuedCount() == 1; }));
    b.hold.Open();
    // B looks at the queue again once it is done with what it had found.
    ASSERT_TRUE(kxtest::WaitFor([&] { return b.looks.load() >= 2; }));
    EXPECT_EQ(1, job->runs.load());
    job->CancelOperation();
}

TEST(BackgroundProcessTest, UnsupportedOperationWaitsInItsPlace)
{
    Journal j;
    HookedProcess worker(j);
    auto skipped = MakeProbe("s", j), other = MakeProbe("o", j);
    worker.unsupported = skipped.get();
    worker.AddOperation(skipped, false);
    worker.AddOperation(other, false);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(kxtest::WaitFor([&] { return other->IsEnded(); }));
    EXPECT_FALSE(skipped->IsEnded());
    // The worker takes it out to look at it now and then; it always goes back.
    EXPECT_TRUE(kxtest::WaitFor([&] { return worker.GetQueuedCount() == 1; }));
    worker.unsupported = nullptr;
    ASSERT_TRUE(kxtest::WaitFor([&] { return skipped->IsEnded(); }));
}

// Where an operation's code, its notifications or a worker's hook throws.
enum class Throws { Run, Started, Ended, Delay, Before, After };

// Journals like Probe and throws at one place (a standard exception, or
// something that is none, as the database and configuration errors are).
class ThrowingProbe : public Probe
{
public:
    ThrowingProbe(Journal& journal, Throws where, bool standard)
        : Probe("t", journal), m_Where(where), m_bStandard(standard)
    {
    }
    void DoOperation() override
    {
        Probe::DoOperation();
        ThrowIf(Throws::Run);
    }
    bool DelayOperation() override
    {
        ThrowIf(Throws::Delay);
        return false;
    }
    void OnOperationStarted() override
    {
        Probe::OnOperationStarted();
        ThrowIf(Throws::Started);
    }
    void OnOperationEnded() override
    {
        Probe::OnOperationEnded();
        ThrowIf(Throws::Ended);
    }
    void ThrowIf(Throws where)
    {
        if (where != m_Where)
            return;
        if (m_bStandard)
            throw std::runtime_error("thrown on purpose");
        throw 7;
    }

private:
    Throws m_Where;
    bool m_bStandard;
};

// The worker's thread is the edge of the operations' code: what they, their
// listeners or the hooks throw is logged, the operation still ends and the
// next one runs (a throw used to end the process).
TEST(BackgroundProcessTest, WhatAnOperationOrAHookThrowsStopsAtTheWorker)
{
    struct Case
    {
        const char* name;
        Throws where;
        bool standard;
        std::vector<std::string> journal;
        const wchar_t* logged;
    };
    const std::vector<std::string> next = {"n.started", "n.run", "n.ended", "after"};
    const Case cases[] = {
        {"run, standard", Throws::Run, true, {"t.started", "t.run", "t.ended", "after"},
         L"Failed in a background operation : thrown on purpose"},
        {"run, not standard", Throws::Run, false, {"t.started", "t.run", "t.ended", "after"},
         L"Failed in a background operation"},
        {"started notification", Throws::Started, true, {"t.started", "t.run", "t.ended", "after"},
         L"Failed in an operation's started notification : thrown on purpose"},
        {"ended notification", Throws::Ended, false, {"t.started", "t.run", "t.ended", "after"},
         L"Failed in an operation's ended notification"},
        {"delay check", Throws::Delay, true, {"t.started", "t.run", "t.ended", "after"},
         L"Failed in an operation's delay check : thrown on purpose"},
        {"hook before, a refusal", Throws::Before, true, {"t.ended", "after"},
         L"Failed in a worker's check before an operation : thrown on purpose"},
        {"hook after", Throws::After, false, {"t.started", "t.run", "t.ended"},
         L"Failed in a worker's work after an operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::Log().Clear();
        Journal j;
        HookedProcess worker(j);
        smart_ptr<ThrowingProbe> thrower(new ThrowingProbe(j, c.where, c.standard));
        ProbePtr after = MakeProbe("n", j);
        if (c.where == Throws::Before)
            worker.throwBefore = thrower.get();
        if (c.where == Throws::After)
            worker.throwAfter = thrower.get();
        worker.AddOperation(thrower, false);
        worker.AddOperation(after, false);
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(kxtest::WaitFor([&] { return j.Size() == c.journal.size() + next.size(); }));
        std::vector<std::string> expected = c.journal;
        expected.insert(expected.end(), next.begin(), next.end());
        EXPECT_EQ(expected, j.All());
        EXPECT_TRUE(thrower->IsEnded()) << "nobody waits for ever on an operation that threw";
        EXPECT_TRUE(kxtest::Log().Contains(c.logged));
        worker.Stop();
    }
}

TEST(BackgroundProcessTest, LastWorkerGoneEndsWhatIsQueuedFrontFirst)
{
    Journal j;
    auto a = MakeProbe("a", j), b = MakeProbe("b", j), c = MakeProbe("c", j);
    {
        auto* worker = new Process(false);
        worker->AddOperation(a, false);
        worker->AddOperation(b, true);
        worker->AddOperation(c, false);
        delete worker;
    }
    // The normal queue goes before the preferred one.
    EXPECT_EQ((std::vector<std::string>{"a.ended", "c.ended", "b.ended"}), j.All());
    EXPECT_TRUE(a->IsEnded() && b->IsEnded() && c->IsEnded());
    EXPECT_EQ(1, a.GetRefCount());
}

TEST(BackgroundProcessTest, CopiedWorkerServesTheSameQueues)
{
    Journal j;
    auto* idle = new Process(false);
    auto* copy = new Process(*idle, true);
    auto viaIdle = MakeProbe("i", j), viaCopy = MakeProbe("c", j), left = MakeProbe("l", j);
    idle->AddOperation(viaIdle, false);
    copy->AddOperation(viaCopy, false);
    ASSERT_TRUE(kxtest::WaitFor([&] { return viaIdle->IsEnded() && viaCopy->IsEnded(); }));
    EXPECT_TRUE(pthread_equal(copy->GetId(), viaIdle->thread));

    // The queues outlive the copy: what is left ends with the last worker.
    copy->Stop();
    idle->AddOperation(left, false);
    delete copy;
    EXPECT_FALSE(left->IsEnded());
    delete idle;
    EXPECT_TRUE(left->IsEnded());
    EXPECT_EQ(0, left->runs.load());
}

} // namespace
