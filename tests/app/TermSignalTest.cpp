// SIGTERM reaches the request function on the watcher thread, the flag
// tells the start, and the default action is back after Uninstall, with
// the flag down for whatever starts next.
#include "app/TermSignal.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TermSignalTest, RequestReachesTheWatcherAndDefaultComesBack)
{
    std::atomic<int> requests(0);
    ASSERT_TRUE(UITandle::TermSignal::Install([&] { ++requests; }));
    EXPECT_FALSE(UITandle::TermSignal::Requested());
    ASSERT_EQ(0, ::raise(SIGTERM));
    EXPECT_TRUE(kxtest::WaitFor([&] { return requests == 1; }));
    EXPECT_TRUE(UITandle::TermSignal::Requested());
    ASSERT_EQ(0, ::raise(SIGTERM));
    EXPECT_TRUE(kxtest::WaitFor([&] { return requests == 2; })) << "every request is handed on";
    UITandle::TermSignal::Uninstall();

    struct sigaction action = {};
    ASSERT_EQ(0, ::sigaction(SIGTERM, nullptr, &action));
    EXPECT_EQ(SIG_DFL, action.sa_handler);
    EXPECT_EQ(2, requests.load()) << "nothing after the watcher ended";
    EXPECT_FALSE(UITandle::TermSignal::Requested()) << "the request went with its handler";
}

} // namespace
