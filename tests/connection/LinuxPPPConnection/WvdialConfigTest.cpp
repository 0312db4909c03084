/*
 * Checks the text that BuildWvdialConfig makes from a device path, a context number and profile
 * values, and how that text gets to disk and off it again. The first tests compare the text alone.
 * The next ones call WritePrivateFile in a temporary folder and look at the mode, type and content
 * it leaves. The last ones go through WvdialConfigFile, which refuses a folder that is empty or
 * relative and removes its file at the end of its scope, provided that the same object wrote it.
 */
#include "connection/LinuxPPPConnection/WvdialConfig.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Connection;

TEST(WvdialConfigTest, EveryLineAsWvdialReadsIt)
{
    ProfileValues v;
    v.apn = "web.vodafone.de";
    v.user = "vodafone";
    v.password = "secret";
    v.dns = "10.0.0.1";
    v.secondaryDns = "10.0.0.2";
    v.dialNumber = "*99***1#";
    // The whole text is compared, so the blanks before the line ends count too: the Modem and DNS
    // Test lines have none, the other settings do. The 1 passed as context becomes the first
    // number after CGDCONT=.
    EXPECT_EQ("[Dialer Defaults]\n"
              "Modem = /dev/ttyUSB0\n"
              "ISDN = off \n"
              "Modem Type = Analog Modem \n"
              "Baud = 460800 \n"
              "Init = ATZ \n"
              "Init2 = ATQ0 V1 E1 S0=0 &C1 &D2 \n"
              "Init3 = AT+CGDCONT=1,\"IP\",\"web.vodafone.de\" \n"
              "Phone = *99***1# \n"
              "Dial Command = ATDT \n"
              "Username = vodafone \n"
              "Password = secret \n"
              "Carrier Check = on \n"
              "Auto DNS = off \n"
              "DNS Test1 = 10.0.0.1\n"
              "DNS Test2 = 10.0.0.2\n"
              "Check Def Route = on \n"
              "Auto Reconnect = off \n"
              "Dial Attempts = 1 \n"
              "\n",
              BuildWvdialConfig("/dev/ttyUSB0", 1, v));
}

TEST(WvdialConfigTest, EmptyValuesAndTheDnsRules)
{
    ProfileValues v;
    v.secondaryDns = "10.0.0.2";  // never without a primary one
    const std::string text = BuildWvdialConfig("/dev/x", 0, v);
    // Context 0 is written as it stands, and an empty APN leaves an empty pair of quotes.
    EXPECT_NE(std::string::npos, text.find("Init3 = AT+CGDCONT=0,\"IP\",\"\" \n"));
    // An empty user or password becomes the word "no", so the setting never stands without a
    // value.
    EXPECT_NE(std::string::npos, text.find("Username = no \n"));
    EXPECT_NE(std::string::npos, text.find("Password = no \n"));
    EXPECT_NE(std::string::npos, text.find("Auto DNS = on \n"));
    EXPECT_EQ(std::string::npos, text.find("DNS Test"));

    v.dns = "10.0.0.1";
    v.secondaryDns.clear();
    const std::string one = BuildWvdialConfig("/dev/x", 0, v);
    // One search across three lines shows that nothing comes between the primary server and the
    // next setting.
    EXPECT_NE(std::string::npos, one.find("Auto DNS = off \nDNS Test1 = 10.0.0.1\nCheck Def Route"));
    EXPECT_EQ(std::string::npos, one.find("DNS Test2"));
}

TEST(WvdialConfigTest, TheFileIsTheOwnersAloneAndNeverWrittenThroughALink)
{
    kxtest::TempDir dir;
    const std::string path = dir.File(".wvdial_hb.conf");
    // With a mask of 0 the system takes no bits away, so the 0600 found below can only come from
    // WritePrivateFile. The mask belongs to the whole process and is put back at once.
    const mode_t old = umask(0);
    ASSERT_TRUE(WritePrivateFile(path, "first\n"));
    umask(old);
    struct stat st;
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 07777);

    // A file left readable by others is replaced by a private one.
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(WritePrivateFile(path, "second\n"));
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ("second\n", kxtest::ReadFile(path));

    // A link planted at the path: the link goes, its target stays untouched.
    const std::string target = dir.File("target");
    kxtest::WriteFile(target, "precious");
    // symlink fails on a path that exists, so the file of the step before has to go first.
    unlink(path.c_str());
    ASSERT_EQ(0, symlink(target.c_str(), path.c_str()));
    ASSERT_TRUE(WritePrivateFile(path, "third\n"));
    EXPECT_EQ("precious", kxtest::ReadFile(target));
    // lstat looks at the path itself; stat would follow a link and report a regular file either
    // way.
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ("third\n", kxtest::ReadFile(path));
}

TEST(WvdialConfigTest, AFolderThatCannotTakeTheFileIsLogged)
{
    kxtest::TempDir dir;
    kxtest::Log().Clear();
    EXPECT_FALSE(WritePrivateFile(dir.File("no/such/folder/.wvdial_hb.conf"), "x"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to open configuration script file for writing"));
}

// Without the user's folder no file is written at all: the bare name would
// land in the working folder.
TEST(WvdialConfigTest, WithoutAFolderNoFileIsWritten)
{
    kxtest::TempDir dir;
    const std::string here = dir.File("cwd");
    ASSERT_EQ(0, ::mkdir(here.c_str(), 0700));
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir(here.c_str()));
    for (const char* folder : {"", "relative/folder"}) {
        SCOPED_TRACE(folder);
        kxtest::Log().Clear();
        WvdialConfigFile file(folder);
        EXPECT_FALSE(file.Write("[Dialer Defaults]\nPassword = secret \n"));
        EXPECT_TRUE(kxtest::Log().Contains(L"no user data folder"));
    }
    EXPECT_EQ(0, ::chdir(previous));
    std::string listing;
    EXPECT_EQ(0, kxtest::RunCommand({"ls", "-A", here}, &listing));
    // The -A makes ls show dot files, so a stray .wvdial_hb.conf would appear in the listing.
    EXPECT_EQ("", listing);
}

TEST(WvdialConfigTest, TheRunsFileLivesOnlyAsLongAsTheRun)
{
    kxtest::TempDir dir;
    // The test makes none of these folders itself; after Write the last one must exist with mode
    // 0700.
    const std::string folder = dir.File("home/.local/share");
    std::string path;
    {
        WvdialConfigFile file(folder);
        path = file.Path();
        EXPECT_EQ(folder + "/.wvdial_hb.conf", path);
        ASSERT_TRUE(file.Write("[Dialer Defaults]\nPassword = secret \n"));
        struct stat st;
        ASSERT_EQ(0, lstat(path.c_str(), &st));
        EXPECT_EQ(0600u, st.st_mode & 07777);
        ASSERT_EQ(0, stat(folder.c_str(), &st));
        EXPECT_EQ(0700u, st.st_mode & 0777);
    }
    EXPECT_NE(0, access(path.c_str(), F_OK)) << "the file outlived its run";

    // A file never written is not removed: it is not this run's.
    kxtest::WriteFile(path, "other");
    {
        WvdialConfigFile file(folder);
    }
    EXPECT_EQ("other", kxtest::ReadFile(path));
}
