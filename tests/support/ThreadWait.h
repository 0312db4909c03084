// Whether another thread of the process is blocked in a lock right now (a
// futex wait, read from /proc), for tests that must start a step only once
// a thread waits for a lock the test holds. Linux only.
#pragma once

#include "support/Wait.h"

#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace kxtest {

// The calling thread's id, for BlockedInLock.
inline pid_t ThreadId()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

// True while thread `tid` of this process sits in a futex wait.
inline bool BlockedInLock(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    return (in >> number) && number == SYS_futex;
}

inline bool WaitUntilBlockedInLock(pid_t tid, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
{
    return WaitFor([&] { return BlockedInLock(tid); }, deadline);
}

} // namespace kxtest
