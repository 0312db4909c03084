// What a test prints when something it waits for never comes back: every
// thread's stack (gdb attached from a child, in batch mode) and the log
// captured so far, so a hang is diagnosed from the run's own output.
#pragma once

#include <string>

namespace kxtest {

// Lets a child debugger attach to this process (Yama allows only
// ancestors otherwise). Once, before the first report.
void AllowStackReports();

// Every thread's stack of this process, on standard error.
void PrintAllStacks();

// Prints "FAILED: <what>", the stacks and the captured log, then ends the
// process at once: a thread stuck in the code under test cannot be
// joined, and the test would otherwise wait for CTest's time-out.
[[noreturn]] void EndHungTest(const std::string& what);

} // namespace kxtest
