// The update engine against the local HTTPS update server: a check reads
// "update.txt" and offers a newer package (any with the version check
// off), refuses one without its SHA-256, with an unsafe name or over the
// process's package bound, tells an unreachable server; a download is
// paused, resumed with a Range request only for the package its part was
// started for, and completes verified; a download cut, reset or stalled
// mid-body tells it was cut (not a server never reached) and the user's
// retry continues its part, a part that cannot continue the package is
// fetched again; a package that fails its checks is gone; the engine is
// usable only on an https address.
#include "webclient/HttpGet.h"

#include "support/Recorder.h"
#include "support/SettingScope.h"
#include "support/TempDir.h"
#include "support/TestCaScope.h"
#include "support/UpdateServer.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/UpdatePackageBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace WebClient;

std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// Every report as "<step> <status>".
class Steps : public LiveUpdateEvent, public kxtest::Recorder<std::string>
{
public:
    void OnDownloadProgress(LiveUpdateStep step, LiveUpdateStatus status, bool&) override
    {
        Add(std::to_string(step) + " " + std::to_string(status));
    }
    bool WaitFor(const std::string& report, std::chrono::milliseconds deadline = std::chrono::milliseconds(30000))
    {
        return kxtest::WaitFor([&] { return Count(report) > 0; }, deadline);
    }
    size_t Count(const std::string& report) const
    {
        size_t n = 0;
        for (const std::string& r : All())
            n += r == report ? 1 : 0;
        return n;
    }
};

std::string Descriptor(const kxtest::Package& p, const std::string& version, const std::string& name,
                       const std::string& sha256)
{
    std::string text = "version#" + version + "\nsize#" + std::to_string(p.size) + "\nname#" + name + "\ncrc#" +
                       std::to_string(p.crc) + "\n";
    if (!sha256.empty())
        text += "sha256#" + sha256 + "\n";
    return text;
}

class HttpGetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Running()) << server.Server().Output();
        engine.AddListener(steps);
    }
    void TearDown() override { engine.Release(); }

    bool Init(const std::string& base)
    {
        return engine.Init(Wide(base), L"update.txt", Wide(Folder()), L"", true);
    }
    std::string Folder() const { return folder.Path() + "/dl"; }
    bool HasPart(const std::string& name) const
    {
        struct stat st;
        return lstat((Folder() + "/" + name + ".part").c_str(), &st) == 0;
    }
    // A check that offers the published package, then its start.
    ::testing::AssertionResult CheckedAndStarted()
    {
        steps->Clear();
        engine.SetStep(StepCheck);
        if (!steps->WaitFor("2 0"))
            return ::testing::AssertionFailure() << "not offered: " << ::testing::PrintToString(steps->All());
        engine.SetStep(StepStart);
        if (!steps->WaitFor("3 0"))
            return ::testing::AssertionFailure() << "not started: " << ::testing::PrintToString(steps->All());
        return ::testing::AssertionSuccess();
    }
    // The download's end came: complete, failed or cut.
    bool Ended()
    {
        return kxtest::WaitFor([&] { return steps->Count("6 0") + steps->Count("6 8") + steps->Count("6 4") > 0; });
    }
    // The folder emptied: the next row starts as a first download.
    void RemoveEverything()
    {
        for (const std::string& name : kxtest::ListFolder(Folder()))
            unlink((Folder() + "/" + name).c_str());
    }
    unsigned long long Here()
    {
        unsigned long long size = 0, here = 0, spare = 0;
        engine.GetStats(size, here, spare);
        return here;
    }

    kxtest::TestCaScope ca;
    kxtest::SettingScope<TransferBounds> bounds{kxtest::FastTransferBounds()};
    kxtest::UpdateServer server;
    kxtest::TempDir folder;
    HttpGet engine;
    Toolkit::smart_ptr<Steps, Toolkit::smart_ptr_policy> steps{new Steps};
};

