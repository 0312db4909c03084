// The software upgrader through the real loader and the controller's
// workers, against the local HTTPS update server: found from the XML
// descriptor, then from "update.txt"; downloaded, paused, resumed with a
// Range request or started again; ready only once checked again; a check
// asked meanwhile that leaves the download alone; a pause after the last
// byte that leaves the package ready to install; and a hostile server that
// never gets a package to the ready state.
#include "LiveUpdateWorld.h"

#include "liveupdate/LiveUpdatePluginManager.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "toolkit/system/PrivateFolder.h"
#include "toolkit/system/UpdatePackageBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

using namespace LiveUpdateLib;
using lutest::LiveUpdateWorld;

class SoftwareUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.server.Running());
        // The checks are the test's own: no automatic one.
        world.Prefs()->Set("UpdateChecking", false);
        controller->Start();
    }
    // The software upgrader's id (a new one each time it is loaded).
    static unsigned int Id() { return Toolkit::Instance<LiveUpdatePluginManager>()->GetSWFirstPlugin()->GetId(); }
    int Check()
    {
        const size_t from = controller.heard->Size();
        controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
        return controller.heard->WaitAnswer(Id(), from);
    }
    LiveUpdateInfosPtr Found() { return LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(Id()))); }
    bool Download()
    {
        const size_t from = controller.heard->Size();
        controller->StartDownload({Found()});
        return controller.heard->WaitDownload(Id(), INSTALL, from);
    }
    static bool Exists(const std::string& path)
    {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }

    LiveUpdateWorld world;
    lutest::ControllerScope controller;
};

TEST_F(SoftwareUpdateTest, FoundInTheXmlThenTheTextDescriptorDownloadedThenReady)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(300 * 1024);
    world.server.Publish("q/linux/pkg-99.zip", p.bytes);
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg-99.zip", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    EXPECT_EQ(p.size, controller.heard->LastFound(1).m_u64FileSize);

    world.server.Unpublish("q/linux/swdescriptor.xml");
    world.server.Publish("q/linux/update.txt", LiveUpdateWorld::SoftwareText("pkg-99.zip", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    EXPECT_FALSE(world.server.Server().RequestsTo("/q/linux/update.txt").empty());

    ASSERT_TRUE(Download());
    EXPECT_TRUE(p.bytes == kxtest::ReadFile(world.SoftwareFolder() + "/pkg-99.zip"));
    struct stat st;
    ASSERT_EQ(0, lstat(world.SoftwareFolder().c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);

    ASSERT_EQ(SW_UPGRADE_READY, Check());
    EXPECT_EQ(p.size, controller.heard->LastFound(1).m_u64DownloadedSize);
    EXPECT_TRUE(controller->IsCheckCompleted() ||
                kxtest::WaitFor([&] { return controller->IsCheckCompleted(); }));
}

// The screens wait for the first automatic check before they list what a
// check found; with automatic checking off there is none to wait for.
TEST_F(SoftwareUpdateTest, WithoutAutomaticCheckingNoFirstAutomaticCheckIsAwaited)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(1024);
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg-99.zip", p));
    EXPECT_TRUE(controller->IsFirstAutoCheckCompleted());
    controller->StartCheckForUpdateInBackgroundThread();
    EXPECT_TRUE(kxtest::WaitFor([&] { return controller->IsFirstAutoCheckCompleted(); }));
    controller->StopCheckForUpdateInBackgroundThread();
    EXPECT_TRUE(controller->IsFirstAutoCheckCompleted());
}

TEST_F(SoftwareUpdateTest, PausedAtHalfThenPendingThenResumedWithARange)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(256 * 1024);
    // Held at three quarters until the client lets go: the stop lands in a
    // running transfer however slow the machine is.
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    world.server.Publish("q/linux/slow.zip", p.bytes, R"({"piece": 8192, "hold_after": 196608})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("slow.zip", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    const size_t from = controller.heard->Size();
    controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(1)))});
    ASSERT_TRUE(controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].compare(0, 13, "download 1 1 ") == 0 && std::stoull(all[i].substr(13)) >= p.size / 2)
                return true;
        return false;
    }));
    controller->StopDownload(true);
    ASSERT_TRUE(controller.heard->WaitDownload(1, ABORTED, from));
    const unsigned long long part = Toolkit::PrivateFolder::FileSize(
        Toolkit::UTF8::ToUNICODE(TString<char>((world.SoftwareFolder() + "/slow.zip.part").c_str())));
    EXPECT_GE(part, p.size / 2);
    // Nothing bears the package's name before its digest matched.
    EXPECT_FALSE(Exists(world.SoftwareFolder() + "/slow.zip"));

    ASSERT_EQ(SW_DOWNLOAD_PENDING, Check());
    EXPECT_EQ(part, controller.heard->LastFound(1).m_u64DownloadedSize);
    world.server.Publish("q/linux/slow.zip", p.bytes);
    ASSERT_TRUE(Download());
    const auto asked = world.server.Server().RequestsTo("/q/linux/slow.zip");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked[1].range);
    EXPECT_EQ(SW_UPGRADE_READY, Check());
}

