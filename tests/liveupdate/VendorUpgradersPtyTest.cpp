// The Icera, Samsung and check-only (Sierra, Huawei, LGE) upgraders loaded
// by the live update library for scripted modems of their test models.
// Icera and Samsung flash through test-only stand-ins of the vendor
// libraries, which send the chosen files over the modem's firmware port
// into its memory; without the vendor library a flash ends FAILED.
#include "FirmwareWorld.h"

#include "detection/DiscoveryControl.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace LiveUpdateLib;

// The check-only vendors: the identity each cuts out of its modem's
// revision, compared with an older, an equal and a newer offer.
TEST(CheckOnlyUpgradersPtyTest, EachVendorComparesItsIdentityWithTheOfferAndNeverFlashes)
{
    struct Row
    {
        const char* vendor;
        const wchar_t* model;
        const char* revision;
        const char* boot;
        const char* identity;
        const char* older;
        const char* newer;
    } rows[] = {
        {"Sierra", L"KX-SIERRA", "SWI9X15C_xM1_2_3APy", "BOOT xM1_0BTy", "1.2.3", "1.2.2", "1.2.4"},
        {"Huawei", L"KX-HUAWEI", "1.2.3", "", "2.3", "2.2", "2.4"},
        {"LGE", L"KX-LGE", "V10", "", "10", "09", "11"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vendor);
        lutest::FirmwareWorld fw(row.vendor, row.model);
        ASSERT_TRUE(fw.world.server.Running());
        fw.modem.WithState([&](kxtest::ModemState& st) { st.revision = row.revision; });
        fw.script->bootLine = row.boot;
        const kxtest::Package package = kxtest::UpdateServer::MakePackage(4096);
        fw.controller->Start();
        const unsigned int id = fw.Plug();
        ASSERT_NE(0u, id);
        fw.Offer(package, row.older);
        EXPECT_EQ(NONE, fw.Check(id));
        const std::string identity = std::string("GetFWID()=<") + row.identity + ">";
        EXPECT_TRUE(kxtest::Log().Contains(std::wstring(identity.begin(), identity.end())));
        fw.Offer(package, row.identity);
        EXPECT_EQ(NONE, fw.Check(id));
        fw.Offer(package, row.newer);
        EXPECT_EQ(FW_DOWNLOAD_NEW, fw.Check(id));
        EXPECT_EQ(0, fw.controller->FindUIMode(id));
        LiveUpdatePluginPtr plugin = Toolkit::Instance<LiveUpdatePluginManager>()->Find(id);
        ASSERT_TRUE(plugin);
        EXPECT_FALSE(plugin->Start());
    }
}

class IceraFlashPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fw.world.server.Running());
        fw.modem.WithState([](kxtest::ModemState& st) { st.revision = "1.2.3"; });
        fw.script->infoLines = {"ICERA KX", "FW 1.2.3"};
        firmware = kxtest::UpdateServer::MakePackage(8 * 1024).bytes;
        package = kxtest::UpdateServer::ZipPackage({{"modem.bin", firmware}, {"notes.txt", "read me"}}, fw.work);
        fw.Offer(package, "1.2.4");
        fw.controller->Start();
        id = fw.Plug();
        ASSERT_NE(0u, id);
        ASSERT_EQ(FW_UPGRADE_READY, fw.Ready(id));
    }
    void AddLibrary() { fw.world.AddTestOnlyPlugin("IceraFirmwareUpdater.plugin"); }

    kxtest::TempDir runtime;
    kxtest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
    // The device's information cycle goes on over the AT port while the
    // vendor's updater flashes over the firmware port.
    lutest::FirmwareWorld fw{"Icera", L"KX-ICERA", true};
    kxtest::SingletonScope<Detection::DiscoveryControl> discovery{new Detection::DiscoveryControl()};
    std::string firmware;
    kxtest::Package package;
    unsigned int id = 0;
};

TEST_F(IceraFlashPtyTest, TheChosenFilesGoOverTheFirmwarePortWithDiscoverySuspendedUntilCompleted)
{
    AddLibrary();
    // Detection runs (a control not started counts as suspended once).
    discovery->Resume();
    ASSERT_FALSE(discovery->IsSuspended());
    EXPECT_EQ(2, Toolkit::Instance<LiveUpdatePluginManager>()->FindManagmentPortsMode(id));
    EXPECT_EQ("flashed 1", fw.Flash(id, std::chrono::milliseconds(60000), false)) << fw.Received();
    EXPECT_TRUE(discovery->IsSuspended()) << "suspended from ClosePorts until the flash is completed";
    fw.controller->OpenPorts(id);
    fw.controller->FirmwareUpdateCompleted(id);
    EXPECT_FALSE(discovery->IsSuspended());
    EXPECT_EQ(UPGRADED_RESTART, fw.Status(id));
    EXPECT_TRUE(firmware == kxtest::ReadFile(fw.script->memoryFile));
    fw.modem.WithState([&](kxtest::ModemState&) {
        EXPECT_EQ((std::vector<std::string>{"modem.bin"}), fw.script->uploaded);
    });
    EXPECT_TRUE(kxtest::Log().Contains(L"UpdaterThread step:5, value=100"));
    // The vendor's log in the private runtime folder.
    EXPECT_NE(std::string::npos, kxtest::ReadFile(runtime.File("IceraUpdater.log")).find("modem.bin"));
}

