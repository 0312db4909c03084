// The firmware base through the tests' upgrader ("KXTest") for a scripted
// modem of the test model "KX-FW": plugged, it gets upgrader 1000, whose
// check reads the link list and the model's descriptor; the package is
// downloaded and then ready; unplugged during a check, nothing completes.
// The controller's stop and server switch, and the mended faults: each
// upgrader takes only its own transfers' reports, a silent server cannot
// hold Stop, a lost device never reaches a replaced download worker.
#include "LiveUpdateWorld.h"

#include "liveupdate/LiveUpdatePluginManager.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace LiveUpdateLib;
using lutest::LiveUpdateWorld;

const unsigned long long c_uSerial = 353270040000470ULL;

class FirmwareUpdatePtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.server.Running());
        world.Prefs()->Set("UpdateChecking", false);
        modem.WithState([](kxtest::ModemState& st) { st.revision = "1.0.5"; });
        package = kxtest::UpdateServer::MakePackage(128 * 1024);
        world.server.Publish("q/fw/linux/fwdescriptors.xml",
                             "<FWDescriptorLinks><Link Manufacturer=\"kxtest\" Model=\"KX-FW\" "
                             "relativeUrl=\"KXTest/KX-FW.xml\"/></FWDescriptorLinks>");
        world.server.Publish("q/fw/linux/KXTest/KX-FW.xml", Descriptor("1.0.6"));
        world.server.Publish("q/fw/linux/KXTest/fw-1.0.6.bin", package.bytes);
    }
    std::string Descriptor(const std::string& fwid)
    {
        return "<FWDescriptor><Description>Better radio</Description><Version>" + fwid + "</Version><Crc32>" +
               std::to_string(package.crc) + "</Crc32><Sha256>" + package.sha256 + "</Sha256><FWID>" + fwid +
               "</FWID><FileRelativeUrl>KXTest/fw-1.0.6.bin</FileRelativeUrl><FileSize>" +
               std::to_string(package.size) + "</FileSize></FWDescriptor>";
    }
    void PlugModem()
    {
        world.devices.Plug(3, modem, c_uSerial, L"KX-FW");
        world.devices.Manager().OnPortFound(3);
        ASSERT_TRUE(world.devices.listener->WaitFor("completed"));
        ASSERT_TRUE(kxtest::WaitFor([&] {
            auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
            return manager && manager->FindFWUpgrader(L"KXTest", c_uSerial) != 0;
        }));
    }
    int CheckFirmware()
    {
        const size_t from = controller.heard->Size();
        controller->StartControlAvailabilityOfUpdates(CHECK_FIRMWARE);
        return controller.heard->WaitAnswer(1000, from);
    }

    kxtest::ScriptedModem modem;
    LiveUpdateWorld world;
    lutest::ControllerScope controller;
    kxtest::Package package;
};

TEST_F(FirmwareUpdatePtyTest, APluggedModemGetsItsUpgraderAndItsFirmwareReady)
{
    controller->Start();
    PlugModem();
    EXPECT_EQ(1000u, Toolkit::Instance<LiveUpdatePluginManager>()->FindFWUpgrader(L"KXTest", c_uSerial));
    ASSERT_EQ(FW_DOWNLOAD_NEW, CheckFirmware());
    EXPECT_TRUE(controller.heard->Has("clear fw"));
    EXPECT_EQ(1u, world.server.Server().RequestsTo("/q/fw/linux/fwdescriptors.xml").size());
    EXPECT_EQ(1u, world.server.Server().RequestsTo("/q/fw/linux/KXTest/KX-FW.xml").size());

    const size_t from = controller.heard->Size();
    controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(1000)))});
    ASSERT_TRUE(controller.heard->WaitDownload(1000, INSTALL, from));
    EXPECT_TRUE(package.bytes == kxtest::ReadFile(world.FirmwareFolder() + "/fw-1.0.6.bin"));
    ASSERT_EQ(FW_UPGRADE_READY, CheckFirmware());

    // The tests' upgrader flashes nothing: the flash ends failed.
    EXPECT_EQ(0, controller->FindUIMode(1000));
    controller->ClosePorts(1000);
    EXPECT_TRUE(controller->StartFirmwareUpdate(1000));
    EXPECT_TRUE(controller.heard->WaitFor("flashed 0"));

    // An older offer is no update, and its package goes.
    world.server.Publish("q/fw/linux/KXTest/KX-FW.xml", Descriptor("1.0.4"));
    EXPECT_EQ(NONE, CheckFirmware());
    EXPECT_TRUE(kxtest::ListFolder(world.FirmwareFolder()).size() == 2) << "the list and the descriptor stay";
}

