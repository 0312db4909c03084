// A test's private bus and fake services end with the test, however the
// test ends: the test program runs itself as a child that starts the fake
// NetworkManager (a dbus-daemon and three services) and then fails an
// assertion, crashes, or is killed as CTest kills a test at its time-out.
// Each process the child started must be gone soon after (checked by pid
// and start time, so a reused pid is not taken for a survivor).
#include "support/ChildProcess.h"
#include "support/NetworkManagerFake.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const c_szHowToEnd = "KX_DBUS_LIFE_CHILD";
const char* const c_szFolder = "KX_DBUS_LIFE_FOLDER";

// "pid start-time" of a live process; empty when it is gone or only a
// zombie waiting for a parent that does not reap.
std::string Identity(pid_t pid)
{
    const std::string stat = kxtest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::string();
    std::istringstream fields(stat.substr(close + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;)
        values.push_back(value);
    // After the name: state is field 3 of the line, the start time field 22.
    if (values.size() < 20 || values[0] == "Z" || values[0] == "X")
        return std::string();
    return std::to_string(pid) + " " + values[19];
}

// The child's part: the fake NetworkManager in a test's own objects, the
// identities of the processes it started written down, then the end asked
// for.
void RunChild(const std::string& how, const std::string& folder)
{
    kxtest::NmModel model;
    model.devices.push_back(kxtest::NmDevice::Wireless("wlan0"));
    kxtest::NetworkManagerFake nm(folder, model);
    ASSERT_TRUE(nm.Start()) << nm.Log();
    std::string started;
    for (const auto& process : kxtest::ProcessParents())
        if (process.second == getpid()) {
            const std::string identity = Identity(process.first);
            if (!identity.empty())
                started += identity + "\n";
        }
    kxtest::WriteFile(folder + "/started.txt", started);
    if (how == "kill")
        raise(SIGKILL);
    if (how == "abort") {
        rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::abort();
    }
    FAIL() << "the failure this child is started for";
}

std::vector<std::string> StillThere(const std::vector<std::string>& identities)
{
    std::vector<std::string> there;
    for (const std::string& identity : identities)
        if (Identity(static_cast<pid_t>(std::atol(identity.c_str()))) == identity)
            there.push_back(identity);
    return there;
}

TEST(DBusFixturesLifeDBusTest, BusAndFakeServicesEndWithTheTestHoweverItEnds)
{
    if (const char* how = std::getenv(c_szHowToEnd)) {
        const char* folder = std::getenv(c_szFolder);
        ASSERT_TRUE(folder);
        RunChild(how, folder);
        return;
    }
    if (::access("/usr/bin/dbus-daemon", X_OK) != 0)
        GTEST_SKIP() << "dbus-daemon is not installed (run scripts/setup)";
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);

    const struct
    {
        const char* name;
        const char* how;
        int signal; // 0: exits with 1, as a failed test
    } cases[] = {
        {"a failed assertion", "fail", 0},
        {"a crash", "abort", SIGABRT},
        {"killed at CTest's time-out", "kill", SIGKILL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::TempDir dir;
        std::vector<std::string> started;
        {
            kxtest::ChildProcess child;
            ASSERT_TRUE(child.Start({self, "--gtest_filter=DBusFixturesLifeDBusTest.*"},
                                    {{c_szHowToEnd, c.how}, {c_szFolder, dir.Path()}}, dir.File("child.txt")));
            int status = 0;
            ASSERT_TRUE(child.Wait(status, std::chrono::milliseconds(60000))) << kxtest::ReadFile(dir.File("child.txt"));
            if (c.signal == 0)
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
            else
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
            std::istringstream lines(kxtest::ReadFile(dir.File("started.txt")));
            for (std::string line; std::getline(lines, line);)
                started.push_back(line);
        }
        EXPECT_EQ(4u, started.size()) << "the bus and three services\n" << kxtest::ReadFile(dir.File("child.txt"));
        const bool gone = kxtest::WaitFor([&] { return StillThere(started).empty(); },
                                          std::chrono::milliseconds(20000));
        std::string left;
        for (const std::string& identity : StillThere(started)) {
            left += " " + identity;
            // Never left to the tests after this one, whatever this one found.
            kill(static_cast<pid_t>(std::atol(identity.c_str())), SIGKILL);
        }
        EXPECT_TRUE(gone) << "still running (pid start-time):" << left;
    }
}

} // namespace
