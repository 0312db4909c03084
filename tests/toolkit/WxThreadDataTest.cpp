// A thread that logged through wxWidgets and is joined while the process
// exits still ends before wxWidgets drops its per-thread data key, so its
// data is freed (the sanitizer build reports it as a leak otherwise).
#include "support/Gate.h"
#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

// The thread waits here once it has logged; the exit opens it.
devtest::Gate s_Exit;
std::thread s_Thread;
// The keys whose value the thread's first log set: wxWidgets' own.
std::vector<pthread_key_t> s_WxKeys;

void LogThenWaitForTheExit()
{
    std::vector<void*> before(PTHREAD_KEYS_MAX);
    for (pthread_key_t key = 0; key < PTHREAD_KEYS_MAX; ++key)
        before[key] = pthread_getspecific(key);
    {
        wxLogNull quiet;
    }
    for (pthread_key_t key = 0; key < PTHREAD_KEYS_MAX; ++key)
        if (pthread_getspecific(key) && pthread_getspecific(key) != before[key])
            s_WxKeys.push_back(key);
    s_Exit.Pass();
}

// Registered after JoinAtExit, so it runs before it.
void OpenAtExit()
{
    s_Exit.Open();
}

void JoinAtExit()
{
    s_Thread.join();
    // A deleted key refuses every value: the thread ended without it.
    for (pthread_key_t key : s_WxKeys) {
        if (pthread_setspecific(key, pthread_getspecific(key)) == EINVAL) {
            std::fputs("wxWidgets' thread data key was gone before the thread ended\n", stderr);
            std::_Exit(3);
        }
    }
}

TEST(WxThreadDataDeathTest, AThreadJoinedAsTheProcessExitsEndsBeforeWxDropsItsThreadData)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // wxWidgets tells the main thread from others once initialised.
            kxtest::WxScope wx;
            std::atexit(JoinAtExit);
            std::atexit(OpenAtExit);
            s_Exit.Close();
            s_Thread = std::thread(LogThenWaitForTheExit);
            // The gate's lock hands the keys over.
            if (!s_Exit.WaitSomeoneWaits() || s_WxKeys.empty()) {
                std::fputs("the thread's log set no thread data\n", stderr);
                std::_Exit(4);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