// A check asked while a download runs, through the queue or directly: it
// is dropped with an empty answer and asks the server for nothing; the
// download's transfer goes on, reported only as its own (never stopped,
// never taken as downloaded, no INSTALL), until the user pauses it. The
// check of the next row shows the queue free again.
TEST_F(SoftwareUpdateTest, ACheckAskedWhileADownloadRunsLeavesTheDownloadAlone)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(256 * 1024);
    // Held at a quarter until the client lets go: the download still runs
    // when the check comes, however slow the machine is.
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    world.server.Publish("q/linux/held.zip", p.bytes, R"({"piece": 8192, "hold_after": 65536})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("held.zip", p));
    struct Row
    {
        const char* what;
        std::function<void()> ask;
    };
    const Row rows[] = {
        {"through the queue", [&] { controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE); }},
        {"directly", [&] { controller->StartControlAvailabilityOfSoftwareUpdate(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        unlink((world.SoftwareFolder() + "/held.zip.part").c_str());
        ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
        const std::string id = std::to_string(Id());
        const size_t from = controller.heard->Size();
        controller->StartDownload({Found()});
        const std::string running = "download " + id + " 1 ";
        ASSERT_TRUE(controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].compare(0, running.size(), running) == 0 && std::stoull(all[i].substr(running.size())) > 0)
                    return true;
            return false;
        }));
        const size_t descriptors = world.server.Server().RequestsTo("/q/linux/swdescriptor.xml").size();
        const size_t asked = controller.heard->Size();
        row.ask();
        std::string answer;
        ASSERT_TRUE(controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
            for (size_t i = asked; i < all.size(); ++i)
                if (all[i].compare(0, 6, "found ") == 0) {
                    answer = all[i];
                    return true;
                }
            return false;
        }));
        EXPECT_EQ(0u, answer.find("found 0 0 ")) << answer;
        EXPECT_EQ(descriptors, world.server.Server().RequestsTo("/q/linux/swdescriptor.xml").size());
        const std::vector<std::string> before = controller.heard->All();
        for (size_t i = from; i < before.size(); ++i) {
            if (before[i].compare(0, 9, "download ") == 0) {
                EXPECT_EQ(0u, before[i].find(running)) << before[i];
            }
        }

        controller->StopDownload(true);
        ASSERT_TRUE(controller.heard->WaitDownload(Id(), ABORTED, from));
        const std::vector<std::string> all = controller.heard->All();
        for (size_t i = from; i < all.size(); ++i) {
            EXPECT_NE(0u, all[i].find("download " + id + " 2 ")) << all[i];
            EXPECT_NE(0u, all[i].find("download " + id + " 12 ")) << all[i];
        }
    }
    EXPECT_EQ(SW_DOWNLOAD_PENDING, Check());
}

// A Pause pressed between the package's last byte and the worker's next
// reading of the progress: nothing is left to stop, and the download stays
// ready to install. The poll is made long so the pause lands there each
// time; the server answers a moment late so the first reading comes before
// the end.
TEST_F(SoftwareUpdateTest, APauseAfterTheLastByteLeavesTheDownloadReadyToInstall)
{
    Delays slow = lutest::FastDelays();
    slow.downloadPoll = 60000;
    kxtest::SettingScope<Delays> delays(slow);
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    world.server.Publish("q/linux/late.zip", p.bytes, R"({"hang": 2})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("late.zip", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    const std::string id = std::to_string(Id());
    const size_t from = controller.heard->Size();
    controller->StartDownload({Found()});
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"SWPlugin::OnDownloadProgress(DOWNLOADED"); },
                                std::chrono::milliseconds(20000)));
    // The worker has not read the end yet: the pause meets it.
    const std::vector<std::string> before = controller.heard->All();
    for (size_t i = from; i < before.size(); ++i)
        ASSERT_NE(0u, before[i].find("download " + id + " 2 "));

    controller->StopDownload(true);
    const std::vector<std::string> all = controller.heard->All();
    const std::vector<std::string> after(all.begin() + static_cast<long>(from), all.end());
    const std::string size = std::to_string(p.size);
    EXPECT_EQ((std::vector<std::string>{"download " + id + " 2 " + size, "download " + id + " 12 " + size}), after);
    EXPECT_TRUE(p.bytes == kxtest::ReadFile(world.SoftwareFolder() + "/late.zip"));
    EXPECT_EQ(SW_UPGRADE_READY, Check());
}