TEST_F(HttpGetTest, AChecksVerdictFollowsTheDescriptor)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4096);
    struct Row
    {
        const char* what;
        std::string descriptor;
        bool compare;
        LiveUpdateStatus status;
    };
    const Row rows[] = {
        {"newer", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256), true, StatusOk},
        {"older", Descriptor(p, "0.0.0.1", "pkg-0.bin", p.sha256), true, StatusUpToDate},
        {"older, no version check", Descriptor(p, "0.0.0.1", "pkg-0.bin", p.sha256), false, StatusOk},
        {"no sha256", Descriptor(p, "99.0.0.1", "pkg-99.bin", ""), true, StatusRefused},
        {"a short sha256", Descriptor(p, "99.0.0.1", "pkg-99.bin", "abcd"), true, StatusRefused},
        {"a name outside the folder", Descriptor(p, "99.0.0.1", "../pkg-99.bin", p.sha256), true, StatusRefused},
        {"no size", "version#99.0\nname#pkg.bin\ncrc#1\nsha256#" + p.sha256 + "\n", true, StatusUnreadable},
        {"garbled", std::string("\xff\xfe\x00\xd8garbage", 11), true, StatusUnreadable},
    };
    ASSERT_TRUE(Init(server.Url("q/")));
    for (const Row& row : rows) {
        server.Publish("q/update.txt", row.descriptor);
        steps->Clear();
        engine.CheckVersion(row.compare);
        engine.SetStep(StepCheck);
        ASSERT_TRUE(kxtest::WaitFor([&] { return !steps->All().empty(); })) << row.what;
        EXPECT_EQ("2 " + std::to_string(row.status), steps->All().front()) << row.what;
        EXPECT_EQ(row.status == StatusOk, engine.IsUpdateAvailable()) << row.what;
        unsigned long long size = 0, here = 0, spare = 0;
        engine.GetStats(size, here, spare);
        EXPECT_EQ(row.status == StatusOk ? p.size : 0u, size) << row.what;
    }
    // An automatic check reports as its own step.
    server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
    engine.SetStep(StepAutoCheck);
    EXPECT_TRUE(steps->WaitFor("5 0"));
    EXPECT_EQ(L"99.0.0.1", engine.GetVersion());
    EXPECT_EQ(Wide(p.sha256), std::wstring(engine.GetUpdateSha256().c_str()));
}

TEST_F(HttpGetTest, OnlyAnHttpsAddressMakesItUsable)
{
    EXPECT_FALSE(Init(server.Server().HttpUrl("/q/")));
    EXPECT_FALSE(Init("https://updates.example.invalid/q/"));
    engine.SetStep(StepCheck);
    EXPECT_TRUE(steps->WaitFor("2 2"));
    EXPECT_TRUE(server.Server().Requests().empty());
    EXPECT_TRUE(Init(server.Url("q/")));
    // A server not there.
    engine.ChangeUrl(L"https://127.0.0.1:1/q/");
    engine.SetStep(StepCheck);
    EXPECT_TRUE(steps->WaitFor("2 4"));
}

