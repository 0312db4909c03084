#include "toolkit/core/ThreadPool.h"

#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using Toolkit::BackgroundOperation;
using Toolkit::BackgroundOperationPtr;
using Toolkit::EventObject;
using Toolkit::smart_ptr;
using Toolkit::ThreadPool;

namespace {

// Runs until its gate opens.
class GatedOperation : public BackgroundOperation
{
public:
    GatedOperation(EventObject& gate, unsigned int repeat = 0) : BackgroundOperation(repeat), m_Gate(gate) {}
    void DoOperation() override
    {
        ++runs;
        while (!m_Gate.Wait(20) && !IsCancelRequested()) {
        }
    }
    std::atomic<int> runs{0};

private:
    EventObject& m_Gate;
};

class CountingOperation : public BackgroundOperation
{
public:
    explicit CountingOperation(unsigned int repeat = 0) : BackgroundOperation(repeat) {}
    void DoOperation() override { ++runs; }
    std::atomic<int> runs{0};
};

TEST(ThreadPoolTest, TrimArithmetic)
{
    struct Case
    {
        size_t workers;
        unsigned int pending;
        size_t left;
    };
    const Case cases[] = {
        {6, 0, 3}, {3, 0, 2}, {2, 0, 2}, {5, 1, 3}, {4, 4, 4}, {4, 9, 4}, {10, 3, 6}, {1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left, ThreadPool::TrimmedWorkerCount(c.workers, c.pending))
            << c.workers << " workers, " << c.pending << " pending";
}

TEST(ThreadPoolTest, GrowsWithUnfinishedWorkAndTrimsBackToTwo)
{
    EventObject gate(false, false);
    ThreadPool pool;
    EXPECT_EQ(2u, pool.GetWorkerCount());

    pool.AddOperation(BackgroundOperationPtr(), false);
    EXPECT_EQ(0u, pool.GetPendingCount());
    EXPECT_EQ(2u, pool.GetWorkerCount());

    std::vector<smart_ptr<GatedOperation>> ops;
    const size_t expectedWorkers[] = {2, 2, 3, 4, 5};
    for (size_t i = 0; i < 5; ++i) {
        ops.emplace_back(new GatedOperation(gate));
        pool.AddOperation(ops.back(), false);
        EXPECT_EQ(expectedWorkers[i], pool.GetWorkerCount());
    }
    EXPECT_EQ(5u, pool.GetPendingCount());
    // Every operation runs at once on a worker of its own.
    ASSERT_TRUE(kxtest::WaitFor([&] {
        for (auto& op : ops)
            if (op->runs == 0)
                return false;
        return true;
    }));

    gate.Signal();
    ASSERT_TRUE(kxtest::WaitFor([&] { return pool.GetPendingCount() == 0; }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return pool.GetWorkerCount() == 2; }));
    EXPECT_GE(pool.GetTrimCount(), 1u);
}

// The program unloads its plug-ins before its pool ends: an operation a
// plug-in queued keeps the plug-in's library loaded until the pool lets go
// of it, else the work running then would run unmapped code.
TEST(ThreadPoolTest, AnOperationKeepsTheLibraryThatMadeItLoaded)
{
    ThreadPool pool;
    void* library = dlopen(KX_TEST_MODULE_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, library) << dlerror();
    typedef BackgroundOperation* (*Make)(EventObject*, EventObject*);
    auto make = reinterpret_cast<Make>(dlsym(library, "KxTestGatedOperation"));
    ASSERT_NE(nullptr, make);
    EventObject started(false, false), gate(false, false);
    pool.AddOperation(BackgroundOperationPtr(make(&started, &gate)), false);
    ASSERT_TRUE(started.Wait(10000));

    kxtest::Log().Clear();
    dlclose(library);
    EXPECT_FALSE(kxtest::Log().Contains(L"test module unloaded")) << "unloaded under its running operation";
    gate.Signal();
    EXPECT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"test module unloaded"); }))
        << "still loaded after the pool let go";
}

TEST(ThreadPoolTest, RepeatingOperationStaysPendingUntilItEndsCancelled)
{
    ThreadPool pool;
    smart_ptr<CountingOperation> op(new CountingOperation(30));
    pool.AddOperation(op, false);
    ASSERT_TRUE(kxtest::WaitFor([&] { return op->runs >= 3; }));
    EXPECT_EQ(1u, pool.GetPendingCount());
    op->CancelOperation();
    ASSERT_TRUE(kxtest::WaitFor([&] { return pool.GetPendingCount() == 0; }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return op.GetRefCount() == 1; }));
    EXPECT_EQ(0u, pool.GetPendingCount());
}

