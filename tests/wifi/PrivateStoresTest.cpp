// The user's Wi-Fi stores hold keys, hotspot passwords and where the user
// went: both files stay private to their owner (a looser file is
// tightened) and a symbolic link at their name is refused, its target left
// untouched.
#include "wifi/SQLStatisticsAdapter.h"
#include "wifi/SqlConnectionProfilesManager.h"

#include "support/ProgramFoldersScope.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

struct Store
{
    const char* file;
    // One write through the store; its success.
    std::function<bool()> write;
};

std::vector<Store> Stores()
{
    return {{"wprofiles.kxf",
             [] {
                 Wifi::SqlConnectionProfilesManager store;
                 return store.CreateProfile(Wifi::ConnectionProfile(false, L"Net", Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                    Wifi::Ccmp, false, 0, L"key", Wifi::NoSmartClient,
                                                                    L"", L"", false));
             }},
            {"wstatistics.kxf", [] {
                 Wifi::SQLStatisticsAdapter store;
                 return store.RegisterStatistic(Wifi::ConnectionStatistic(L"Net", Wifi::MacAddr(), 1000, 1, 1, 1, 1,
                                                                          Toolkit::DateTime())) == 0;
             }}};
}

TEST(PrivateStoresTest, ALooserFileIsTightened)
{
    for (const Store& store : Stores()) {
        kxtest::ProgramFoldersScope folders;
        const std::string path = folders.UserFile(store.file);
        kxtest::SqliteQuery(path, "create table Other (x)");
        ::chmod(path.c_str(), 0664);
        EXPECT_TRUE(store.write()) << store.file;
        EXPECT_EQ(0600, kxtest::FileMode(path)) << store.file;
    }
}

TEST(PrivateStoresTest, ALinkAtTheNameIsRefusedAndItsTargetLeftAlone)
{
    for (const Store& store : Stores()) {
        kxtest::ProgramFoldersScope folders;
        kxtest::TempDir elsewhere;
        const std::string target = elsewhere.File("target");
        kxtest::WriteFile(target, "not yours");
        ::chmod(target.c_str(), 0644);
        const std::string path = folders.UserFile(store.file);
        ASSERT_EQ(0, ::symlink(target.c_str(), path.c_str()));
        EXPECT_FALSE(store.write()) << store.file;
        EXPECT_EQ("not yours", kxtest::ReadFile(target)) << store.file;
        EXPECT_EQ(0644, kxtest::FileMode(target)) << store.file;
    }
}

} // namespace
