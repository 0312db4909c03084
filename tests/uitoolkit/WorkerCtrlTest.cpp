// The worker of screens and controllers, owned by an object that is no
// window: requests are not counted, a request during a piece makes one
// more, Stop ends it for good, and what a piece throws stays on its thread.
#include "UI/toolkit/navigation/WorkerCtrl.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A controller: counts its pieces, may hold them at a gate or throw.
class Counter : public UIKit::WorkerCtrl
{
public:
    // A test that failed half-way leaves no piece waiting at the gate.
    ~Counter() override
    {
        m_Gate.Open();
        Stop();
    }

    std::atomic<int> m_nPieces{0};
    std::atomic<bool> m_bThrow{false};
    devtest::Gate m_Gate;

protected:
    void OnDoWork() override
    {
        m_Gate.Pass();
        ++m_nPieces;
        if (m_bThrow)
            throw std::runtime_error("the query failed");
    }
};

TEST(WorkerCtrlTest, RequestsDuringAPieceMakeExactlyOneMore)
{
    Counter worker;
    worker.m_Gate.Close();
    worker.RequestDoWork();
    ASSERT_TRUE(worker.m_Gate.WaitSomeoneWaits());
    EXPECT_TRUE(worker.IsWorkerBusy());
    worker.RequestDoWork();
    worker.RequestDoWork();
    worker.RequestDoWork();
    worker.m_Gate.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return worker.m_nPieces == 2 && !worker.IsWorkerBusy(); }));
    // The three requests were one: nothing more comes.
    worker.Stop();
    EXPECT_EQ(2, worker.m_nPieces);
}

TEST(WorkerCtrlTest, StopEndsTheWorkerForGood)
{
    Counter never;
    const auto start = std::chrono::steady_clock::now();
    never.Stop();
    EXPECT_LT(kxtest::ElapsedMs(start), 1000) << "a worker never asked for work stops at once";
    never.RequestDoWork();
    never.Stop();
    EXPECT_EQ(0, never.m_nPieces);

    Counter once;
    once.RequestDoWork();
    ASSERT_TRUE(kxtest::WaitFor([&] { return once.m_nPieces == 1; }));
    ASSERT_TRUE(kxtest::FinishesWithin(5000ms, [&] { once.Stop(); }));
    EXPECT_TRUE(once.IsWorkerStopped());
    once.RequestDoWork();
    once.RequestDoWork();
    once.Stop();
    EXPECT_EQ(1, once.m_nPieces);
}

TEST(WorkerCtrlTest, StopWaitsForThePieceUnderWay)
{
    Counter worker;
    worker.m_Gate.Close();
    worker.RequestDoWork();
    ASSERT_TRUE(worker.m_Gate.WaitSomeoneWaits());
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        worker.Stop();
        stopped = true;
    });
    // Stop is asked for, yet the piece goes on to its end.
    ASSERT_TRUE(kxtest::WaitFor([&] { return worker.IsWorkerStopped(); }));
    EXPECT_FALSE(stopped);
    worker.m_Gate.Open();
    stopper.join();
    EXPECT_EQ(1, worker.m_nPieces);
    EXPECT_FALSE(worker.IsWorkerBusy());
}

TEST(WorkerCtrlTest, AThrowingPieceIsLoggedAndTheWorkerGoesOn)
{
    kxtest::Log().Clear();
    Counter worker;
    worker.m_bThrow = true;
    worker.RequestDoWork();
    ASSERT_TRUE(kxtest::WaitFor([&] { return worker.m_nPieces == 1 && !worker.IsWorkerBusy(); }));
    worker.m_bThrow = false;
    worker.RequestDoWork();
    ASSERT_TRUE(kxtest::WaitFor([&] { return worker.m_nPieces == 2; }));
    EXPECT_TRUE(kxtest::Log().Contains(L"the query failed"));
}

} // namespace