TEST_F(HttpGetTest, PauseResumeWithARangeAndAVerifiedPackage)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
    // Held at half until the client lets go: the stop lands in a running
    // transfer however slow the machine is.
    kxtest::SettingScope<TransferBounds> held(kxtest::HeldTransferBounds());
    server.Publish("q/pkg-99.bin", p.bytes, R"({"piece": 4096, "hold_after": 49152})");
    ASSERT_TRUE(Init(server.Url("q/")));
    engine.SetStep(StepStart);
    ASSERT_TRUE(steps->WaitFor("3 0"));
    engine.ResetDownload();
    engine.SetStep(StepDownload);
    EXPECT_TRUE(engine.IsDownloadRunning());
    ASSERT_TRUE(kxtest::WaitFor([&] {
        unsigned long long size = 0, here = 0, spare = 0;
        engine.GetStats(size, here, spare);
        return here >= 16 * 1024;
    }));
    engine.OnDownload();
    EXPECT_EQ(1u, steps->Count("6 7"));
    engine.StopDownload(false, true);
    EXPECT_TRUE(engine.IsDownloadAborted());
    ASSERT_TRUE(steps->WaitFor("6 5"));
    EXPECT_FALSE(engine.IsDownloadRunning());
    struct stat st;
    ASSERT_EQ(0, lstat((Folder() + "/pkg-99.bin.part").c_str(), &st));
    EXPECT_LT(static_cast<unsigned long long>(st.st_size), p.size);

    server.Publish("q/pkg-99.bin", p.bytes);
    engine.SetStep(StepResume);
    ASSERT_TRUE(steps->WaitFor("4 0"));
    EXPECT_FALSE(engine.IsDownloadAborted());
    engine.ResetDownload();
    engine.SetStep(StepDownload);
    ASSERT_TRUE(steps->WaitFor("6 0"));
    const auto asked = server.Server().RequestsTo("/q/pkg-99.bin");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("bytes=" + std::to_string(st.st_size) + "-", asked.back().range);
    EXPECT_EQ(p.bytes, kxtest::ReadFile(Folder() + "/pkg-99.bin"));
    TString<wchar_t> path;
    engine.GetFullPathUpdateFile(path);
    EXPECT_EQ(Wide(Folder() + "/pkg-99.bin"), std::wstring(path.c_str()));
    ASSERT_EQ(0, lstat(Folder().c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
}

TEST_F(HttpGetTest, APackageFailingItsChecksIsGoneAndAnAbandonedPartToo)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(32 * 1024);
    const std::string wrong = kxtest::UpdateServer::MakePackage(32 * 1024, 9).sha256;
    server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", wrong));
    server.Publish("q/pkg-99.bin", p.bytes);
    ASSERT_TRUE(Init(server.Url("q/")));
    engine.SetStep(StepStart);
    ASSERT_TRUE(steps->WaitFor("3 0"));
    engine.SetStep(StepDownload);
    ASSERT_TRUE(steps->WaitFor("6 8"));
    EXPECT_TRUE(kxtest::ListFolder(Folder()).empty());

    server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
    server.Publish("q/pkg-99.bin", p.bytes, R"({"piece": 1024, "delay": 0.05})");
    ASSERT_TRUE(CheckedAndStarted());
    engine.SetStep(StepDownload);
    // A second start while it runs starts nothing.
    engine.SetStep(StepStart);
    EXPECT_TRUE(steps->WaitFor("3 9"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return HasPart("pkg-99.bin"); }));
    engine.StopDownload(true, true);
    ASSERT_TRUE(steps->WaitFor("6 5"));
    EXPECT_TRUE(kxtest::ListFolder(Folder()).empty());
}

// A server switch stops the running download and checks the new server at
// once: the stop ends on the transfer's thread a little later, and the
// check waits for it instead of being refused as busy and never run.
TEST_F(HttpGetTest, ACheckAskedWhileADownloadStopsRunsOnceItHasEnded)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
    server.Publish("q/pkg-99.bin", p.bytes, R"({"piece": 1024, "delay": 0.05})");
    const kxtest::Package old = kxtest::UpdateServer::MakePackage(4096, 3);
    server.Publish("t/update.txt", Descriptor(old, "0.0.0.1", "pkg-0.bin", old.sha256));
    ASSERT_TRUE(Init(server.Url("q/")));
    engine.SetStep(StepStart);
    ASSERT_TRUE(steps->WaitFor("3 0"));
    engine.SetStep(StepDownload);
    ASSERT_TRUE(kxtest::WaitFor([&] { return HasPart("pkg-99.bin"); }));

    engine.StopDownload(true, false);
    engine.ChangeUrl(Wide(server.Url("t/")));
    engine.CheckVersion(false);
    engine.SetStep(StepCheck);
    ASSERT_TRUE(steps->WaitFor("2 0")) << ::testing::PrintToString(steps->All());
    EXPECT_EQ(0u, steps->Count("2 9"));
    const std::vector<std::string> all = steps->All();
    const auto stopped = std::find(all.begin(), all.end(), "6 5");
    EXPECT_LT(stopped - all.begin(), std::find(all.begin(), all.end(), "2 0") - all.begin())
        << ::testing::PrintToString(all);
    EXPECT_EQ(L"0.0.0.1", engine.GetVersion());
    struct stat st;
    EXPECT_NE(0, lstat((Folder() + "/pkg-99.bin.part").c_str(), &st)) << "abandoned";
}

