/*
 * Runs small real programs through DialupChild and checks a child's whole life: start, input,
 * captured output, signal, end, reaping and destruction. Most tests start a child, wait for its
 * end with a limit and then look at its lines, its state in /proc or the list of own children. The
 * order counts: a Reap() that is to succeed comes after the wait, and the lines are read after
 * WaitForEnd(). Two further tests cover a program below a fake sudo and the helper runner with its
 * time limit.
 */
#include "connection/LinuxPPPConnection/DialupChild.h"

#include "DialupRun.h"
#include "support/ConnectionPluginsSupport.h"
#include "support/DialupFakes.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace Connection;

namespace {

DialupCommand Sh(const std::string& script)
{
    // The path to execute and the name in argv[0] are given apart; the script stays one argument,
    // so its blanks and quotes reach the shell unchanged.
    return DialupCommand{"/bin/sh", {"sh", "-c", script}};
}

char ProcessState(int pid)
{
    const std::string stat = kxtest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The name field may itself hold blanks or ')', so the last one counts. In "77 (sudo) Z 1" it
    // is at 8 and the state at 10.
    const size_t paren = stat.rfind(')');
    // An empty or cut text gives '?', which matches no expected state, so the check fails instead
    // of reading past the end.
    return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
}

} // namespace

TEST(DialupChildTest, TheInputArrivesOnStandardInputAndTheChosenStreamOnThePipe)
{
    DialupChild child(DialupPrograms(), false);
    ASSERT_TRUE(child.Start(Sh("read pw; echo \"got $pw\"; echo to-stderr >&2"), 1, "secret\n"));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ((std::vector<std::string>{"got secret"}), run.Lines());

    DialupChild errors(DialupPrograms(), false);
    // cat returns only at the end of its input, so with an empty input this also proves that the
    // child sees standard input closed; otherwise it would never end.
    ASSERT_TRUE(errors.Start(Sh("echo to-stdout >/dev/null; echo message >&2; cat"), 2, ""));
    kxtest::DialupRun errorRun(errors);
    ASSERT_TRUE(errorRun.WaitForEnd());
    EXPECT_EQ((std::vector<std::string>{"message"}), errorRun.Lines());
}

TEST(DialupChildTest, TheChildGetsOnlyTheThreeStandardDescriptors)
{
    kxtest::TempDir dir;
    const int leaked = ::open(dir.File("x").c_str(), O_CREAT | O_RDWR, 0600);  // no close-on-exec
    // A number below 3 would pass for one of the standard descriptors, and the test would prove
    // nothing.
    ASSERT_GE(leaked, 3);
    DialupChild child(DialupPrograms(), false);
    ASSERT_TRUE(child.Start(Sh("ls /proc/$$/fd"), 1, "x"));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForEnd());
    ::close(leaked);
    // ls sorts the names and writes one per line into a pipe; an inherited descriptor would add a
    // fourth entry.
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2"}), run.Lines());
}

