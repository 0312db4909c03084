/*
 * Tests how a running program hands over to a new instance of itself. A named semaphore admits one
 * restart at a time, and a marker file in the restart folder says that a restart is under way;
 * both names depend on the user and on that folder. Most tests play the other instance by taking
 * the semaphore's name themselves, while the last one runs real processes and follows them through
 * a status file. A name left behind would block later restarts, so many tests end by checking that
 * it is gone.
 */
#include "toolkit/system/RestartManagment.h"

#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include "support/SystemTestEnvironment.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Toolkit::PathManager;
using Toolkit::RestartManagment;

namespace {

typedef std::vector<TString<wchar_t>> Args;

std::string User()
{
    return Toolkit::UTF8::ToUTF8(TString<wchar_t>(wxGetUserId().ToStdWstring()));
}

// Opens without O_CREAT, so the probe cannot create what it looks for. Closing gives back only
// this handle; the name stays until it is unlinked.
bool SemaphoreExists()
{
    sem_t* s = sem_open(RestartManagment::GetSemaphoreName().c_str(), 0);
    if (s == SEM_FAILED)
        return false;
    sem_close(s);
    return true;
}

class RestartTest : public ::testing::Test
{
protected:
    // A named semaphore outlives the process that made it, so one left by an aborted run is
    // removed first. The body runs after the members are built, when the environment that decides
    // the name is in place; the destructor's body likewise runs before they go.
    RestartTest() : m_Paths(new PathManager) { sem_unlink(RestartManagment::GetSemaphoreName().c_str()); }
    ~RestartTest() override { sem_unlink(RestartManagment::GetSemaphoreName().c_str()); }

    std::string Marker() const { return m_Env.Tmp().File(User() + ".restart"); }
    // Holds the semaphore's name as a running restart would.
    sem_t* HoldName()
    {
        // O_EXCL makes this fail when the name is already taken. The caller closes the handle, and
        // the fixture's destructor removes the name.
        return sem_open(RestartManagment::GetSemaphoreName().c_str(), O_CREAT | O_EXCL, 0600, 10);
    }