TEST_F(IceraFlashPtyTest, ALibrarySelectingNoFileGivesNoFirmwareAndAMissingOneFails)
{
    AddLibrary();
    {
        kxtest::ScopedEnv none("KX_TEST_ICERA_SELECT", "none");
        EXPECT_EQ("flashed 0", fw.Flash(id));
        EXPECT_EQ(NO_FIRMWARE, fw.Status(id));
    }
    unlink(fw.world.plugins.File("IceraFirmwareUpdater.plugin").c_str());
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_EQ(FAILED, fw.Status(id));
    EXPECT_TRUE(kxtest::Log().Contains(L"LoadFirmwareUpgraderComponent failed:"));
    EXPECT_TRUE(kxtest::ReadFile(fw.script->memoryFile).empty());
}

class SamsungFlashPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fw.world.server.Running());
        fw.modem.WithState([](kxtest::ModemState& st) { st.revision = "SWA307XYZ1"; });
        firmware = kxtest::UpdateServer::MakePackage(8 * 1024).bytes;
        package = kxtest::UpdateServer::ZipPackage({{"a.bin", firmware}, {"b.bin", "second"}}, fw.work);
        fw.Offer(package, "XYZ2");
        fw.controller->Start();
        id = fw.Plug();
        ASSERT_NE(0u, id);
        ASSERT_EQ(FW_UPGRADE_READY, fw.Ready(id));
        fw.world.AddTestOnlyPlugin("SamsungFirmwareUpdater.plugin");
    }

    kxtest::TempDir runtime;
    kxtest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path().c_str()};
    lutest::FirmwareWorld fw{"Samsung", L"KX-SAMSUNG"};
    kxtest::ScopedEnv port{"KX_TEST_FIRMWARE_PORT", fw.firmwarePort.Path().c_str()};
    std::string firmware;
    kxtest::Package package;
    unsigned int id = 0;
};

TEST_F(SamsungFlashPtyTest, TheComponentFlashesWithCallbackProgressAndADeviceRebootKeepsPortsSuspended)
{
    kxtest::ScopedEnv reboot("KX_TEST_SAMSUNG_UPDATE", "1");
    EXPECT_EQ(1, Toolkit::Instance<LiveUpdatePluginManager>()->FindManagmentPortsMode(id));
    EXPECT_EQ("flashed 1", fw.Flash(id)) << fw.Received();
    EXPECT_EQ(UPGRADED_RESTART, fw.Status(id));
    EXPECT_EQ(2, Toolkit::Instance<LiveUpdatePluginManager>()->FindManagmentPortsMode(id));
    EXPECT_TRUE(firmware + "second" == kxtest::ReadFile(fw.script->memoryFile));
    // The callback's progress, one file at a time, then the end.
    EXPECT_TRUE(kxtest::Log().Contains(L"UpgradeProgress Min=0,Max=100,Value=45,Step=4"));
    EXPECT_TRUE(kxtest::Log().Contains(L"UpgradeProgress Min=0,Max=100,Value=100,Step=5"));
    const std::vector<unsigned long long> seen = fw.controller.heard->FlashValues();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(100ULL, seen.back());
}

// The component's answers: Check 2 is no firmware for this modem; an
// Update error is a failed flash (Start false); a package of more files
// than the table holds never reaches the component.
TEST_F(SamsungFlashPtyTest, RefusalsAndErrorsEndTheFlashFailed)
{
    {
        kxtest::ScopedEnv check("KX_TEST_SAMSUNG_CHECK", "2");
        EXPECT_EQ("flashed 0", fw.Flash(id));
        EXPECT_EQ(NO_FIRMWARE, fw.Status(id));
    }
    {
        kxtest::ScopedEnv error("KX_TEST_SAMSUNG_UPDATE", "3");
        EXPECT_EQ("flashed 0", fw.Flash(id));
        EXPECT_EQ(FAILED, fw.Status(id));
    }
    std::map<std::string, std::string> many;
    for (int i = 0; i < 21; ++i)
        many["f" + std::to_string(100 + i) + ".bin"] = "x";
    const kxtest::Package big = kxtest::UpdateServer::ZipPackage(many, fw.work);
    fw.Offer(big, "XYZ3");
    ASSERT_EQ(FW_UPGRADE_READY, fw.Ready(id));
    const std::string before = kxtest::ReadFile(fw.script->memoryFile);
    EXPECT_EQ("flashed 0", fw.Flash(id));
    EXPECT_EQ(FAILED, fw.Status(id));
    EXPECT_TRUE(kxtest::Log().Contains(L"Package of 21 files"));
    EXPECT_EQ(before, kxtest::ReadFile(fw.script->memoryFile));
}

} // namespace
