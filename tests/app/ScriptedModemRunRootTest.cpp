// scripts/run --scripted-modem as someone without a modem runs it, with no
// display: the staged program finds the scripted modem in the sandbox, its
// dashboard is saved, SIGTERM ends it cleanly, and the host's /dev and /sys
// are as they were. Also the launcher alone: what the program sees inside,
// its status, the signals passed on, the user namespace without root and
// the refusal where none is allowed; and a reduced start beside the modem.
// Skipped where no private mount namespace can be made (the launcher says
// so and exits 2).
#include "app/ProgramFixture.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kxtest {
namespace {

const char* const c_szNoNamespace = "no private mount namespace here";

// The host's view that the sandbox must leave alone.
std::vector<std::string> HostNodes()
{
    std::vector<std::string> names = ListFolder("/dev");
    for (const std::string& name : ListFolder("/sys/class/tty"))
        names.push_back("/sys/class/tty/" + name);
    return names;
}

// The temporary folders a run left behind (the sandbox's copy of the tree).
std::vector<std::string> Leftovers(const TempDir& tmp)
{
    std::vector<std::string> left;
    for (const std::string& name : ListFolder(tmp.Path()))
        if (name.rfind("kxtest.", 0) == 0)
            left.push_back(name);
    return left;
}

// The launcher with `program`; SIGTERM or SIGINT to it (0: none) once the
// program has written its ready file. The exit code, -1 on a time-out;
// `refused` when the launcher found no namespace.
// `as`: the command that runs it as another user (none: as this one).
int RunLauncher(const std::vector<std::string>& program, int signal, const TempDir& dir, bool& refused,
                const std::vector<std::string>& as = {})
{
    std::vector<std::string> argv(as);
    argv.push_back(KX_SANDBOX_RUN);
    argv.insert(argv.end(), program.begin(), program.end());
    ChildProcess launcher;
    if (!launcher.Start(argv, {{"TMPDIR", dir.Path()}, {"READY", dir.File("ready")}}, dir.File("output.txt")))
        return -1;
    if (signal != 0) {
        if (!WaitFor([&] { return !ReadFile(dir.File("ready")).empty() || !launcher.Running(); },
                     std::chrono::milliseconds(30000)))
            return -1;
        launcher.Signal(signal);
    }
    const int code = launcher.WaitExitCode(std::chrono::milliseconds(30000));
    refused = code == 2 && ReadFile(dir.File("output.txt")).find(c_szNoNamespace) != std::string::npos;
    return code;
}

TEST(ScriptedModemRunRootTest, TheLauncherRunsTheProgramBesideTheModemAndPassesSignalsOn)
{
    struct Case
    {
        const char* name;
        const char* script;
        int signal;
        int expected;
    };
    // Each waiting script starts its sleep in the background so that the
    // trap runs at once, and takes the sleep with it.
    const Case cases[] = {
        {"the modem's node and class device inside", "test -c /dev/ttyACM0 && test -e /sys/class/tty/ttyACM0 && exit 7",
         0, 7},
        {"ended by a signal", "kill -KILL $$", 0, 128 + SIGKILL},
        {"SIGTERM passed on", "trap 'kill $p; exit 5' TERM; sleep 60 & p=$!; echo up > \"$READY\"; wait", SIGTERM, 5},
        {"SIGINT passed on", "trap 'kill $p; exit 6' INT; sleep 60 & p=$!; echo up > \"$READY\"; wait", SIGINT, 6},
    };
    const std::vector<std::string> before = HostNodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        bool refused = false;
        const int code = RunLauncher({"sh", "-c", c.script}, c.signal, dir, refused);
        if (refused)
            GTEST_SKIP() << ReadFile(dir.File("output.txt"));
        EXPECT_EQ(c.expected, code) << ReadFile(dir.File("output.txt"));
        EXPECT_TRUE(Leftovers(dir).empty()) << "the sandbox's tree copy stayed";
    }
    EXPECT_EQ(before, HostNodes());
}