// A check that offers nothing, then a download asked for its record all
// the same: nothing is asked of the server and the download ends failed,
// never INSTALL.
TEST_F(FirmwareUpdatePtyTest, ADownloadOfWhatTheCheckOfferedNotAsksNothingAndFails)
{
    auto without = [](std::string text, const std::string& element) {
        const size_t at = text.find("<" + element + ">");
        return text.erase(at, text.find("</" + element + ">") - at + element.size() + 3);
    };
    std::string huge = without(Descriptor("1.0.6"), "FileSize");
    huge.insert(huge.find("</FWDescriptor>"), "<FileSize>" + std::to_string(600ULL * 1024 * 1024) + "</FileSize>");
    const struct
    {
        const char* what;
        std::string descriptor;
    } rows[] = {
        {"without a SHA-256", without(Descriptor("1.0.6"), "Sha256")},
        {"600 MiB, over the bound", huge},
        {"an older firmware", Descriptor("1.0.4")},
    };
    controller->Start();
    PlugModem();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        world.server.Publish("q/fw/linux/KXTest/KX-FW.xml", row.descriptor);
        ASSERT_EQ(NONE, CheckFirmware());
        const std::vector<std::string> told = lutest::DownloadToItsEnd(controller, controller.heard->LastFound(1000));
        EXPECT_NE(told.end(), std::find(told.begin(), told.end(), "download 1000 9 0")) << ::testing::PrintToString(told);
        for (const std::string& line : told)
            EXPECT_NE(0u, line.find("download 1000 12 ")) << line;
        EXPECT_TRUE(world.server.Server().RequestsTo("/q/fw/linux/KXTest/fw-").empty());
    }
}

TEST_F(FirmwareUpdatePtyTest, UnpluggedDuringAFirmwareCheckNothingCompletes)
{
    world.server.Publish("q/fw/linux/KXTest/KX-FW.xml", Descriptor("1.0.6"), R"({"hang": 60})");
    controller->Start();
    PlugModem();
    const size_t from = controller.heard->Size();
    controller->StartControlAvailabilityOfUpdates(CHECK_FIRMWARE);
    ASSERT_TRUE(kxtest::WaitFor([&] { return !world.server.Server().RequestsTo("/q/fw/linux/KXTest/").empty(); }));
    modem.Vanish();
    world.devices.Manager().OnPortLost(3);
    ASSERT_TRUE(controller.heard->WaitFor("removed 1000"));
    EXPECT_EQ(-1, controller.heard->WaitAnswer(1000, from, std::chrono::milliseconds(300)));
    EXPECT_EQ(0u, Toolkit::Instance<LiveUpdatePluginManager>()->FindFWUpgrader(L"KXTest", c_uSerial));
    // The queue goes on: a software check is answered.
    world.server.Publish("q/linux/update.txt", "version#0.0.1\nsize#1\nname#a.zip\ncrc#1\n");
    const size_t before = controller.heard->Size();
    controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
    EXPECT_EQ(NONE, controller.heard->WaitAnswer(1, before));
}

TEST_F(FirmwareUpdatePtyTest, StopReturnsAtOnceAgainstAServerThatNeverAnswers)
{
    world.server.Publish("q/fw/linux/fwdescriptors.xml", "<a/>", R"({"hang": 60})");
    // No software upgrader, whose pause would end the firmware transfer
    // too: the firmware upgraders' own pause ends it.
    unlink(world.plugins.File("SWUpgrader.plugin").c_str());
    controller->Start();
    PlugModem();
    controller->StartControlAvailabilityOfUpdates(CHECK_FIRMWARE);
    ASSERT_TRUE(kxtest::WaitFor([&] { return !world.server.Server().RequestsTo("/q/fw/linux/fwdescriptors.xml").empty(); }));
    const auto start = std::chrono::steady_clock::now();
    controller->Stop();
    // Far below the descriptor's 20 s bound of this test: the firmware
    // upgraders' transfers are paused too.
    EXPECT_LT(kxtest::ElapsedMs(start), 5000);
}