// A program that cannot be executed is a start that failed, with the
// system's reason (the exec's errno, which the forked child cannot log
// itself), and nothing left of the child.
TEST(DialupChildTest, AProgramThatCannotRunFailsTheStartWithTheSystemsReason)
{
    kxtest::TempDir dir;
    const std::string plain = dir.File("pppd");
    {
        std::ofstream f(plain);
        f << "#!/bin/sh\nexit 0\n";
    }
    ::chmod(plain.c_str(), 0644);
    // No file gives ENOENT; a file without any execute bit gives EACCES even for root, so the
    // result does not depend on the user running the test.
    struct Case
    {
        const char* name;
        std::string program;
        int error;
    } cases[] = {
        {"missing", "/nonexistent/pppd", ENOENT},
        {"not executable", plain, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialupChild child(DialupPrograms(), false);
        EXPECT_FALSE(child.Start(DialupCommand{c.program, {"pppd"}}, 1, ""));
        EXPECT_EQ(c.error, child.StartError());
        EXPECT_EQ(0, child.Pid());
        // With Pid() at 0 a caller has nothing to wait for, so Start() itself must have reaped the
        // fork.
        EXPECT_TRUE(kxtest::OwnChildren().empty()) << "the failed child was left unreaped";
    }
    DialupChild runs(DialupPrograms(), false);
    ASSERT_TRUE(runs.Start(DialupCommand{"/bin/true", {"true"}}, 1, ""));
    EXPECT_EQ(0, runs.StartError());
    ASSERT_TRUE(runs.WaitEnded(20000));
    EXPECT_TRUE(runs.Reap());
}

TEST(DialupChildTest, AnEndedChildIsNeverSignalledAndReapedOnlyOnceEnded)
{
    DialupChild running(DialupPrograms(), false);
    ASSERT_TRUE(running.Start(DialupCommand{"/bin/sleep", {"sleep", "300"}}, 1, ""));
    // The refused Reap() must also leave the child usable: the signal, the wait and the second
    // Reap() below still work on it.
    EXPECT_FALSE(running.Reap()) << "a running child is not waited for";
    EXPECT_TRUE(running.Signal(SIGKILL));
    ASSERT_TRUE(running.WaitEnded(20000));
    EXPECT_TRUE(running.Reap());

    DialupChild child(DialupPrograms(), false);
    ASSERT_TRUE(child.Start(Sh("exit 3"), 1, ""));
    ASSERT_TRUE(child.WaitEnded(20000));
    // A zombie until reaped, its id kept from other processes; an ended
    // child is not signalled, before or after the reaping.
    EXPECT_EQ('Z', ProcessState(child.Pid()));
    EXPECT_TRUE(child.IsGone());
    EXPECT_FALSE(child.Signal(SIGTERM));
    EXPECT_TRUE(child.Reap());
    EXPECT_FALSE(child.Signal(SIGTERM));
    EXPECT_EQ(-1, child.OutputFd());

    // Without a start every question is answered with false, so a false HasEnded() alone does not
    // mean that a child is running.
    DialupChild never(DialupPrograms(), false);
    EXPECT_FALSE(never.Signal(SIGTERM));
    EXPECT_FALSE(never.HasEnded());
    EXPECT_FALSE(never.Reap());
}

TEST(DialupChildTest, ARunningChildEndsOnItsSignalAndOnTheObjectsEnd)
{
    DialupChild child(DialupPrograms(), false);
    ASSERT_TRUE(child.Start(DialupCommand{"/bin/sleep", {"sleep", "300"}}, 1, ""));
    EXPECT_FALSE(child.HasEnded());
    EXPECT_TRUE(child.Signal(SIGTERM));
    EXPECT_TRUE(child.WaitEnded(20000));

    int pid = 0;
    {
        DialupChild left(DialupPrograms(), false);
        ASSERT_TRUE(left.Start(DialupCommand{"/bin/sleep", {"sleep", "300"}}, 1, ""));
        // Kept outside the block because the object is gone when waitpid asks. A child still
        // running would give 0 there, a zombie its own id.
        pid = left.Pid();
    }
    // Killed and reaped: no such child any more.
    EXPECT_EQ(-1, ::waitpid(pid, nullptr, WNOHANG));
}

// sudo forks the program: signals go to the program, and the child is gone
// only once both have ended.
TEST(DialupChildTest, AProgramStartedThroughSudoIsSignalledItselfThroughSudoKill)
{
    kxtest::DialupFakes fakes;
    const DialupPrograms programs = DialupPrograms::From(fakes.Programs());
    DialupChild child(programs, true);
    ASSERT_TRUE(child.Start(DialupCommand{programs.sudo, {"sudo", "-n", "sleep", "300"}}, 1, ""));
    // sudo forks in its own time, so the search is repeated until the program shows up.
    ASSERT_TRUE(kxtest::WaitFor([&] { return child.FindProgram(); }));
    const int program = child.ProgramPid();
    EXPECT_NE(child.Pid(), program);
    // The kernel ends comm with a line feed, which the cut to five characters removes.
    EXPECT_EQ("sleep", kxtest::ReadFile("/proc/" + std::to_string(program) + "/comm").substr(0, 5));
    EXPECT_TRUE(child.Signal(SIGTERM));
    EXPECT_TRUE(child.WaitGone(20000));
    const auto calls = fakes.SudoCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ((std::vector<std::string>{"-n", "sleep", "300"}), calls[0]);
    // SIGTERM is 15, and the target is the program's id, not the id of sudo that Pid() gives.
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-15", std::to_string(program)}), calls[1]);
    EXPECT_TRUE(child.Reap());
    EXPECT_FALSE(child.Signal(SIGTERM));
    // Still two calls: the refused signal after the reaping started no further sudo kill.
    EXPECT_EQ(2u, fakes.SudoCalls().size());
}

TEST(DialupChildTest, AHelperThatTakesTooLongIsKilled)
{
    EXPECT_EQ(0, RunDialupHelper(DialupCommand{"/bin/true", {"true"}}, 10000));
    EXPECT_EQ(3, RunDialupHelper(Sh("exit 3"), 10000));
    // -1 cannot be mistaken for an exit status, which lies between 0 and 255.
    EXPECT_EQ(-1, RunDialupHelper(DialupCommand{"/bin/sleep", {"sleep", "300"}}, 50));
}