TEST_F(SoftwareUpdateTest, ACutAt40PercentOnAServerIgnoringRangeIsStartedAgain)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(200 * 1024);
    const size_t cut = p.size * 40 / 100;
    world.server.Publish("q/linux/cut.zip", p.bytes,
                         R"({"cut_after": )" + std::to_string(cut) + R"(, "cut_once": true, "ranges": false})");
    world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("cut.zip", p));
    ASSERT_EQ(SW_DOWNLOAD_NEW, Check());
    const size_t from = controller.heard->Size();
    controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(1)))});
    ASSERT_TRUE(controller.heard->WaitDownload(1, CXN_ERROR, from));
    EXPECT_FALSE(Exists(world.SoftwareFolder() + "/cut.zip"));
    EXPECT_EQ(cut, kxtest::ReadFile(world.SoftwareFolder() + "/cut.zip.part").size());

    ASSERT_EQ(SW_DOWNLOAD_PENDING, Check());
    ASSERT_TRUE(Download());
    EXPECT_TRUE(p.bytes == kxtest::ReadFile(world.SoftwareFolder() + "/cut.zip"));
    const auto asked = world.server.Server().RequestsTo("/q/linux/cut.zip");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("bytes=" + std::to_string(cut) + "-", asked[1].range);
    EXPECT_EQ(SW_UPGRADE_READY, Check());
}

// One hostile server per row: nothing reaches the ready state, and a
// canary folder beside the download folder keeps its file.
TEST_F(SoftwareUpdateTest, AHostileServerNeverGetsAPackageReady)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    kxtest::Package longer = p;
    longer.bytes += std::string(4096, 'x');
    const std::string canary = world.DataFolder() + "/canary";
    ASSERT_EQ(0, mkdir(canary.c_str(), 0700));
    kxtest::WriteFile(canary + "/file", "canary");
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<a>";
    struct Row
    {
        const char* what;
        std::function<void()> serve;
        bool plantLink;
        int first; // the first check's answer
    };
    auto plain = [&](const std::string& name, const std::string& descriptor, const std::string& body) {
        world.server.Publish("q/linux/" + name, body);
        world.server.Publish("q/linux/swdescriptor.xml", descriptor);
    };
    const std::vector<Row> rows = {
        {"http base URL", [&] { world.SetUrls(world.server.Server().HttpUrl("/q"), world.server.Url("t"));
                                plain("pkg.zip", LiveUpdateWorld::SoftwareXml("pkg.zip", p), p.bytes); }, false, UPGRADE_CXN_ERROR},
        {"redirection to http", [&] {
             world.server.Publish("q/linux/swdescriptor.xml", "",
                                  R"({"status": 302, "headers": [["Location", ")" +
                                      world.server.Server().HttpUrl("/q/linux/swdescriptor.xml") + R"("]]})");
             world.server.Publish("q/linux/update.txt", "", R"({"status": 301, "headers": [["Location", "http://127.0.0.1/"]]})");
         }, false, NONE},
        {"traversal name", [&] { plain("pkg.zip", LiveUpdateWorld::SoftwareXml("../canary/file", p), p.bytes); }, false, NONE},
        {"absolute name", [&] { plain("pkg.zip", LiveUpdateWorld::SoftwareXml(canary + "/file", p), p.bytes); }, false, NONE},
        {"a link at the package's name", [&] { plain("pkg.zip", LiveUpdateWorld::SoftwareXml("pkg.zip", p), p.bytes); }, true, SW_DOWNLOAD_NEW},
        {"wrong digest", [&] { plain("pkg.zip", LiveUpdateWorld::SoftwareXml("pkg.zip", p, "99.0", std::string(64, 'a')), p.bytes); }, false, SW_DOWNLOAD_NEW},
        {"missing digest", [&] { plain("pkg.zip", LiveUpdateWorld::SoftwareXml("pkg.zip", p, "99.0", ""), p.bytes); }, false, NONE},
        {"size over the bound", [&] {
             Toolkit::UpdatePackageBound bound;
             bound.maxMiB = 1;
             Toolkit::UpdatePackageBound::Set(bound);
             kxtest::Package big = p;
             big.size = 2 * 1024 * 1024;
             plain("pkg.zip", LiveUpdateWorld::SoftwareXml("pkg.zip", big), p.bytes);
         }, false, NONE},
        {"body longer than announced", [&] {
             world.server.Publish("q/linux/pkg.zip", longer.bytes, R"({"length": -1})");
             world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p));
         }, false, SW_DOWNLOAD_NEW},
        {"10 MB descriptor", [&] {
             world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p) +
                                                                   std::string(10 * 1024 * 1024, ' '));
         }, false, NONE},
        {"nested XML", [&] { world.server.Publish("q/linux/swdescriptor.xml", "<SWDescriptor>" + nested); }, false, NONE},
        {"one byte a second", [&] {
             world.server.Publish("q/linux/pkg.zip", p.bytes, R"({"piece": 1, "delay": 1})");
             world.server.Publish("q/linux/swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p));
         }, false, SW_DOWNLOAD_NEW},
    };
    kxtest::SettingScope<Toolkit::UpdatePackageBound> bound{Toolkit::UpdatePackageBound()};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        world.SetUrls(world.server.Url("q"), world.server.Url("t"));
        Toolkit::UpdatePackageBound::Set(Toolkit::UpdatePackageBound());
        for (const char* name : {"swdescriptor.xml", "update.txt", "pkg.zip"})
            world.server.Unpublish(std::string("q/linux/") + name);
        row.serve();
        // The upgrader takes its server URL when it is loaded.
        controller->Stop();
        controller->Start();
        std::vector<int> states{Check()};
        ASSERT_EQ(row.first, states.back());
        if (states.back() == SW_DOWNLOAD_NEW) {
            if (row.plantLink) {
                ASSERT_EQ(0, symlink((canary + "/file").c_str(), (world.SoftwareFolder() + "/pkg.zip").c_str()));
            }
            const size_t from = controller.heard->Size();
            controller->StartDownload({Found()});
            const std::string prefix = "download " + std::to_string(Id()) + " ";
            ASSERT_TRUE(controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
                for (size_t i = from; i < all.size(); ++i)
                    if (all[i].compare(0, prefix.size(), prefix) == 0 && all[i].compare(0, prefix.size() + 2, prefix + "1 ") != 0)
                        return true;
                return false;
            }));
            states.push_back(Check());
        }
        for (int state : states)
            EXPECT_NE(SW_UPGRADE_READY, state);
        EXPECT_EQ("canary", kxtest::ReadFile(canary + "/file"));
        EXPECT_EQ(std::vector<std::string>{"file"}, kxtest::ListFolder(canary));
        unlink((world.SoftwareFolder() + "/pkg.zip").c_str());
    }
    // The stored http URL was refused before any request.
    for (const auto& r : world.server.Server().Requests())
        EXPECT_NE("http", r.scheme) << r.path;
}

