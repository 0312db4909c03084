// The connection tests' own reading of the process table, which every
// end-to-end test uses to see that nothing is left running: it stays whole
// while other processes end under it (the machine is busy when the suite
// runs in parallel).
#include "support/ConnectionPluginsSupport.h"

#include "support/ChildProcess.h"
#include "support/Vfork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(OwnChildrenTest, ProcessesEndingWhileTheTableIsReadLeaveTheListWhole)
{
    kxtest::ChildProcess sleeper;
    ASSERT_TRUE(sleeper.Start({"sleep", "300"}));
    for (int round = 0; round < 10 && !::testing::Test::HasFailure(); ++round) {
        // Ended children, reaped one by one in the order the table lists
        // them while it is read: some go between the opening of their line
        // and its reading.
        std::vector<pid_t> ended;
        for (int i = 0; i < 200; ++i) {
            // vfork: nothing of this process is needed in a child that
            // only ends (a copy of a sanitized process is slow to make).
            const kxtest::VforkSignals signals;
            const pid_t pid = ::vfork();
            if (pid == 0)
                ::_exit(0);
            if (pid > 0)
                ended.push_back(pid);
        }
        std::sort(ended.begin(), ended.end());
        std::atomic<bool> go{false};
        std::thread reaper([&] {
            while (!go) {
            }
            for (pid_t pid : ended)
                ::waitpid(pid, nullptr, 0);
        });
        go = true;
        for (int scan = 0; scan < 3; ++scan) {
            std::vector<int> children;
            EXPECT_NO_THROW(children = kxtest::OwnChildren());
            EXPECT_NE(children.end(), std::find(children.begin(), children.end(), sleeper.Pid()));
        }
        reaper.join();
    }
    sleeper.Kill();
}