// The launcher's SIM knobs as a program inside sees them on
// /dev/ttyACM0: the PIN asked for (KX_SCRIPTED_MODEM_PIN), AT+CPINR
// refused (KX_SCRIPTED_MODEM_NO_CPINR=1), the firmware identity of a
// modem that takes firmware (KX_SCRIPTED_MODEM_FIRMWARE=1), the SIM's IMSI
// (KX_SCRIPTED_MODEM_IMSI, kept when it is no IMSI), and without
// them a ready SIM with its counts.
TEST(ScriptedModemRunRootTest, TheLaunchersSimKnobsReachTheModem)
{
    // Sends the command and keeps what comes back until its final line (a
    // bounded wait).
    auto ask = [](const std::string& command) {
        return "stty -F /dev/ttyACM0 raw -echo || exit 3; exec 3<>/dev/ttyACM0; "
               "cat <&3 > \"$READY.reply\" & c=$!; printf '" +
               command +
               "\\r' >&3; i=0; while [ $i -lt 200 ] && ! grep -q -e OK -e ERROR \"$READY.reply\"; do "
               "sleep 0.05; i=$((i+1)); done; kill $c; exit 0";
    };
    const struct
    {
        const char* name;
        std::vector<std::string> knobs;
        const char* command;
        const char* reply;
    } cases[] = {
        {"a ready SIM", {}, "AT+CPIN?", "+CPIN: READY"},
        {"the counts", {}, "AT+CPINR", "+CPINR: SIM PIN,3,3"},
        {"the PIN asked for", {"KX_SCRIPTED_MODEM_PIN=1234"}, "AT+CPIN?", "+CPIN: SIM PIN"},
        {"no counters", {"KX_SCRIPTED_MODEM_NO_CPINR=1"}, "AT+CPINR", "\r\nERROR\r\n"},
        {"counters kept with another value", {"KX_SCRIPTED_MODEM_NO_CPINR=0"}, "AT+CPINR", "+CPINR: SIM PIN,3,3"},
        {"a modem that takes firmware tells its identity", {"KX_SCRIPTED_MODEM_FIRMWARE=1"}, "ATI", "Revision: 1"},
        {"a SIM of 262-01", {}, "AT+CIMI", "262011234567890"},
        {"a SIM of a network without profiles", {"KX_SCRIPTED_MODEM_IMSI=001011234567890"}, "AT+CIMI",
         "001011234567890"},
        {"no IMSI given keeps the SIM's", {"KX_SCRIPTED_MODEM_IMSI=26201;x"}, "AT+CIMI", "262011234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        bool refused = false;
        std::vector<std::string> as{"env"};
        as.insert(as.end(), c.knobs.begin(), c.knobs.end());
        const int code = RunLauncher({"sh", "-c", ask(c.command)}, 0, dir, refused, as);
        if (refused)
            GTEST_SKIP() << ReadFile(dir.File("output.txt"));
        EXPECT_EQ(0, code) << ReadFile(dir.File("output.txt"));
        const std::string reply = ReadFile(dir.File("ready.reply"));
        EXPECT_NE(std::string::npos, reply.find(c.reply)) << reply;
    }
}

// Without root the launcher goes through a user namespace of its own: the
// tree is copied without its owners and the pseudo-terminals come from a
// devpts instance of the namespace (the host's ptmx is closed to it).
TEST(ScriptedModemRunRootTest, WithoutRootTheLauncherUsesAUserNamespace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "not root: the other cases run it so";
    const std::vector<std::string> nobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> reach(nobody);
    for (const std::string& a : {std::string("sh"), std::string("-c"),
                                 std::string("test -r \"$1\" && \"$0\" 2>&1 | grep -q usage"),
                                 std::string(KX_SANDBOX_RUN),
                                 std::string(KX_SOURCE_TREE) + "/tests/data/sysfs/cdc-acm-modem/class/tty"})
        reach.push_back(a);
    if (RunCommand(reach) != 0)
        GTEST_SKIP() << "user nobody cannot reach the build or the tree";
    TempDir dir;
    chmod(dir.Path().c_str(), 0777);
    bool refused = false;
    const int code = RunLauncher({"sh", "-c", "test -c /dev/ttyACM0 && test -e /sys/class/tty/ttyACM0 && exit 7"}, 0,
                                 dir, refused, nobody);
    if (refused)
        GTEST_SKIP() << ReadFile(dir.File("output.txt"));
    EXPECT_EQ(7, code) << ReadFile(dir.File("output.txt"));
    EXPECT_TRUE(Leftovers(dir).empty()) << "the sandbox's tree copy stayed";
}

// Where unshare is refused (a fake one first on PATH says so, as the real
// one does) the launcher says why, runs nothing and exits 2, and so does
// scripts/run.
TEST(ScriptedModemRunRootTest, WhereNoNamespaceIsAllowedItSaysSoAndExits2)
{
    TempDir dir, runtime;
    const std::string bin = dir.File("bin");
    mkdir(bin.c_str(), 0755);
    WriteFile(bin + "/unshare", "#!/bin/sh\necho 'unshare: unshare failed: Operation not permitted' >&2\nexit 1\n");
    chmod((bin + "/unshare").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::map<std::string, std::string> env{{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")},
                                                 {"READY", dir.File("ready")},
                                                 {"DISPLAY", ""},
                                                 {"KX_BUILD_DIR", KX_BUILD_TREE},
                                                 {"KX_RUN_SETUP", "0"},
                                                 {"KX_RUN_DIR", dir.File("run")},
                                                 {"XDG_RUNTIME_DIR", runtime.Path()}};
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start({KX_SANDBOX_RUN, "sh", "-c", "echo ran > \"$READY\""}, env, dir.File("launcher.txt")));
    EXPECT_EQ(2, launcher.WaitExitCode(std::chrono::milliseconds(30000)));
    EXPECT_NE(std::string::npos, ReadFile(dir.File("launcher.txt")).find(c_szNoNamespace))
        << ReadFile(dir.File("launcher.txt"));
    EXPECT_TRUE(ReadFile(dir.File("ready")).empty()) << "the program ran";

    ChildProcess run;
    ASSERT_TRUE(run.Start({"bash", std::string(KX_SOURCE_TREE) + "/scripts/run", "--scripted-modem"}, env,
                          dir.File("run.txt")));
    EXPECT_EQ(2, run.WaitExitCode(std::chrono::milliseconds(60000))) << ReadFile(dir.File("run.txt"));
    EXPECT_NE(std::string::npos, ReadFile(dir.File("run.txt")).find(c_szNoNamespace)) << ReadFile(dir.File("run.txt"));
}

// The outer side killed outright (scripts/run's clean-up does so): the
// program inside still gets its SIGTERM.
TEST(ScriptedModemRunRootTest, AKilledLauncherEndsItsProgram)
{
    TempDir dir;
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start({KX_SANDBOX_RUN, "sh", "-c",
                                "trap 'kill $p; echo end > \"$READY.end\"; exit 0' TERM; sleep 60 & p=$!; "
                                "echo up > \"$READY\"; wait"},
                               {{"TMPDIR", dir.Path()}, {"READY", dir.File("ready")}}, dir.File("output.txt")));
    ASSERT_TRUE(WaitFor([&] { return !ReadFile(dir.File("ready")).empty() || !launcher.Running(); },
                        std::chrono::milliseconds(30000)));
    if (!launcher.Running() && ReadFile(dir.File("output.txt")).find(c_szNoNamespace) != std::string::npos)
        GTEST_SKIP() << ReadFile(dir.File("output.txt"));
    launcher.Kill();
    EXPECT_TRUE(WaitFor([&] { return !ReadFile(dir.File("ready.end")).empty(); }, std::chrono::milliseconds(20000)))
        << ReadFile(dir.File("output.txt"));
}

// A reduced start maps no window, yet finds the modem and tells the
// dashboard (on the tests' display).
TEST(ScriptedModemRunRootTest, AReducedStartFindsTheModemAndShowsNoWindow)
{
    KX_REQUIRE_GUI();
    if (!KX_STAGE_RUNS)
        GTEST_SKIP() << "the build installs for " << KX_INSTALL_PREFIX_OF_BUILD << ", not its staged tree";
    TempDir runtime;
    ProgramProcess program(runtime.Path());
    program.RunThrough(KX_SANDBOX_RUN);
    ASSERT_TRUE(program.Start({"-apr", "sample", "-reduced"}));
    if (!program.WaitForLog("Device found: KXTEST KX-100", std::chrono::milliseconds(30000))) {
        if (program.Output().find(c_szNoNamespace) != std::string::npos)
            GTEST_SKIP() << program.Output();
        FAIL() << program.Output() << "\nlog:\n" << program.Log();
    }
    wxRect area;
    EXPECT_FALSE(WaitForTopLevel(c_szProgramWindow, area, true, std::chrono::milliseconds(1500)))
        << "a window at " << area.x << "," << area.y << " " << area.width << "x" << area.height << "\nlog:\n"
        << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
    EXPECT_NE(std::string::npos, program.Log().find("Device discovery stopped."));
}

TEST(ScriptedModemRunRootTest, TheDashboardRunsWithTheModemFoundAndEndsCleanly)
{
    if (!KX_STAGE_RUNS)
        GTEST_SKIP() << "the build installs for " << KX_INSTALL_PREFIX_OF_BUILD << ", not its staged tree";
    TempDir home, tmp, runtime, out;
    chmod(runtime.Path().c_str(), 0700);
    const std::vector<std::string> before = HostNodes();
    ChildProcess run;
    ASSERT_TRUE(run.Start({"bash", std::string(KX_SOURCE_TREE) + "/scripts/run", "--scripted-modem"},
                          {{"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""},
                           {"KX_BUILD_DIR", KX_BUILD_TREE},
                           {"KX_RUN_SETUP", "0"},
                           {"KX_RUN_DIR", out.Path()},
                           {"HOME", home.Path()},
                           {"TMPDIR", tmp.Path()},
                           {"XDG_RUNTIME_DIR", runtime.Path()},
                           {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + tmp.Path() + "/no-session-bus"},
                           {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + tmp.Path() + "/no-system-bus"},
                           {"NO_AT_BRIDGE", "1"},
                           {"LANG", "C.UTF-8"}},
                          out.File("run.txt")));
    const int code = run.WaitExitCode(std::chrono::milliseconds(90000));
    const std::string output = ReadFile(out.File("run.txt"));
    if (code == 2 && output.find(c_szNoNamespace) != std::string::npos)
        GTEST_SKIP() << output;
    const std::string log = ReadFile(runtime.File(c_szLogFile));
    ASSERT_EQ(0, code) << output << "\nlog:\n" << log;

    EXPECT_NE(std::string::npos, output.find("SIGTERM to the program")) << output;
    EXPECT_NE(std::string::npos, log.find("OnCloseApplication()")) << log;
    // Found by detection, identified, its port opened, its SIM read, and
    // the dashboard told.
    for (const char* line : {"port found : ", "Creating KXTEST KX-100", "Creating slot for port: 1 f: 65547 p: /dev/ttyACM0",
                             "SIM ready: KXTEST KX-100", "Device found: KXTEST KX-100"})
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\nlog:\n" << log;
    const std::string picture = ReadFile(out.File("dashboard.png"));
    EXPECT_EQ(0u, picture.rfind("\x89PNG", 0)) << "no screenshot: " << output;

    EXPECT_EQ(before, HostNodes()) << "the host's /dev or /sys changed";
    EXPECT_TRUE(Leftovers(tmp).empty()) << "the sandbox's tree copy stayed";
}

} // namespace
} // namespace kxtest
