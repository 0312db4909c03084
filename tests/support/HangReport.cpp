#include "support/HangReport.h"

#include "support/LogCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kxtest {

void AllowStackReports()
{
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
}

namespace {

// Runs `argv` with its output on standard error and waits for it.
void Report(const char* const* argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The report goes where the test's failures go.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = -1;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "%s could not start (%d)\n", argv[0], error);
        return;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

void PrintAllStacks()
{
    AllowStackReports();
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string pid = std::to_string(getpid());
    const char* const stacks[] = {"gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "info threads", "-ex",
                                  "thread apply all bt", nullptr};
    Report(stacks);
    // What this process started and still waits on (a child holding a pipe).
    std::fprintf(stderr, "the test's processes:\n");
    std::fflush(stderr);
    const char* const children[] = {"pstree", "-ap", pid.c_str(), nullptr};
    Report(children);
}

void EndHungTest(const std::string& what)
{
    std::fprintf(stderr, "FAILED: %s; every thread's stack:\n", what.c_str());
    PrintAllStacks();
    std::fprintf(stderr, "---- captured log ----\n%s---- end of log ----\n", CapturedLogText().c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace kxtest