// A descriptor announcing a package over the process's package bound
// (the upgraders' own), with a real package's CRC-32 and SHA-256: refused
// by the check, never offered, and never asked for however the download
// is asked. At the bound it is offered.
TEST_F(HttpGetTest, APackageOverTheBoundIsNeverOfferedNorAskedFor)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4096);
    struct Row
    {
        const char* what;
        unsigned int boundMiB;
        unsigned long long size;
        LiveUpdateStatus status;
    };
    const Row rows[] = {
        {"600 MiB, the program's bound", 512, 600ULL * 1024 * 1024, StatusRefused},
        {"2 MiB, a bound of 1 MiB", 1, 2ULL * 1024 * 1024, StatusRefused},
        {"512 MiB, the program's bound", 512, 512ULL * 1024 * 1024, StatusOk},
    };
    server.Publish("q/pkg-99.bin", p.bytes);
    ASSERT_TRUE(Init(server.Url("q/")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Toolkit::UpdatePackageBound bound;
        bound.maxMiB = row.boundMiB;
        kxtest::SettingScope<Toolkit::UpdatePackageBound> scope(bound);
        kxtest::Package announced = p;
        announced.size = row.size;
        server.Publish("q/update.txt", Descriptor(announced, "99.0.0.1", "pkg-99.bin", p.sha256));
        steps->Clear();
        engine.SetStep(StepCheck);
        ASSERT_TRUE(kxtest::WaitFor([&] { return !steps->All().empty(); }));
        EXPECT_EQ("2 " + std::to_string(row.status), steps->All().front());
        EXPECT_EQ(row.status == StatusOk, engine.IsUpdateAvailable());
        if (row.status == StatusOk)
            continue;
        engine.SetStep(StepStart);
        EXPECT_TRUE(steps->WaitFor("3 " + std::to_string(row.status)));
        engine.SetStep(StepDownload);
        EXPECT_TRUE(steps->WaitFor("6 8"));
        EXPECT_EQ(0u, steps->Count("3 0"));
    }
    EXPECT_TRUE(server.Server().RequestsTo("/q/pkg-99.bin").empty());
}

