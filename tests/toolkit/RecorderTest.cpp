// The tests' record of what listeners heard (support/Recorder.h): waits
// that end as soon as another thread adds, and end false at the deadline.
#include "support/Recorder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

typedef std::vector<std::string> Lines;

TEST(RecorderTest, AWaitEndsWhenAnotherThreadAdds)
{
    kxtest::Recorder<std::string> record;
    // The second "a" is the third addition, so a wait for two of them can end only after all three
    // entries are in.
    std::thread other([&] {
        record.Add("a");
        record.Add("b");
        record.Add("a");
    });
    // An EXPECT and not an ASSERT, because an early return would destroy a thread not yet joined,
    // which terminates the program.
    EXPECT_TRUE(record.WaitFor("a", 2));
    other.join();
    EXPECT_EQ((Lines{"a", "b", "a"}), record.All());
    EXPECT_EQ(2u, record.Count("a"));
    EXPECT_TRUE(record.Has("b"));
    EXPECT_EQ("a", record.Last());
    const std::vector<std::thread::id> threads = record.Threads();
    ASSERT_EQ(3u, threads.size());
    EXPECT_NE(std::this_thread::get_id(), threads.front());
}

TEST(RecorderTest, AWaitEndsFalseAtItsDeadline)
{
    kxtest::Recorder<int> record;
    record.Add(1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(record.WaitFor(1, 2, std::chrono::milliseconds(50)));
    EXPECT_FALSE(record.WaitForSize(2, std::chrono::milliseconds(50)));
    // The two waits run one after the other, so both deadlines add up: 50 + 50 ms.
    EXPECT_GE(kxtest::ElapsedMs(start), 100);
    EXPECT_TRUE(record.WaitUntil([](const std::vector<int>& e) { return e.front() == 1; }));
}

TEST(RecorderTest, ChangesRepeatsAndTaking)
{
    kxtest::Recorder<int> record;
    EXPECT_EQ(7, record.Last(7));
    EXPECT_TRUE(record.AddChange(3));
    EXPECT_FALSE(record.AddChange(3));
    EXPECT_TRUE(record.AddChange(4));
    // Add records the repeated 4 that AddChange would have skipped.
    record.Add(4);
    record.Add(3);
    EXPECT_EQ((std::vector<int>{3, 4, 4, 3}), record.All());
    // Only neighbouring repeats collapse: 3, 4, 4, 3 becomes 3, 4, 3, and the later 3 stays
    // because a 4 stands between.
    EXPECT_EQ((std::vector<int>{3, 4, 3}), record.Distinct());
    EXPECT_EQ((std::vector<int>{3, 4, 4, 3}), record.Take());
    EXPECT_TRUE(record.Empty());
    EXPECT_TRUE(record.Threads().empty());
    record.Add(5);
    record.Clear();
    EXPECT_EQ(0u, record.Size());
}

} // namespace