    // Declared before m_Paths, so it is set up before the PathManager is created and outlives it.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
};

TEST_F(RestartTest, ArgumentsOfTheNewInstance)
{
    struct Case
    {
        const char* name;
        std::vector<const wchar_t*> argv;
        Args expected;
    };
    // The program name, empty arguments, any old restart switch and the culture switch with its
    // value are left out, and one "-restart" goes at the end. In the first row that removes
    // "-culture", "de" and "-Restart". A culture switch in last place has no value, and the search
    // must not read past argc.
    const Case cases[] = {
        {"culture and restart dropped", {L"prog", L"-apr", L"x", L"-culture", L"de", L"-Restart", L"-stream"},
         {L"-apr", L"x", L"-stream", L"-restart"}},
        {"program alone", {L"prog"}, {L"-restart"}},
        {"culture in any case", {L"prog", L"-CULTURE", L"fr", L"-a"}, {L"-a", L"-restart"}},
        {"final culture without value", {L"prog", L"-a", L"-Culture"}, {L"-a", L"-restart"}},
        {"empty arguments", {L"prog", L"", L"-a", L""}, {L"-a", L"-restart"}},
        {"an argument stays whole", {L"prog", L"-cache", L"/home/u/my dir", L"\"q\""},
         {L"-cache", L"/home/u/my dir", L"\"q\"", L"-restart"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected,
                  RestartManagment::BuildRestartArguments(static_cast<int>(c.argv.size()),
                                                          const_cast<const wchar_t**>(c.argv.data())))
            << c.name;
}

TEST_F(RestartTest, TempFolderAndMarkerName)
{
    struct Case
    {
        const char* tmpdir;
        const char* tmp;
        const char* temp;
        const wchar_t* folder;
    };
    // The first variable that is not empty wins, in the order TMPDIR, TMP, TEMP, and /tmp serves
    // when all three are empty. The third row has both TMP and TEMP and takes TMP.
    const Case cases[] = {
        {"/var/tmp", "/t", "/u", L"/var/tmp"},
        {"", "", "/x", L"/x"},
        {"", "/t", "/x", L"/t"},
        {"", "", "", L"/tmp"},
    };
    for (const Case& c : cases) {
        kxtest::ScopedEnv env;
        env.Set("TMPDIR", c.tmpdir);
        env.Set("TMP", c.tmp);
        env.Set("TEMP", c.temp);
        EXPECT_EQ(std::wstring(c.folder), RestartManagment::GetTempDir());
        EXPECT_EQ(std::wstring(c.folder) + L"/" + std::wstring(Toolkit::UTF8::ToUNICODE(User())) + L".restart",
                  RestartManagment::GetLockFileName());
    }

    const std::string runtime = m_Env.Tmp().File("run");
    ASSERT_EQ(0, mkdir(runtime.c_str(), 0700));
    // Taken before the variable changes, because the name is worked out anew from the current
    // folder at each call.
    const TString<char> before = RestartManagment::GetSemaphoreName();
    m_Env.Env().Set("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(runtime + "/" + User() + ".restart"), RestartManagment::GetLockFileName());
    EXPECT_NE(before, RestartManagment::GetSemaphoreName()) << "one restart per user and restart folder";
    // The effective user id follows the fixed part, so user 1000 gets a name that goes on with
    // "1000." and then the part that varies with the folder.
    EXPECT_EQ(0u, before.find("{5C60024E-2FB9-44ea-BE97-DFCF181B1805}." + std::to_string(geteuid()) + "."));
}

TEST_F(RestartTest, MarkerOfThisUserOnly)
{
    RestartManagment restart;
    EXPECT_FALSE(restart.IsLocked());
    // Removing a marker that is not there is allowed and writes nothing to the log.
    restart.RemoveLock();
    EXPECT_FALSE(kxtest::Log().Contains(L"Remove lock file"));

    kxtest::WriteFile(Marker(), "");
    EXPECT_TRUE(restart.IsLocked());
    restart.RemoveLock();
    EXPECT_FALSE(restart.IsLocked());
    EXPECT_TRUE(kxtest::Log().Contains(L"Remove lock file: " + Toolkit::UTF8::ToUNICODE(Marker())));

    // Only root can give a file away. Other users stop here, with the checks above still counting.
    if (geteuid() != 0)
        return;
    kxtest::WriteFile(Marker(), "");
    ASSERT_EQ(0, chown(Marker().c_str(), 65534, 65534));
    EXPECT_FALSE(restart.IsLocked()) << "another user's marker is not this user's restart";
    restart.RemoveLock();
    // The file still exists because RemoveLock leaves a marker owned by somebody else alone.
    EXPECT_TRUE(PathManager::FileExists(Toolkit::UTF8::ToUNICODE(Marker())));
}

TEST_F(RestartTest, ActivationWhileARestartRunsDoesNothing)
{
    sem_t* held = HoldName();
    ASSERT_NE(SEM_FAILED, held);
    RestartManagment restart;
    const wchar_t* argv[] = {L"prog"};
    EXPECT_FALSE(restart.ActivateRestartProcess(1, argv));
    // 17 is EEXIST on Linux: the exclusive creation found the name taken.
    EXPECT_TRUE(kxtest::Log().Contains(L"<<< ActivateRestartProcess() Failed. Errno=17"));
    // A refused activation must not write the marker, or it would announce a restart that never
    // began.
    EXPECT_FALSE(PathManager::Exists(Toolkit::UTF8::ToUNICODE(Marker())));
    sem_close(held);
}

// A new instance that cannot be started leaves no restart behind: a
// semaphore name left here would make every later restart fail. The
// process limit makes the start fail; root ignores that limit, so the
// activation runs in a child that gives up root first.
TEST_F(RestartTest, ActivationThatCannotStartTheNewInstanceLeavesNothingBehind)
{
    // The child gives up root and must still be able to write in this folder. Otherwise the
    // activation could fail for that reason and not because of the process limit.
    ASSERT_EQ(0, chmod(m_Env.Tmp().Path().c_str(), 0777));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports by exit code and leaves with _exit, which runs no destructors. A normal
    // return would run the fixture's cleanup and the remaining tests a second time.
    if (child == 0) {
        if (!kxtest::ForbidNewProcesses())
            _exit(77);
        // Worked out after the change of user, since the marker carries the name of the current
        // user.
        const std::string marker = m_Env.Tmp().File(User() + ".restart");
        RestartManagment restart;
        const wchar_t* argv[] = {L"prog", L"-a"};
        if (restart.ActivateRestartProcess(2, argv))
            _exit(1);
        // The child removes the name itself. It contains the effective user id, so the fixture's
        // destructor in the parent may look for a different one.
        if (SemaphoreExists()) {
            sem_unlink(RestartManagment::GetSemaphoreName().c_str());
            _exit(2);
        }
        if (access(marker.c_str(), F_OK) == 0)
            _exit(3);
        // The next restart is not blocked.
        sem_t* next = HoldName();
        if (next == SEM_FAILED)
            _exit(4);
        sem_close(next);
        sem_unlink(RestartManagment::GetSemaphoreName().c_str());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Put back ahead of the checks on the exit status, which can leave the test early.
    chmod(m_Env.Tmp().Path().c_str(), 0700);
    // A child ended by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot limit the number of processes here";
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1 activated, 2 semaphore left, 3 marker left, 4 next restart blocked";
}

TEST_F(RestartTest, WaitWithoutAPreviousInstanceSucceedsAtTheFirstTest)
{
    RestartManagment restart;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(restart.WaitingForPreviousProcessFinish());
    // Even with nobody to wait for, the call takes about half a second before it reports success.
    EXPECT_GE(kxtest::ElapsedMs(start), 490);
    // A finished wait must leave the name free, or the next activation would fail as already
    // running.
    EXPECT_FALSE(SemaphoreExists());
    EXPECT_TRUE(kxtest::Log().Contains(L"<<< WaitingForPreviousProcessFinish()"));
}

// The previous instance died holding the name: the wait ends after its
// limit and clears the name, so that the next restart works.
TEST_F(RestartTest, WaitForAnInstanceThatNeverFinishesIsBounded)
{
    sem_t* held = HoldName();
    ASSERT_NE(SEM_FAILED, held);
    // Closing drops the handle but keeps the name, which is the state a process leaves when it
    // dies before unlinking.
    sem_close(held);
    RestartManagment restart;
    EXPECT_FALSE(restart.WaitingForPreviousProcessFinish(1200));
    EXPECT_TRUE(kxtest::Log().Contains(L"WaitingForPreviousProcessFinish...Errno:17"));
    EXPECT_TRUE(kxtest::Log().Contains(L"gave up"));
    EXPECT_FALSE(SemaphoreExists());
}

// Cases that give files to another user need root.
class RestartRootTest : public RestartTest {};

TEST_F(RestartRootTest, SemaphoreOfAnotherUserIsNotTrusted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a semaphore to another user";
    sem_t* held = HoldName();
    ASSERT_NE(SEM_FAILED, held);
    sem_close(held);
    // Linux keeps a named semaphore as a file in /dev/shm with "sem." before its name, so changing
    // the owner of that file changes the owner of the semaphore.
    const std::string file = "/dev/shm/sem." + RestartManagment::GetSemaphoreName();
    ASSERT_EQ(0, chown(file.c_str(), 65534, 65534));

    RestartManagment restart;
    const auto start = std::chrono::steady_clock::now();
    // The limit of 60 seconds is far above the 30 allowed below, so an early end proves a refusal
    // and not a timeout.
    EXPECT_FALSE(restart.WaitingForPreviousProcessFinish(60000));
    EXPECT_LT(kxtest::ElapsedMs(start), 30000) << "no waiting for another user";
    EXPECT_TRUE(kxtest::Log().Contains(L"belongs to another user"));
    const wchar_t* argv[] = {L"prog"};
    EXPECT_FALSE(restart.ActivateRestartProcess(1, argv));
}

TEST_F(RestartTest, FinishWithoutActivationChangesNothing)
{
    kxtest::WriteFile(Marker(), "");
    RestartManagment restart;
    // Finishing succeeds when nothing was activated, and a marker that this object did not write
    // stays in place.
    EXPECT_TRUE(restart.RestartProcessFinish());
    EXPECT_TRUE(kxtest::Log().Contains(L"<<< RestartProcessFinish()=1"));
    EXPECT_TRUE(restart.IsLocked());
    EXPECT_FALSE(SemaphoreExists());
}

// Two real processes: the old instance restarts itself and closes when
// told; the new one waits for it and then sees its arguments unchanged.
TEST_F(RestartTest, HandOverToTheNewInstance)
{
    const std::string status = m_Env.Tmp().File("status");
    kxtest::ChildProcess old;
    ASSERT_TRUE(old.Start({KX_TEST_PROGRAM_PATH, "restart", status, "-cache", "/home/u/my dir", "-culture", "de",
                           "-stream"},
                          {}, m_Env.Tmp().File("output"), true));
    // Reads the whole file again at each call. The newline is part of the search, so a line still
    // being written does not count.
    const auto has = [&](const std::string& line) {
        return kxtest::ReadFile(status).find(line + "\n") != std::string::npos;
    };
    ASSERT_TRUE(kxtest::WaitFor([&] { return has("old:activated=1"); })) << kxtest::ReadFile(status);
    EXPECT_TRUE(SemaphoreExists());
    struct stat st;
    ASSERT_EQ(0, lstat(Marker().c_str(), &st));
    // The mask keeps the permission bits and drops the file type. lstat looks at the marker itself
    // and would not follow a link.
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_FALSE(has("new:waited=1")) << "the new instance waits for the old one";

    // The end of its input is the signal for the old instance to finish.
    old.CloseStdin();
    EXPECT_EQ(0, old.WaitExitCode());
    // The new instance was started by the old one and not by this test, so its progress can be
    // seen only through the status file.
    ASSERT_TRUE(kxtest::WaitFor([&] { return has("new:done"); })) << kxtest::ReadFile(status);
    const std::string text = kxtest::ReadFile(status);
    EXPECT_LT(text.find("old:finishing"), text.find("new:waited=1"));
    // "-culture" and "de" are gone and "-restart" is added at the end. The first argument
    // "restart" has no dash and is kept, and the folder with a space is still one argument.
    EXPECT_NE(std::string::npos,
              text.find("new:arg=restart\nnew:arg=" + status +
                        "\nnew:arg=-cache\nnew:arg=/home/u/my dir\nnew:arg=-stream\nnew:arg=-restart\nnew:done\n"))
        << text;
    EXPECT_FALSE(SemaphoreExists());
    EXPECT_TRUE(PathManager::FileExists(Toolkit::UTF8::ToUNICODE(Marker()))) << "the new main screen removes it";
}

} // namespace