// A download paused at half, then a check that finds a package under the
// same name: its part is continued (with a Range request) only when the
// package is the one it was started for, in name, size, CRC-32, SHA-256
// and version, also after the engine was made again; any other is
// fetched from its first byte. Each ends complete and verified.
TEST_F(HttpGetTest, APartIsContinuedOnlyForThePackageItWasStartedFor)
{
    const kxtest::Package first = kxtest::UpdateServer::MakePackage(96 * 1024);
    struct Row
    {
        const char* what;
        kxtest::Package next;
        std::string version;
        bool restart;
        bool continued;
    };
    const Row rows[] = {
        {"the same package", first, "99.0.0.1", false, true},
        {"the same package, the engine made again", first, "99.0.0.1", true, true},
        {"another package of the same size", kxtest::UpdateServer::MakePackage(96 * 1024, 9), "99.0.0.1", false, false},
        {"another size", kxtest::UpdateServer::MakePackage(80 * 1024, 5), "99.0.0.1", false, false},
        {"another version", first, "99.0.0.2", false, false},
        {"another package, the engine made again", kxtest::UpdateServer::MakePackage(96 * 1024, 11), "99.0.0.1",
         true, false},
    };
    // Held at half until the client lets go: the pause lands in a running
    // transfer however slow the machine is.
    kxtest::SettingScope<TransferBounds> held(kxtest::HeldTransferBounds());
    ASSERT_TRUE(Init(server.Url("q/")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.Publish("q/update.txt", Descriptor(first, "99.0.0.1", "pkg-99.bin", first.sha256));
        server.Publish("q/pkg-99.bin", first.bytes, R"({"piece": 4096, "hold_after": 49152})");
        ASSERT_TRUE(CheckedAndStarted());
        engine.ResetDownload();
        engine.SetStep(StepDownload);
        ASSERT_TRUE(kxtest::WaitFor([&] { return Here() >= 16 * 1024; }));
        engine.StopDownload(false, true);
        ASSERT_TRUE(steps->WaitFor("6 5"));
        const unsigned long long part = kxtest::ReadFile(Folder() + "/pkg-99.bin.part").size();
        ASSERT_GT(part, 0u);
        if (row.restart) {
            engine.Release();
            ASSERT_TRUE(Init(server.Url("q/")));
        }

        server.Publish("q/update.txt", Descriptor(row.next, row.version, "pkg-99.bin", row.next.sha256));
        server.Publish("q/pkg-99.bin", row.next.bytes);
        steps->Clear();
        engine.SetStep(StepCheck);
        ASSERT_TRUE(steps->WaitFor("2 0"));
        EXPECT_EQ(row.continued ? part : 0u, Here());
        EXPECT_EQ(row.continued, HasPart("pkg-99.bin"));
        engine.SetStep(StepResume);
        ASSERT_TRUE(steps->WaitFor("4 0"));
        engine.ResetDownload();
        engine.SetStep(StepDownload);
        ASSERT_TRUE(kxtest::WaitFor([&] { return steps->Count("6 0") + steps->Count("6 8") > 0; }));
        ASSERT_EQ(1u, steps->Count("6 0")) << ::testing::PrintToString(steps->All());
        const auto asked = server.Server().RequestsTo("/q/pkg-99.bin");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(row.continued ? "bytes=" + std::to_string(part) + "-" : std::string("-"), asked.back().range);
        EXPECT_TRUE(row.next.bytes == kxtest::ReadFile(Folder() + "/pkg-99.bin"));
        unlink((Folder() + "/pkg-99.bin").c_str());
        // Nothing but the package is left once it is complete.
        EXPECT_TRUE(kxtest::ListFolder(Folder()).empty()) << ::testing::PrintToString(kxtest::ListFolder(Folder()));
    }
}

// A download cut, reset or stalled mid-body (the server answered, then
// stopped), then the user's retry as the screens make it: a check, then a
// start, or a resume. The end tells the cut apart from a server that never
// answered; the retry asks for the rest with a Range request from the
// part's size (a server answering it with 200 sends the whole file, taken
// from its first byte), and the file is the package.
TEST_F(HttpGetTest, ARetryAfterACutContinuesThePart)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    struct Row
    {
        const char* what;
        std::string first; // how the first answer breaks off
        DownloadEnd end;
        LiveUpdateStep retry;
    };
    const Row rows[] = {
        {"a cut, then a start", R"({"cut_after": 40960, "cut_once": true})", EndCut, StepStart},
        {"a reset, then a start", R"({"reset_after": 40960, "cut_once": true})", EndCut, StepStart},
        {"a stall, then a start", R"({"piece": 4096, "hold_after": 40960, "cut_once": true})", EndCut, StepStart},
        {"a cut, then a resume", R"({"cut_after": 40960, "cut_once": true})", EndCut, StepResume},
        {"a cut, then a server that answers 200", R"({"cut_after": 40960, "cut_once": true, "ranges": false})",
         EndCut, StepStart},
        {"no answer at all", R"({"close": true})", EndUnreached, StepStart},
    };
    ASSERT_TRUE(Init(server.Url("q/")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
        server.Publish("q/pkg-99.bin", p.bytes, row.first);
        const size_t before = server.Server().RequestsTo("/q/pkg-99.bin").size();
        ASSERT_TRUE(CheckedAndStarted());
        engine.ResetDownload();
        engine.SetStep(StepDownload);
        ASSERT_TRUE(steps->WaitFor("6 4")) << ::testing::PrintToString(steps->All());
        EXPECT_EQ(row.end, engine.GetDownloadEnd());
        EXPECT_FALSE(engine.IsDownloadRunning());
        if (row.end != EndCut) {
            RemoveEverything();
            continue;
        }
        const unsigned long long part = kxtest::ReadFile(Folder() + "/pkg-99.bin.part").size();
        ASSERT_GT(part, 0u);
        ASSERT_LT(part, p.size);
        EXPECT_EQ(part, Here());

        if (row.retry == StepStart) {
            ASSERT_TRUE(CheckedAndStarted());
            EXPECT_EQ(part, Here()) << "the check offers what is here";
        } else {
            steps->Clear();
            engine.SetStep(StepResume);
            ASSERT_TRUE(steps->WaitFor("4 0"));
        }
        engine.ResetDownload();
        engine.SetStep(StepDownload);
        ASSERT_TRUE(Ended());
        ASSERT_EQ(1u, steps->Count("6 0")) << ::testing::PrintToString(steps->All());
        EXPECT_EQ(EndNone, engine.GetDownloadEnd());
        const auto asked = server.Server().RequestsTo("/q/pkg-99.bin");
        ASSERT_EQ(before + 2, asked.size());
        EXPECT_EQ("-", asked[before].range);
        EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
        EXPECT_EQ(p.sha256, kxtest::UpdateServer::PackageOf(kxtest::ReadFile(Folder() + "/pkg-99.bin")).sha256);
        RemoveEverything();
    }
}

// A part that cannot continue the package is fetched again from its first
// byte, never appended to: one as long as the package or longer, and one
// whose record says it was started for another package.
TEST_F(HttpGetTest, APartThatCannotContinueThePackageIsDiscarded)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(64 * 1024);
    const kxtest::Package other = kxtest::UpdateServer::MakePackage(64 * 1024, 9);
    struct Row
    {
        const char* what;
        std::function<void()> spoil; // after a cut, before the retry
    };
    const std::vector<Row> rows = {
        {"a part longer than the package",
         [&] { kxtest::WriteFile(Folder() + "/pkg-99.bin.part", p.bytes + std::string(100, 'x')); }},
        {"a part as long as the package", [&] { kxtest::WriteFile(Folder() + "/pkg-99.bin.part", other.bytes); }},
        {"a record of another package",
         [&] {
             kxtest::WriteFile(Folder() + "/#started", Descriptor(other, "99.0.0.1", "pkg-99.bin", other.sha256));
         }},
    };
    ASSERT_TRUE(Init(server.Url("q/")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.Publish("q/update.txt", Descriptor(p, "99.0.0.1", "pkg-99.bin", p.sha256));
        server.Publish("q/pkg-99.bin", p.bytes, R"({"cut_after": 20480, "cut_once": true})");
        const size_t before = server.Server().RequestsTo("/q/pkg-99.bin").size();
        ASSERT_TRUE(CheckedAndStarted());
        engine.SetStep(StepDownload);
        ASSERT_TRUE(steps->WaitFor("6 4"));
        ASSERT_EQ(EndCut, engine.GetDownloadEnd());
        row.spoil();

        // Started again without a check: what was found stays.
        steps->Clear();
        engine.SetStep(StepStart);
        ASSERT_TRUE(steps->WaitFor("3 0"));
        engine.SetStep(StepDownload);
        ASSERT_TRUE(Ended());
        ASSERT_EQ(1u, steps->Count("6 0")) << ::testing::PrintToString(steps->All());
        const auto asked = server.Server().RequestsTo("/q/pkg-99.bin");
        ASSERT_EQ(before + 2, asked.size());
        EXPECT_EQ("-", asked.back().range);
        EXPECT_TRUE(p.bytes == kxtest::ReadFile(Folder() + "/pkg-99.bin"));
        RemoveEverything();
    }
}

} // namespace
