/*
 * Exercises the lock file guard in two ways. The in-process cases put a lock file in a temporary
 * folder, construct a guard on it, and check whether it reports a running instance, whether it
 * owns the file and what is left on disk. The process cases start a separate test program up to
 * three times and read the key=value lines it writes to its status file, so that an owner can
 * really be killed or told to end through its standard input. Both fixtures rest on a
 * SystemTestEnvironment, whose temporary folder holds the prepared lock files, the status files
 * and the log.
 */
#include "toolkit/system/PosixSingleApplicationInstance.h"

#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include "support/SystemTestEnvironment.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Toolkit::PathManager;
using Toolkit::PosixSingleApplicationInstance;

namespace {

// The expected content is the decimal process id followed by one NUL byte, so id 123 gives four
// bytes. The NUL is added as a one-character string because appending the literal "\0" would add
// nothing.
std::string PidText(int pid)
{
    return std::to_string(pid) + std::string(1, '\0');
}

// Uses lstat so that a symbolic link reports itself and not its target. A missing file yields 0,
// so a comparison with 0600 also proves that the file exists.
mode_t Mode(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest() : m_Paths(new PathManager), m_strLock(m_Env.Tmp().File("instance")) {}

    std::wstring WLock() const { return Toolkit::UTF8::ToUNICODE(m_strLock); }
    // The mode is set by chmod after the write, because the umask limits the mode a new file gets
    // and an existing file keeps the mode it had. The loops below write the same path several
    // times.
    void WriteLock(const std::string& content, mode_t mode = 0600)
    {
        kxtest::WriteFile(m_strLock, content);
        chmod(m_strLock.c_str(), mode);
    }

    // Declared first because the lock path is taken from its temporary folder. It is therefore
    // also destroyed last, after the PathManager scope.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
    std::string m_strLock;
};

TEST_F(SingleInstanceTest, FirstStartCreatesTheLockFile)
{
    PosixSingleApplicationInstance guard(WLock());
    EXPECT_FALSE(guard.IsAlreadyRunning());
    EXPECT_TRUE(guard.OwnsLockFile());
    EXPECT_EQ(PidText(getpid()), kxtest::ReadFile(m_strLock));
    EXPECT_EQ(0600u, Mode(m_strLock));

    // Releasing deletes the file and gives up ownership. The file written afterwards stands for
    // one that somebody else has created since, which a second release has to leave alone.
    guard.RemoveSingleApplicationInstance();
    EXPECT_FALSE(PathManager::Exists(WLock()));
    EXPECT_FALSE(guard.OwnsLockFile());
    kxtest::WriteFile(m_strLock, "other");
    guard.RemoveSingleApplicationInstance();
    EXPECT_EQ("other", kxtest::ReadFile(m_strLock)) << "a second call does nothing";
}

TEST_F(SingleInstanceTest, DefaultLockFileIsTheInstanceNameInTheUsersTempFolder)
{
    EXPECT_EQ(m_Env.Tmp().WPath() + L"/" + std::wstring(m_Paths->m_strInstanceName),
              PosixSingleApplicationInstance::GetDefaultLockFilePath());
    // Once XDG_RUNTIME_DIR names an existing folder with mode 0700, that folder takes the place of
    // the temporary folder. The file name stays the instance name.
    const std::string runtime = m_Env.Tmp().File("run");
    ASSERT_EQ(0, mkdir(runtime.c_str(), 0700));
    m_Env.Env().Set("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(runtime) + L"/" + m_Paths->m_strInstanceName,
              PosixSingleApplicationInstance::GetDefaultLockFilePath());
}

// A lock file whose process is gone, is this process, or runs another
// program is stale: it is replaced and this instance owns it.
TEST_F(SingleInstanceTest, StaleLockFilesAreReplaced)
{
    // This child has ended before its id is written to the lock file, so the id no longer belongs
    // to a running program.
    kxtest::ChildProcess ended;
    ASSERT_TRUE(ended.Start({"/bin/true"}));
    ASSERT_EQ(0, ended.WaitExitCode());
    kxtest::ChildProcess other;
    ASSERT_TRUE(other.Start({"/bin/sleep", "60"}));
    // Until it has called exec the child is still a copy of this program.
    const std::string otherExe = "/proc/" + std::to_string(other.Pid()) + "/exe";
    ASSERT_TRUE(kxtest::WaitFor([&] {
        char target[4096];
        // readlink writes no terminating NUL and returns the byte count, so the string is built
        // from that count. A result of -1 just makes the wait try again.
        const ssize_t n = readlink(otherExe.c_str(), target, sizeof target - 1);
        return n > 0 && std::string(target, static_cast<size_t>(n)).find("sleep") != std::string::npos;
    }));

    const std::pair<const char*, int> cases[] = {
        {"ended process", ended.Pid()}, {"this process", getpid()}, {"another program", other.Pid()}};
    for (const auto& c : cases) {
        // Content and mode are set anew in each pass, so no case depends on what the guard of the
        // previous pass left behind.
        WriteLock(PidText(c.second));
        PosixSingleApplicationInstance guard(WLock());
        EXPECT_FALSE(guard.IsAlreadyRunning()) << c.first;
        EXPECT_TRUE(guard.OwnsLockFile()) << c.first;
        EXPECT_EQ(PidText(getpid()), kxtest::ReadFile(m_strLock)) << c.first;
        EXPECT_EQ(0600u, Mode(m_strLock)) << c.first;
    }
}

// Files that cannot be validated count as a running instance and stay.
TEST_F(SingleInstanceTest, UnreadableLockFilesCountAsRunning)
{
    struct Case
    {
        const char* name;
        std::string content;
        mode_t mode;
        const wchar_t* log;
    };
    // The first row has well-formed content and only its mode differs from 0600, so its log text
    // shows that the mode alone is enough for a refusal. The other two rows have the right mode
    // but hold no process id.
    const Case cases[] = {
        {"wrong mode", PidText(1), 0644, L"Invalid stat data"},
        {"no digits", std::string("abc"), 0600, L"invalid lock file"},
        {"empty", std::string(), 0600, L"invalid lock file"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier pass would satisfy the checks below, since two
        // of the rows expect the same text.
        kxtest::Log().Clear();
        WriteLock(c.content, c.mode);
        PosixSingleApplicationInstance guard(WLock());
        EXPECT_TRUE(guard.IsAlreadyRunning()) << c.name;
        EXPECT_FALSE(guard.OwnsLockFile()) << c.name;
        EXPECT_TRUE(kxtest::Log().Contains(c.log)) << c.name;
        EXPECT_TRUE(kxtest::Log().Contains(L"Unable to check lock file")) << c.name;
        // A file that could not be validated must not be repaired or overwritten either: content
        // and mode are still those the case wrote.
        EXPECT_EQ(c.content, kxtest::ReadFile(m_strLock)) << c.name;
        EXPECT_EQ(c.mode, Mode(m_strLock)) << c.name;
    }
}

TEST_F(SingleInstanceTest, LinkAtTheLockPathIsNotFollowed)
{
    // The target has the right mode and well-formed content, so the logged stat message can only
    // come from the link. Reading the target at the end shows that nothing was written through it.
    kxtest::WriteFile(m_Env.Tmp().File("target"), PidText(1));
    chmod(m_Env.Tmp().File("target").c_str(), 0600);
    ASSERT_EQ(0, symlink(m_Env.Tmp().File("target").c_str(), m_strLock.c_str()));
    PosixSingleApplicationInstance guard(WLock());
    EXPECT_FALSE(guard.OwnsLockFile());
    EXPECT_TRUE(kxtest::Log().Contains(L"Invalid stat data"));
    EXPECT_EQ(PidText(1), kxtest::ReadFile(m_Env.Tmp().File("target")));
}

// Cases that give files to another user need root.
class SingleInstanceRootTest : public SingleInstanceTest {};

// Another user's file at the name proves nothing about this user's
// program: it is left alone and the program runs.
TEST_F(SingleInstanceRootTest, LockFileOfAnotherUserIsNotTrusted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    // Content and mode are those of a well-formed lock file, so the owner is the only difference.
    // The outcome differs from both other groups: a stale file is replaced, an unreadable one
    // counts as running, and this one does neither.
    WriteLock(PidText(1));
    ASSERT_EQ(0, chown(m_strLock.c_str(), 65534, 65534));
    PosixSingleApplicationInstance guard(WLock());
    EXPECT_FALSE(guard.IsAlreadyRunning());
    EXPECT_FALSE(guard.OwnsLockFile());
    EXPECT_TRUE(kxtest::Log().Contains(L"lock file of another user ignored"));
    EXPECT_EQ(PidText(1), kxtest::ReadFile(m_strLock));
}

TEST_F(SingleInstanceTest, TempFolderWithoutOwnerAccessOverrulesTheCheck)
{
    // By its content alone the file would count as a running instance, as the "no digits" case
    // above shows. Mode 0500 takes the owner's write permission on the folder away, and that turns
    // the answer into "not running". The file has to be written before the folder is closed.
    const std::string folder = m_Env.Tmp().File("ro");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    kxtest::WriteFile(folder + "/instance", "abc");
    chmod((folder + "/instance").c_str(), 0600);
    ASSERT_EQ(0, chmod(folder.c_str(), 0500));
    {
        // The block ends the guard while the folder still has mode 0500, so its destructor runs
        // under that condition too.
        PosixSingleApplicationInstance guard(Toolkit::UTF8::ToUNICODE(folder + "/instance"));
        EXPECT_FALSE(guard.IsAlreadyRunning());
    }
    // Files in a folder without write permission cannot be deleted by an ordinary user, so the
    // permission must be back before the temporary folder is cleaned up.
    chmod(folder.c_str(), 0700);
}

// Real processes: the test program (its file name has an extension) is
// started three times with one lock file.
class SingleInstanceProcessTest : public ::testing::Test
{
protected:
    // Each start gets a status file of its own, so the lines of a later instance do not mix with
    // those of the first.
    std::string Status(int n) const { return m_Env.Tmp().File("status" + std::to_string(n)); }
    bool Start(kxtest::ChildProcess& p, int n, bool release = true)
    {
        std::vector<std::string> argv{KX_TEST_PROGRAM_PATH, "instance", Status(n)};
        if (!release)
            argv.push_back("--no-release");
        return p.Start(argv, {}, m_Env.Tmp().File("output"), true);
    }
    // The newline is part of the search, so a line still being written does not count and
    // "served=1" is not found in "served=10".
    bool WaitForLine(int n, const std::string& line)
    {
        return kxtest::WaitFor([&] { return kxtest::ReadFile(Status(n)).find(line + "\n") != std::string::npos; });
    }
    // Returns the text between "key=" and the end of the line: "running=0" gives "0" for the key
    // "running". If the newline is missing, find returns npos and substr takes everything up to
    // the end. An unknown key gives an empty string.
    std::string Value(int n, const std::string& key)
    {
        const std::string text = kxtest::ReadFile(Status(n));
        const size_t pos = text.find(key + "=");
        if (pos == std::string::npos)
            return std::string();
        const size_t start = pos + key.size() + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    kxtest::SystemTestEnvironment m_Env;
};

TEST_F(SingleInstanceProcessTest, SecondInstanceActivatesTheFirstAndAKilledOwnerIsGone)
{
    kxtest::ChildProcess first;
    ASSERT_TRUE(Start(first, 1));
    // The second program is started only after this line has appeared, so that there is an owner
    // for it to find.
    ASSERT_TRUE(WaitForLine(1, "served=1")) << kxtest::ReadFile(Status(1));
    EXPECT_EQ("0", Value(1, "running"));
    const std::string lock = Value(1, "lock");
    EXPECT_EQ(PidText(first.Pid()), kxtest::ReadFile(lock));
    EXPECT_EQ(0600u, Mode(lock));
    EXPECT_EQ(lock + ".ipc", Value(1, "service"));
    // The mask 077 selects the bits of the group and of others, none of which may be set. The
    // owner's bits are left open.
    EXPECT_EQ(0u, Mode(lock + ".ipc") & 077);

    kxtest::ChildProcess second;
    ASSERT_TRUE(Start(second, 2));
    // The second program ends by itself: code 3 goes with running=1 and sent=1. Its command
    // reaches the first program asynchronously, which is why the check on the first status file
    // waits.
    EXPECT_EQ(3, second.WaitExitCode());
    EXPECT_EQ("1", Value(2, "running"));
    EXPECT_EQ("1", Value(2, "sent"));
    EXPECT_TRUE(WaitForLine(1, "command=IPC_ACTIVATE"));
    EXPECT_EQ(PidText(first.Pid()), kxtest::ReadFile(lock)) << "the owner's file is untouched";

    // Whatever the killed program leaves at the lock path, the third instance must come up as the
    // owner, with its own id in the file.
    first.Kill();
    kxtest::ChildProcess third;
    ASSERT_TRUE(Start(third, 3));
    ASSERT_TRUE(WaitForLine(3, "served=1")) << kxtest::ReadFile(Status(3));
    EXPECT_EQ("0", Value(3, "running")) << "the killed owner is gone";
    EXPECT_EQ(PidText(third.Pid()), kxtest::ReadFile(lock));

    // Closing standard input asks the program to end normally. Its exit is awaited before the lock
    // file and the log are examined, because both are settled only when it has ended.
    third.CloseStdin();
    EXPECT_EQ(0, third.WaitExitCode());
    EXPECT_FALSE(PathManager::Exists(Toolkit::UTF8::ToUNICODE(lock))) << "released with the modules";
    const std::string log = kxtest::ReadFile(m_Env.Tmp().File("ToolkitTestProgram.kxlog"));
    EXPECT_NE(std::string::npos, log.find("test program ends")) << "the file logger wrote out its queue";
}

// A program that ends without releasing its modules still releases the
// toolkit's singletons when the library is unloaded.
TEST_F(SingleInstanceProcessTest, UnloadingTheLibraryReleasesTheSingletons)
{
    kxtest::ChildProcess program;
    ASSERT_TRUE(Start(program, 1, false));
    ASSERT_TRUE(WaitForLine(1, "served=1")) << kxtest::ReadFile(Status(1));
    const std::string lock = Value(1, "lock");
    // The file has to be seen while the program runs, otherwise its absence at the end would prove
    // nothing.
    EXPECT_TRUE(PathManager::Exists(Toolkit::UTF8::ToUNICODE(lock)));
    program.CloseStdin();
    EXPECT_EQ(0, program.WaitExitCode());
    EXPECT_FALSE(PathManager::Exists(Toolkit::UTF8::ToUNICODE(lock)));
    const std::string log = kxtest::ReadFile(m_Env.Tmp().File("ToolkitTestProgram.kxlog"));
    EXPECT_NE(std::string::npos, log.find("test program ends"));
}

} // namespace
