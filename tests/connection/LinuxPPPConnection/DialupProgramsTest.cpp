/*
 * Checks the command lines built for pppd, wvdial, chat and sudo, and where the paths of these
 * programs come from. A dial number is tested and becomes a chat script, the script becomes one
 * argument of pppd, and the argument list becomes a command that runs directly or through sudo.
 * The tests compare strings and argument lists and execute none of the programs.
 */
#include "connection/LinuxPPPConnection/DialupPrograms.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Connection;

namespace {

// Ends with a blank, so the resets and the number can be appended directly.
const std::string c_chatHead =
    "chat -V ABORT BUSY ABORT \"ERROR\" ABORT \"NO CARRIER\" ABORT VOICE ABORT \"NO DIALTONE\" ABORT \"NO DIALTONE\" "
    "ABORT \"NO ANSWER\" ABORT DELAYED REPORT CONNECT ";

} // namespace

TEST(DialupProgramsTest, ChatScriptHoldsTheAbortsTheResetsAndTheNumber)
{
    ASSERT_EQ(151u, c_chatHead.size());
    EXPECT_EQ(c_chatHead + "\"\" ATZ \"\" \"AT&F\" OK ATD*99***1# CONNECT \"\"", BuildChatScript("*99***1#"));
    // After the head come 23 characters up to and including ATD, the 3 of "+49" and 11 for the
    // closing CONNECT with its empty string: 188 in all.
    EXPECT_EQ(151u + 23u + 3u + 11u, BuildChatScript("+49").size());
}

TEST(DialupProgramsTest, ANumberThatIsNotDigitsStarHashOrPlusMakesNoScript)
{
    // pppd hands the connect script to a shell, so blanks, quotes and shell signs must not get
    // into it. The last entry is a digit outside ASCII, which is refused too.
    for (const char* number : {"", "*99#;reboot", "*99# ABORT", "$(id)", "`id`", "99\"", "99\n", "99'x", "1 2",
                               "*99#|sh", "٣"}) {
        EXPECT_FALSE(IsAcceptableDialNumber(number)) << number;
        // The builder applies the same rule itself: a refused number gives an empty script, not a
        // partial one.
        EXPECT_EQ("", BuildChatScript(number)) << number;
    }
    for (const char* number : {"*99#", "*99***1#", "+4912345", "0", "#777"})
        EXPECT_TRUE(IsAcceptableDialNumber(number)) << number;
}

TEST(DialupProgramsTest, PppdGetsItsOptionsAndNeverThePassword)
{
    // "passwordfd" with "0" lets pppd read the password from standard input, because arguments can
    // be seen in the process list.
    const std::vector<std::string> expected = {
        "pppd", "connect", "SCRIPT", "/dev/ttyUSB0", "460800", "nodetach", "crtscts", "modem", "noauth", "novj",
        "defaultroute", "noipdefault", "usepeerdns", "user", "web", "plugin", "passwordfd.so", "passwordfd", "0",
        "lcp-echo-interval", "30", "lcp-echo-failure", "4"};
    const std::vector<std::string> args = BuildPppdArguments("SCRIPT", "/dev/ttyUSB0", "web");
    EXPECT_EQ(expected, args);
    for (const std::string& a : args)
        EXPECT_NE("password", a);
    // An empty user is an empty argument, not a missing one.
    EXPECT_EQ("", BuildPppdArguments("S", "/dev/x", "")[14]);
}

TEST(DialupProgramsTest, SudoIsAlwaysNonInteractiveAndStartsTheProgramByName)
{
    DialupPrograms p;
    const std::vector<std::string> args = {"pppd", "connect", "x"};
    DialupCommand direct = PppdCommand(p, false, args);
    EXPECT_EQ("/usr/sbin/pppd", direct.program);
    EXPECT_EQ(args, direct.argv);

    // With -n sudo fails instead of asking for a password, and it gets the name "pppd" where the
    // direct call uses the full path.
    DialupCommand sudo = PppdCommand(p, true, args);
    EXPECT_EQ("/usr/bin/sudo", sudo.program);
    EXPECT_EQ((std::vector<std::string>{"sudo", "-n", "pppd", "connect", "x"}), sudo.argv);

    EXPECT_EQ((std::vector<std::string>{"wvdial", "--config", "/home/u/.wvdial_hb.conf"}),
              WvdialCommand(p, false, "/home/u/.wvdial_hb.conf").argv);
    EXPECT_EQ("/usr/bin/wvdial", WvdialCommand(p, false, "c").program);
    EXPECT_EQ((std::vector<std::string>{"sudo", "-n", "wvdial", "--config", "c"}), WvdialCommand(p, true, "c").argv);

    DialupCommand kill = SudoKillCommand(p, 15, {4321});
    EXPECT_EQ("/usr/bin/sudo", kill.program);
    EXPECT_EQ((std::vector<std::string>{"sudo", "-n", "kill", "-15", "4321"}), kill.argv);
    EXPECT_EQ("-2", SudoKillCommand(p, 2, {1}).argv[3]);
    // Several ids go into a single sudo call, behind the signal number.
    EXPECT_EQ((std::vector<std::string>{"sudo", "-n", "kill", "-9", "10", "11"}), SudoKillCommand(p, 9, {10, 11}).argv);
}

// Only the program paths a caller hands over move a program; the
// environment never does (a variable meant for tests used to steer real
// connections).
TEST(DialupProgramsTest, TestsRepointTheProgramsAndSudoIsThereOnlyWhenItsFileIs)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("sudo"), "#!/bin/sh\n");
    kxtest::ScopedEnv env;
    env.Set("KX_PPPD_PATH", dir.File("pppd"));
    env.Set("KX_WVDIAL_PATH", dir.File("wvdial"));
    env.Set("KX_SUDO_PATH", dir.File("sudo"));
    // No entry, an empty path and a name that is not looked for all leave the defaults in place.
    for (const DialupPrograms& defaults :
         {DialupPrograms(), DialupPrograms::From({}), DialupPrograms::From({{"pppd", ""}, {"chat", "/tmp/chat"}})}) {
        EXPECT_EQ("/usr/sbin/pppd", defaults.pppd);
        EXPECT_EQ("/usr/bin/wvdial", defaults.wvdial);
        EXPECT_EQ("/usr/bin/sudo", defaults.sudo);
    }

    DialupPrograms p = DialupPrograms::From(
        {{"pppd", dir.File("pppd")}, {"wvdial", dir.File("wvdial")}, {"sudo", dir.File("sudo")}});
    EXPECT_EQ(dir.File("pppd"), p.pppd);
    EXPECT_EQ(dir.File("wvdial"), p.wvdial);
    EXPECT_TRUE(p.SudoPresent());
    // The path is looked at on each call, so changing the member changes the answer.
    p.sudo = dir.File("none");
    EXPECT_FALSE(p.SudoPresent());
    p.sudo = dir.Path();  // a folder is no program
    EXPECT_FALSE(p.SudoPresent());
}
