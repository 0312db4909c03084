// The tests' gate (support/Gate.h): a thread held inside it is let out by
// the gate's end, and the end waits until that thread has left, so a test
// that returns early leaves no job waiting on a gate that is gone.
#include "support/Gate.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(GateTest, ItsEndLetsOutTheThreadInsideAndWaitsUntilItHasLeft)
{
    std::atomic<bool> left{false};
    std::thread waiter;
    // A body that returns while the gate is closed and a job waits in it.
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000), [&] {
        devtest::Gate gate;
        gate.Close();
        waiter = std::thread([&gate, &left] {
            gate.Pass();
            left = true;
        });
        ASSERT_TRUE(gate.WaitSomeoneWaits());
    })) << "the gate's end waited for a thread it never let out";
    waiter.join();
    EXPECT_TRUE(left.load());
}

} // namespace
