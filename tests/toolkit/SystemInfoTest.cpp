/*
 * Checks the platform facts and number mappings of SystemInfo and the way StartProcess launches
 * programs. The process tests run small shell commands whose output file or exit status shows what
 * arrived in the child. A successful StartProcess yields the child's id, and its last argument
 * decides who collects the child: with true it is already reaped on return, with false the test
 * has to call waitpid itself.
 */
#include "toolkit/system/SystemInfo.h"

#include "support/SystemTestEnvironment.h"
#include "support/ChildProcess.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <wx/platinfo.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Toolkit::SystemInfo;

namespace {

typedef std::vector<TString<wchar_t>> Args;

TEST(SystemInfoTest, PlatformFacts)
{
    kxtest::WxScope wx;
    EXPECT_EQ(3, SystemInfo::GetPlatform());
    EXPECT_EQ(2, SystemInfo::GetEndian());
    EXPECT_EQ(wxPlatformInfo::Get().GetOSMajorVersion(), SystemInfo::GetOSMajorVersion());
    // The id combines both version numbers in decimal: version 5.4 gives 5 * 100 + 4 * 10 = 540.
    EXPECT_EQ(SystemInfo::GetOSMajorVersion() * 100 + SystemInfo::GetOSMinorVersion() * 10,
              SystemInfo::GetOperatingSystemId());
    // The three answers are expected to be false whichever user runs the tests, root included.
    EXPECT_FALSE(SystemInfo::HasAdministratorCredentials());
    EXPECT_FALSE(SystemInfo::HasPowerUserCredentials());
    EXPECT_FALSE(SystemInfo::CanElevateCredentialsUsingUAC());
}

TEST(SystemInfoTest, PlatformAndByteOrderMappings)
{
    // Pairs of system id and expected platform. The ids are not free combinations of bits: 64 and
    // 1 are both known, yet 65 gives 0.
    const std::pair<int, int> platforms[] = {{1, 2}, {2, 2}, {3, 2}, {4, 1}, {8, 1}, {60, 1}, {64, 3},
                                             {128, 3}, {4096, 3}, {8128, 3}, {0, 0}, {16, 0}, {32, 0}, {65, 0}};
    for (const auto& p : platforms)
        EXPECT_EQ(p.second, SystemInfo::PlatformFromOperatingSystemId(p.first)) << p.first;
    // The orders 0 to 2 map to one more than themselves, and the neighbours on either side, -1 and
    // 3, give 0.
    const std::pair<int, int> orders[] = {{0, 1}, {1, 2}, {2, 3}, {-1, 0}, {3, 0}};
    for (const auto& o : orders)
        EXPECT_EQ(o.second, SystemInfo::EndianFromByteOrder(o.first)) << o.first;
}

class StartProcessTest : public ::testing::Test
{
protected:
    StartProcessTest()
    {
        // Writes each argument after the first, in brackets, to the file the
        // first names.
        kxtest::WriteFile(m_Env.Tmp().File("show.sh"),
                          "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"\n");
        // The script is started as a program through its #! line, which needs the execute
        // permission.
        chmod(m_Env.Tmp().File("show.sh").c_str(), 0755);
    }

    std::string Shown() { return kxtest::ReadFile(m_Env.Tmp().File("out")); }
    std::wstring Script() { return m_Env.Tmp().WFile("show.sh"); }
    std::wstring Out() { return m_Env.Tmp().WFile("out"); }

    kxtest::SystemTestEnvironment m_Env;
};

TEST_F(StartProcessTest, ArgumentVectorArrivesUnchanged)
{
    // The brackets make the empty argument visible, and the unchanged $HOME shows that no shell
    // expands the vector on its way.
    EXPECT_GT(SystemInfo::StartProcess(Script(), Args{Out(), L"a b", L"\"q\"", L"", L"$HOME", L"\u00e9"}, true), 0);
    EXPECT_EQ("[a b]\n[\"q\"]\n[]\n[$HOME]\n[\xc3\xa9]\n", Shown());
    // Without further arguments the script still truncates its output file, so the empty result
    // also proves that the second run took place.
    EXPECT_GT(SystemInfo::StartProcess(Script(), Args{Out()}, true), 0);
    EXPECT_EQ("", Shown());
}

TEST_F(StartProcessTest, ArgumentLineIsSplitByTheTokenizer)
{
    // Quotes group words and are removed, and the two blanks before d do not produce an empty
    // argument.
    EXPECT_GT(SystemInfo::StartProcess(Script(), TString<wchar_t>(Out() + L" -a \"b c\"  d"), true), 0);
    EXPECT_EQ("[-a]\n[b c]\n[d]\n", Shown());
}

// Only 0-2 reach the child, even a descriptor opened without close-on-exec
// (by a library, by another thread).
TEST_F(StartProcessTest, ChildGetsOnlyTheStandardDescriptors)
{
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 3);
    // Neither open without O_CLOEXEC nor dup2 marks a descriptor close-on-exec, so a plain fork
    // and exec would hand both of them to the child.
    ASSERT_EQ(57, dup2(open, 57));
    // With sh -c the first argument after the command text becomes $0, here the output file. $$ is
    // the shell's own id, so the loop lists which of the five numbers are open in the child
    // itself.
    const std::wstring check =
        L"for n in 0 1 2 " + std::to_wstring(open) + L" 57; do [ -e /proc/$$/fd/$n ] && echo $n >> \"$0\"; done";
    EXPECT_GT(SystemInfo::StartProcess(L"/bin/sh", Args{L"-c", check, Out()}, true), 0);
    close(57);
    close(open);
    EXPECT_EQ("0\n1\n2\n", Shown());
}

TEST_F(StartProcessTest, WaitReturnsTheChildsIdNotItsStatus)
{
    const int pid = SystemInfo::StartProcess(L"/bin/sh", Args{L"-c", L"exit 5"}, true);
    EXPECT_GT(pid, 0);
    EXPECT_NE(5, pid);
    // waitpid fails for an id that is no longer a child of this process. WNOHANG keeps the test
    // from blocking if the child were still there.
    EXPECT_EQ(-1, waitpid(pid, nullptr, WNOHANG)) << "already reaped";
}

TEST_F(StartProcessTest, MissingProgramEndsTheChildWithENOENT)
{
    // The fork itself succeeds, so an id comes back although the program does not exist. The
    // caller learns of the failure only from the child's exit status.
    const int pid = SystemInfo::StartProcess(m_Env.Tmp().WFile("missing"), Args{}, false);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(ENOENT, WEXITSTATUS(status));
}

TEST_F(StartProcessTest, ProgramIsNotSearchedOnThePath)
{
    // The bare name is taken as a file in the current folder, so the shell that a search of PATH
    // would find is not started.
    const int pid = SystemInfo::StartProcess(L"sh", Args{L"-c", L"exit 0"}, false);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_EQ(ENOENT, WEXITSTATUS(status));
}

// A fork that fails is a failure (-1), never something that looks like a
// process id. The process limit makes fork fail; root ignores that limit,
// so the check runs in a child that gives up root first.
TEST_F(StartProcessTest, FailedForkIsReportedAsFailure)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit status: 77 when the limit could not be set, 0 when
        // StartProcess returned -1 and 1 for any other result. _exit is used so that the copy of
        // the test program does not run the parent's exit handlers.
        if (!kxtest::ForbidNewProcesses())
            _exit(77);
        const int result = SystemInfo::StartProcess(L"/bin/true", Args{}, false);
        _exit(result == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot limit the number of processes here";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

} // namespace