// A check that offers nothing, then a download asked for its record all
// the same: the upgrader asks the server for nothing and the download
// ends failed, never INSTALL.
TEST_F(SoftwareUpdateTest, ADownloadOfWhatTheCheckOfferedNotAsksNothingAndFails)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(16 * 1024);
    kxtest::Package huge = p;
    huge.size = 600ULL * 1024 * 1024;
    struct Row
    {
        const char* what;
        const char* descriptor;
        std::string text;
    };
    const Row rows[] = {
        {"XML descriptor without a SHA-256", "swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p, "99.0", "")},
        {"text descriptor without a SHA-256", "update.txt",
         "version#99.0\r\nsize#" + std::to_string(p.size) + "\r\nname#pkg.zip\r\ncrc#" + std::to_string(p.crc) + "\r\n"},
        {"600 MiB, over the bound", "swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", huge)},
        {"no newer version", "swdescriptor.xml", LiveUpdateWorld::SoftwareXml("pkg.zip", p, "0.0.1")},
    };
    world.server.Publish("q/linux/pkg.zip", p.bytes);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* name : {"swdescriptor.xml", "update.txt"})
            world.server.Unpublish(std::string("q/linux/") + name);
        world.server.Publish(std::string("q/linux/") + row.descriptor, row.text);
        ASSERT_EQ(NONE, Check());
        const std::string id = std::to_string(Id());
        const std::vector<std::string> told = lutest::DownloadToItsEnd(controller, controller.heard->LastFound(Id()));
        EXPECT_NE(told.end(), std::find_if(told.begin(), told.end(), [&](const std::string& line) {
                      return line.compare(0, 12 + id.size(), "download " + id + " 9 ") == 0;
                  })) << ::testing::PrintToString(told);
        for (const std::string& line : told)
            EXPECT_NE(0u, line.find("download " + id + " 12 ")) << line;
        EXPECT_TRUE(world.server.Server().RequestsTo("/q/linux/pkg.zip").empty());
        EXPECT_FALSE(Exists(world.SoftwareFolder() + "/pkg.zip"));
    }
}

} // namespace
