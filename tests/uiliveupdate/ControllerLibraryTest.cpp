// The plug-in's module and controller over the real live update library:
// the software upgrader loaded by the real loader finds a package on the
// local HTTPS update server, the controller posts what the library's
// threads report, downloads it, and hands the checked package to a real
// child installer beside the test's own "executable"; a package changed
// after its download starts nothing and the program stays open; a
// download paused or running at a close is resumed at the next start.
#include "EventLog.h"
#include "LiveUpdateWorld.h"

#include "UI/plugins/liveupdate/LibModule.h"
#include "toolkit/system/PathManager.h"

#include "support/SettingScope.h"
#include "support/WxInit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace LiveUpdateLib;
using lutest::LiveUpdateWorld;
using UILiveUpdate::UILiveUpdateController;

class ControllerLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.server.Running());
        world.Prefs()->Set("UpdateChecking", false);
        module.Initialize();
        controller = Toolkit::Instance<UILiveUpdateController>();
        ASSERT_TRUE(controller);
        ASSERT_TRUE(Toolkit::Instance<LiveUpdateController>());
        log.reset(new uilutest::EventLog(*controller));
        controller->Start();
        kxtest::WriteRecordingInstaller(bin);
        world.devices.m_Paths->m_strExecutablePath = bin.WPath();
        world.devices.m_Paths->m_strExecutableName = L"ArdentoneQuorrel";
    }
    void TearDown() override { Close(); }
    // What a close of the program does to live update: the controller
    // stopped, the module released.
    void Close()
    {
        if (controller)
            controller->Stop();
        log.reset();
        controller = UILiveUpdate::UILiveUpdateControllerPtr();
        module.Release();
    }
    // And what the next start does.
    void Open()
    {
        module.Initialize();
        controller = Toolkit::Instance<UILiveUpdateController>();
        ASSERT_TRUE(controller);
        log.reset(new uilutest::EventLog(*controller));
        controller->Start();
    }
    // Checks the software and waits for its answer; the state, or -1.
    int Check()
    {
        const size_t from = log->All().size();
        controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
        if (!log->WaitLine("found ", from))
            return -1;
        const std::vector<std::string> all = log->All();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].compare(0, 6, "found ") == 0)
                return std::stoi(all[i].substr(6));
        return -1;
    }

    LiveUpdateWorld world;
    kxtest::WxScope wx;
    kxtest::TempDir bin;
    UILiveUpdate::LibModule module;
    UILiveUpdate::UILiveUpdateControllerPtr controller;
    std::unique_ptr<uilutest::EventLog> log;
};

TEST_F(ControllerLibraryTest, FoundDownloadedCheckedAgainAndHandedToTheInstaller)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(200 * 1024);
    world.server.Publish("q/linux/pkg-99.bin", p.bytes);
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    EXPECT_TRUE(controller->IsUpdatesAvailable());
    ASSERT_EQ(1u, controller->GetSoftwareUpdates().size());

    const size_t from = log->All().size();
    controller->StartDownload(controller->GetSoftwareUpdates());
    ASSERT_TRUE(log->WaitLine("download " + std::to_string(INSTALL) + " ", from));
    ASSERT_EQ(SW_UPGRADE_READY, Check());
    log->Take();

    ASSERT_TRUE(controller->StartUpdateInstallation(controller->GetSoftwareUpdates()));
    EXPECT_EQ((std::vector<std::string>{"sw warning"}), log->Take());
    ASSERT_TRUE(controller->StartSoftwareUpdate());
    ASSERT_TRUE(kxtest::WaitFor([&] { return access(bin.File("seen").c_str(), F_OK) == 0; }));
    EXPECT_EQ("-apname\nArdentoneQuorrel\n-appath\n" + bin.Path() + "\n-tmppath\n" + world.SoftwareFolder() +
                  "\n-filename\npkg-99.bin\n" + p.sha256 + "\n",
              kxtest::ReadFile(bin.File("seen")));
}

// A download paused (the screen's Pause) or running when the program
// closes keeps its part: the next start finds it pending and asks for the
// rest only.
TEST_F(ControllerLibraryTest, ADownloadPausedOrRunningAtACloseIsResumedWithARangeAtTheNextStart)
{
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused, then closed" : "closed while running");
        const std::string name = pause ? "paused.bin" : "running.bin";
        const kxtest::Package p = kxtest::UpdateServer::MakePackage(192 * 1024, pause ? 5 : 6);
        // Held at half until the client lets go: the close lands in a
        // running download however slow the machine is.
        kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
        world.server.Publish("q/linux/" + name, p.bytes, R"({"piece": 8192, "hold_after": 98304})");
        world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml(name, p));
        ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
        const size_t from = log->All().size();
        controller->StartDownload(controller->GetSoftwareUpdates());
        ASSERT_TRUE(kxtest::WaitFor([&] {
            const std::vector<std::string> all = log->All();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, 11, "download 1 ") == 0 && std::stoull(all[i].substr(11)) >= p.size / 4)
                    return true;
            return false;
        }));
        if (pause) {
            controller->StopDownload();
            ASSERT_TRUE(log->WaitLine("download " + std::to_string(ABORTED) + " ", from));
        }
        ASSERT_NO_FATAL_FAILURE(Close());
        const std::string local = world.SoftwareFolder() + "/" + name;
        struct stat st;
        ASSERT_EQ(0, stat((local + ".part").c_str(), &st)) << "the part was thrown away";
        const unsigned long long part = static_cast<unsigned long long>(st.st_size);
        EXPECT_GE(part, p.size / 4);
        EXPECT_LT(part, p.size);

        world.server.Publish("q/linux/" + name, p.bytes);
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_EQ(SW_DOWNLOAD_PENDING, Check());
        const size_t again = log->All().size();
        controller->StartDownload(controller->GetSoftwareUpdates());
        ASSERT_TRUE(log->WaitLine("download " + std::to_string(INSTALL) + " ", again));
        const auto asked = world.server.Server().RequestsTo("/q/linux/" + name);
        ASSERT_EQ(2u, asked.size());
        EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
        EXPECT_EQ(p.sha256, kxtest::UpdateServer::PackageOf(kxtest::ReadFile(local)).sha256);
        EXPECT_EQ(SW_UPGRADE_READY, Check());
    }
}

TEST_F(ControllerLibraryTest, APackageChangedAfterItsDownloadStartsNothing)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    world.server.Publish("q/linux/pkg-99.bin", p.bytes);
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    const size_t from = log->All().size();
    controller->StartDownload(controller->GetSoftwareUpdates());
    ASSERT_TRUE(log->WaitLine("download " + std::to_string(INSTALL) + " ", from));
    ASSERT_EQ(SW_UPGRADE_READY, Check());
    ASSERT_TRUE(controller->StartUpdateInstallation(controller->GetSoftwareUpdates()));

    std::string changed = p.bytes;
    changed[100] ^= 1;
    kxtest::WriteFile(world.SoftwareFolder() + "/pkg-99.bin", changed);
    EXPECT_FALSE(controller->StartSoftwareUpdate());
    EXPECT_FALSE(controller->GetInstallError().empty());
    unlink(bin.File("UpdateInstaller").c_str());
    kxtest::WriteFile(world.SoftwareFolder() + "/pkg-99.bin", p.bytes);
    EXPECT_FALSE(controller->StartSoftwareUpdate()) << "no installer beside the executable";
    EXPECT_FALSE(controller->GetInstallError().empty());
    EXPECT_NE(0, access(bin.File("seen").c_str(), F_OK));
}

} // namespace
