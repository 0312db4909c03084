// The version check's reading of dpkg's package database: which build a
// system's first NetworkManager record lets in, from fixtures laid out as
// Debian writes the file and from inline records for the edges.
#include "wifi/LinuxNMWifi/BuildVersion.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include "NmWifiTestSupport.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using LinuxNMWifi::FirstNetworkManagerRecordHasVersion;

namespace {

struct Row
{
    const char* name;
    const char* file;
    bool accepts07;
    bool accepts08;
};

} // namespace

TEST(PackageDatabaseTest, FixturesLetInTheBuildOfTheirFirstRecord)
{
    const Row rows[] = {
        {"Debian 5: a library of the source package opens the record", "debian-lenny.available", true, false},
        {"Debian 6: the same layout with 0.8", "debian-squeeze.available", false, true},
        {"an epoch before the version matches no prefix", "epoch.available", false, false},
        {"a Version line before the Source line reads on into the next record", "version-before-source.available",
         false, false},
        {"the package name of other distributions", "networkmanager-package.available", false, true},
        {"only the first record counts", "second-record-ignored.available", false, false},
        {"the field name only at the start of a line", "not-at-line-start.available", false, false},
    };
    for (const Row& row : rows) {
        for (const char* prefix : {"0.7", "0.8"}) {
            std::ifstream in(Fixture(row.file));
            ASSERT_TRUE(in.is_open()) << row.file;
            const bool expected = std::string(prefix) == "0.7" ? row.accepts07 : row.accepts08;
            EXPECT_EQ(expected, FirstNetworkManagerRecordHasVersion(in, prefix)) << row.name << ", " << prefix;
        }
    }
}

TEST(PackageDatabaseTest, EdgesOfOneRecord)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* prefix;
        bool expected;
    } rows[] = {
        {"a plain text prefix: 0.70 passes 0.7", "Source: network-manager\nVersion: 0.70\n", "0.7", true},
        {"another version is passed over, a later one counts", "Source: network-manager\nVersion: 0.6\nVersion: 0.7.1\n",
         "0.7", true},
        {"a second Source field ends the record", "Source: network-manager\nSource: other\nVersion: 0.7\n", "0.7",
         false},
        {"the file ends before any version", "Source: network-manager\nArchitecture: i386\n", "0.7", false},
        {"no NetworkManager record", "Package: nano\nVersion: 0.7\n", "0.7", false},
        {"an empty file", "", "0.8", false},
        {"a Version line too short for the prefix", "Source: network-manager\nVersion: 0\n", "0.8", false},
        {"the applet's source name begins the same way", "Source: network-manager-applet\nVersion: 0.8.1\n", "0.8",
         true},
        {"the record's last line without a line feed", "Package: networkmanager\nVersion: 0.8", "0.8", true},
    };
    for (const auto& row : rows) {
        std::istringstream in(row.text);
        EXPECT_EQ(row.expected, FirstNetworkManagerRecordHasVersion(in, row.prefix)) << row.name;
    }
}

// The file is dpkg's unless code names another: the environment of the
// shipped program steers nothing. (This machine's own database, Debian
// 12's, has no NetworkManager record.)
TEST(PackageDatabaseTest, TheCheckReadsTheFileTheSettingNames)
{
    const std::string ours = KX_NM_BUILD == 7 ? "debian-lenny.available" : "debian-squeeze.available";
    const std::string other = KX_NM_BUILD == 7 ? "debian-squeeze.available" : "debian-lenny.available";
    LinuxNMWifi::DBusApiWrapper wrapper;
    {
        nmtest::PackageDatabaseScope database(Fixture(ours));
        EXPECT_TRUE(wrapper.CheckAPI());
        database.Set(Fixture(other));
        EXPECT_FALSE(wrapper.CheckAPI());
    }
    kxtest::ScopedEnv env("KX_NM_PACKAGE_DATABASE", Fixture(ours).c_str());
    EXPECT_EQ("/var/lib/dpkg/available", LinuxNMWifi::PackageDatabasePath());
}
