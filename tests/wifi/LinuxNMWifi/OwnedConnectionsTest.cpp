// The plug-in's record of the settings connections it made: kept across
// runs in a private file, never through a link, garbled lines ignored.
#include "wifi/LinuxNMWifi/OwnedConnections.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using LinuxNMWifi::OwnedConnections;

namespace {

const char* const c_szFirst = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char* const c_szSecond = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

} // namespace

TEST(OwnedConnectionsTest, KeptAcrossRunsInAPrivateFile)
{
    kxtest::TempDir tmp;
    const std::string path = tmp.File("nmwifi-connections");
    {
        OwnedConnections owned(path);
        owned.Add(c_szFirst);
        owned.Add(c_szSecond);
        owned.Remove(c_szFirst);
    }
    struct stat st = {};
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(std::string(c_szSecond) + "\n", kxtest::ReadFile(path));

    OwnedConnections later(path);
    EXPECT_TRUE(later.Contains(c_szSecond));
    EXPECT_FALSE(later.Contains(c_szFirst));
}

TEST(OwnedConnectionsTest, GarbledLinesAreIgnored)
{
    kxtest::TempDir tmp;
    const std::string path = tmp.File("nmwifi-connections");
    kxtest::WriteFile(path, std::string("not a uuid\n") + c_szFirst + "\n" + "0F8FAD5B-D9CB-469F-A165-70867728950E\n" +
                                c_szSecond + "-\n\n");
    OwnedConnections owned(path);
    EXPECT_EQ(std::set<TString<char>>{c_szFirst}, owned.All());
}

TEST(OwnedConnectionsTest, ALinkAtThePathIsNeitherReadNorWrittenThrough)
{
    kxtest::TempDir tmp;
    const std::string target = tmp.File("elsewhere");
    kxtest::WriteFile(target, std::string(c_szFirst) + "\n");
    const std::string path = tmp.File("nmwifi-connections");
    ASSERT_EQ(0, symlink(target.c_str(), path.c_str()));
    OwnedConnections owned(path);
    EXPECT_FALSE(owned.Contains(c_szFirst)) << "not read through the link";
    owned.Add(c_szSecond);
    EXPECT_EQ(std::string(c_szFirst) + "\n", kxtest::ReadFile(target)) << "the link's target is untouched";
    struct stat st = {};
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link was replaced by the file";
}

TEST(OwnedConnectionsTest, WithoutAFileTheRecordLivesInMemory)
{
    OwnedConnections owned{std::string()};
    owned.Add(c_szFirst);
    EXPECT_TRUE(owned.Contains(c_szFirst));
}