// Cancels its operation when a run ends; told after the pool's own
// listener, which has then already seen that run end without a cancel.
class CancelAtEnd : public Toolkit::BackgroundOperationHandler
{
public:
    explicit CancelAtEnd(BackgroundOperation& op) : m_Op(op) {}
    void OnOperationEnded() override { m_Op.CancelOperation(); }

private:
    BackgroundOperation& m_Op;
};

// Cancelled between the end of a run and its return to the queue: dropped
// there, it still leaves the pending count and is released.
TEST(ThreadPoolTest, RepeatingOperationCancelledAsARunEndsLeavesThePendingCount)
{
    ThreadPool pool;
    smart_ptr<CountingOperation> op(new CountingOperation(30));
    pool.AddOperation(op, false);
    op->AddListener(smart_ptr<Toolkit::BackgroundOperationHandler, Toolkit::smart_ptr_policy>(new CancelAtEnd(*op)));
    ASSERT_TRUE(kxtest::WaitFor([&] { return op->IsCancelRequested(); }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return pool.GetPendingCount() == 0; }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return op.GetRefCount() == 1; }));
}

TEST(ThreadPoolTest, OperationCancelledBeforeItRunsCountsDownOnce)
{
    ThreadPool pool;
    smart_ptr<CountingOperation> op(new CountingOperation);
    op->CancelOperation();
    pool.AddOperation(op, false);
    // The worker may already have taken it; a second count-down would wrap.
    EXPECT_LE(pool.GetPendingCount(), 1u);
    ASSERT_TRUE(kxtest::WaitFor([&] { return pool.GetPendingCount() == 0; }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return op.GetRefCount() == 1; }));
    EXPECT_EQ(0u, pool.GetPendingCount());
    EXPECT_EQ(0, op->runs.load());
    EXPECT_FALSE(op->IsEnded());
}

TEST(ThreadPoolTest, DestructionEndsEveryOperationItHolds)
{
    std::vector<smart_ptr<CountingOperation>> ops;
    {
        ThreadPool pool;
        for (int i = 0; i < 20; ++i) {
            ops.emplace_back(new CountingOperation);
            pool.AddOperation(ops.back(), i % 2 == 0);
        }
    }
    // Some ran before the workers stopped; the rest ended unrun. None is
    // left waiting or held.
    for (auto& op : ops) {
        EXPECT_TRUE(op->IsEnded());
        EXPECT_EQ(1, op.GetRefCount());
    }
}

// A plug-in's job that throws on the pool: logged at the worker's edge, the
// job ends, the pool counts it down and its workers go on (the throw used
// to end the process).
TEST(ThreadPoolTest, AnOperationThatThrowsEndsAndThePoolGoesOn)
{
    class Throwing : public BackgroundOperation
    {
    public:
        void DoOperation() override { throw std::runtime_error("a plug-in's job failed"); }
    };
    ThreadPool pool;
    std::vector<BackgroundOperationPtr> throwing;
    for (int i = 0; i < 4; ++i) {
        throwing.emplace_back(new Throwing);
        pool.AddOperation(throwing.back(), false);
    }
    smart_ptr<CountingOperation> after(new CountingOperation);
    pool.AddOperation(after, false);
    ASSERT_TRUE(kxtest::WaitFor([&] { return after->IsEnded(); }));
    EXPECT_EQ(1, after->runs.load());
    for (auto& op : throwing)
        EXPECT_TRUE(op->WaitEnded(10000));
    ASSERT_TRUE(kxtest::WaitFor([&] { return pool.GetPendingCount() == 0; }));
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in a background operation : a plug-in's job failed"));
}

// An operation kept by its owner after the pool is gone no longer reaches
// the pool when it is notified again (the sanitizer build would report the
// use after free).
TEST(ThreadPoolTest, OperationOutlivingThePoolDoesNotCallIntoIt)
{
    smart_ptr<CountingOperation> op(new CountingOperation);
    {
        ThreadPool pool;
        pool.AddOperation(op, false);
        ASSERT_TRUE(kxtest::WaitFor([&] { return op->IsEnded(); }));
    }
    op->SendOperationStarted();
    op->SendOperationEnded();
    op->SendOperationCanceled();
    EXPECT_TRUE(op->IsEnded());
}

} // namespace