TEST_F(FirmwareUpdatePtyTest, SwitchingTheServerDropsQueuedChecksEmptiesTheFoldersAndAsksTheTestUrl)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4096);
    world.server.Publish("q/linux/pkg.zip", p.bytes);
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p));
    world.server.Publish("t/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p, "0.0.1"));
    controller->Start();
    PlugModem();
    size_t from = controller.heard->Size();
    controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
    ASSERT_EQ(SW_DOWNLOAD_NEW, controller.heard->WaitAnswer(1, from));
    from = controller.heard->Size();
    controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(1)))});
    ASSERT_TRUE(controller.heard->WaitDownload(1, INSTALL, from));
    ASSERT_FALSE(kxtest::ListFolder(world.SoftwareFolder()).empty());

    // A firmware check held by a silent server, a software check queued
    // behind it: the switch drops both.
    world.server.Publish("q/fw/linux/fwdescriptors.xml", "<a/>", R"({"hang": 60})");
    controller->StartControlAvailabilityOfUpdates(CHECK_ALL);
    ASSERT_TRUE(kxtest::WaitFor([&] { return !world.server.Server().RequestsTo("/q/fw/linux/fwdescriptors.xml").empty(); }));
    const size_t askedBefore = world.server.Server().RequestsTo("/q/").size();
    from = controller.heard->Size();
    EXPECT_TRUE(controller->SwitchUrl(TestModeWithChecking));
    ASSERT_EQ(NONE, controller.heard->WaitAnswer(1, from));
    EXPECT_FALSE(world.server.Server().RequestsTo("/t/linux/swdescriptor.xml").empty());
    EXPECT_EQ(askedBefore, world.server.Server().RequestsTo("/q/").size());
    EXPECT_TRUE(kxtest::ListFolder(world.SoftwareFolder()).size() <= 1);
    for (const std::string& name : kxtest::ListFolder(world.SoftwareFolder()))
        EXPECT_NE("pkg.zip", name);
    LiveUpdateMode stored = ProductionMode;
    Toolkit::Instance<LiveUpdateSettings>()->GetDownloadMode(stored);
    EXPECT_EQ(TestModeWithChecking, stored);
}

// A report of another transfer (here a firmware check's descriptor ending
// while the software package waits behind it) leaves an upgrader's
// progress alone.
TEST_F(FirmwareUpdatePtyTest, EachUpgraderTakesOnlyItsOwnTransfersReports)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    world.server.Publish("q/linux/pkg.zip", p.bytes, R"({"piece": 4096, "delay": 0.05})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p));
    world.server.Publish("q/fw/linux/fwdescriptors.xml", "<L><Link Manufacturer=\"x\" Model=\"y\" relativeUrl=\"z.xml\"/></L>",
                         R"({"piece": 8, "delay": 0.1})");
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    ASSERT_TRUE(manager->LoadSWUpgrader());
    ASSERT_TRUE(manager->LoadFWUpgrader(L"KXTest", c_uSerial));
    LiveUpdatePluginPtr software = manager->GetSWFirstPlugin();
    LiveUpdatePluginPtr firmware = manager->GetFWPlugins().front();
    UpgradeState state = NONE;
    TString<wchar_t> d, n, v;
    unsigned long long a = 0, b = 0;
    software->Check(state, d, n, v, a, b);
    ASSERT_EQ(SW_DOWNLOAD_NEW, state);
    std::thread check([&] {
        UpgradeState s = NONE;
        TString<wchar_t> d2, n2, v2;
        unsigned long long x = 0, y = 0;
        firmware->Check(s, d2, n2, v2, x, y);
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return !world.server.Server().RequestsTo("/q/fw/linux/").empty(); }));
    ASSERT_TRUE(software->Download());
    check.join();
    unsigned long long first = 0, total = 0, value = 0;
    const ProgressStatus status = software->GetProgress(first, total, value);
    EXPECT_TRUE(status == PROGRESS_NONE || status == DOWNLOADING) << status;
    ASSERT_TRUE(kxtest::WaitFor([&] { return software->GetProgress(first, total, value) == DOWNLOADED; }));
    EXPECT_EQ(p.size, value);
}

// A device lost while downloads are started again and again: the lost
// device's handler reaches the download worker only through a copy taken
// under the controller's lock, never a replaced (freed) one.
TEST_F(FirmwareUpdatePtyTest, ADeviceLostWhileDownloadsStartReachesNoFreedWorker)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4096);
    world.server.Publish("q/linux/pkg.zip", p.bytes, R"({"hang": 1})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p));
    controller->Start();
    PlugModem();
    size_t from = controller.heard->Size();
    controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
    ASSERT_EQ(SW_DOWNLOAD_NEW, controller.heard->WaitAnswer(1, from));
    const LiveUpdateInfos infos = controller.heard->LastFound(1);
    Devices::DevicePtr device = world.devices.Manager().GetDevice(c_uSerial);
    ASSERT_TRUE(device);
    std::atomic<bool> done(false);
    std::thread lost([&] {
        while (!done) {
            controller->OnDeviceLost(*device);
            Toolkit::Instance<LiveUpdatePluginManager>()->LoadFWUpgrader(L"KXTest", c_uSerial);
        }
    });
    for (int i = 0; i < 40; ++i)
        controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(infos))});
    done = true;
    lost.join();
    controller->StopDownload(false);
}

} // namespace
