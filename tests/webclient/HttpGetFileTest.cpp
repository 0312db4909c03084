// The download client against the local HTTPS update server: descriptors
// and packages land in a private folder under their last name only, a
// package takes its name only once its size, CRC-32 and SHA-256 match,
// every transfer is bounded, pause acts at once and a resume continues
// the part file with a Range request, or starts it again when the server
// will not continue it; an address reaches the log without its user,
// password or token.
#include "webclient/HttpGetFile.h"

#include "webclient/FileDigest.h"

#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/SettingScope.h"
#include "support/TempDir.h"
#include "support/TestCaScope.h"
#include "support/UpdateServer.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace {

using WebClient::DownloadInfos;

std::wstring W(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// Every report as "<id> <state> <error> <received>".
class Reports : public WebClient::HttpGetFileEvent, public kxtest::Recorder<std::string>
{
public:
    void OnDownloadProgress(WebClient::DownloadInfosPtr infos) override
    {
        Add(std::to_string(infos->m_uTransferId) + " " + std::to_string(infos->m_nState) + " " +
            std::to_string(infos->m_nErrorCode) + " " + std::to_string(infos->m_u64Received));
    }
    // The final report of transfer `id` (state 2, 3 or 4), "" when none yet.
    std::string End(unsigned int id) const
    {
        for (const std::string& r : All()) {
            const std::string prefix = std::to_string(id) + " ";
            if (r.compare(0, prefix.size(), prefix) == 0 && r[prefix.size()] != '1')
                return r.substr(prefix.size());
        }
        return std::string();
    }
    bool WaitEnd(unsigned int id, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000))
    {
        return kxtest::WaitFor([&] { return !End(id).empty(); }, deadline);
    }
};

WebClient::TransferBounds FastBounds()
{
    WebClient::TransferBounds b;
    // Short enough for the silent and dripping servers, long enough for a
    // loaded machine.
    b.descriptorTimeoutMs = 8000;
    b.connectTimeoutMs = 8000;
    b.lowSpeedBytes = 200;
    b.lowSpeedSeconds = 3;
    b.progressIntervalMs = 20;
    return b;
}

class HttpGetFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Running()) << server.Server().Output();
        client.AddListener(reports);
    }
    void TearDown() override { client.ReleaseClient(); }

    std::string Local(const std::string& name) const { return folder.Path() + "/dl/" + name; }
    std::wstring Folder() const { return W(folder.Path() + "/dl"); }
    WebClient::PackageCheck Check(const kxtest::Package& p) const
    {
        WebClient::PackageCheck c;
        c.size = p.size;
        c.crc = p.crc;
        c.sha256 = W(p.sha256);
        return c;
    }
    static bool Exists(const std::string& path)
    {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }

    kxtest::TestCaScope ca;
    kxtest::SettingScope<WebClient::TransferBounds> bounds{FastBounds()};
    kxtest::UpdateServer server;
    kxtest::TempDir folder;
    WebClient::HttpGetFile client;
    Toolkit::smart_ptr<Reports, Toolkit::smart_ptr_policy> reports{new Reports};
};

TEST_F(HttpGetFileTest, ADescriptorLandsUnderItsLastNameInAPrivateFolder)
{
    server.Publish("fw/linux/KXTest/KX-FW.xml", "<FWDescriptor/>");
    const unsigned int id = client.DownloadDescription(server.WUrl("fw/linux/"), Folder(), L"KXTest/KX-FW.xml");
    ASSERT_NE(0u, id);
    TString<wchar_t> path;
    DownloadInfos end;
    ASSERT_TRUE(client.WaitingDownloadDescriptionCompleted(id, path, &end));
    EXPECT_EQ(W(Local("KX-FW.xml")), std::wstring(path.c_str()));
    EXPECT_EQ("<FWDescriptor/>", kxtest::ReadFile(Local("KX-FW.xml")));
    EXPECT_EQ(id, end.m_uTransferId);
    EXPECT_FALSE(Exists(Local("KX-FW.xml.part")));
    struct stat st;
    ASSERT_EQ(0, lstat((folder.Path() + "/dl").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
    // Each transfer has an id of its own, carried by its reports.
    const unsigned int second = client.DownloadDescription(server.WUrl("fw/linux/"), Folder(), L"KXTest/KX-FW.xml");
    EXPECT_NE(id, second);
    ASSERT_TRUE(reports->WaitEnd(second));
    EXPECT_EQ("2 0 15", reports->End(id));
}

TEST_F(HttpGetFileTest, RefusedDescriptorsAskNothingOrKeepNothing)
{
    server.Publish("ok.xml", "<a/>");
    server.Publish("moved.xml", "", R"({"status": 302, "headers": [["Location", "http://127.0.0.1/ok.xml"]]})");
    server.Publish("big.xml", std::string(64 * 1024 + 1, 'x'));
    server.Publish("big-undeclared.xml", std::string(200 * 1024, 'x'), R"({"length": -1})");
    server.Publish("silent.xml", "<a/>", R"({"hang": 30})");
    struct Row
    {
        const char* what;
        std::string base;
        std::wstring name;
        int error;
        bool asks;
    };
    const Row rows[] = {
        {"http base URL", server.Server().HttpUrl("/"), L"ok.xml", DownloadInfos::c_nErrorRefused, false},
        {"unconfigured .invalid host", "https://updates.example.invalid/", L"ok.xml", DownloadInfos::c_nErrorConnect, false},
        {"traversal", server.Url(), L"../ok.xml", DownloadInfos::c_nErrorRefused, false},
        {"absolute name", server.Url(), L"/etc/passwd", DownloadInfos::c_nErrorRefused, false},
        {"query in the name", server.Url(), L"ok.xml?x=1", DownloadInfos::c_nErrorRefused, false},
        {"redirection", server.Url(), L"moved.xml", DownloadInfos::c_nErrorHttpStatus, true},
        {"missing", server.Url(), L"absent.xml", DownloadInfos::c_nErrorHttpStatus, true},
        {"over 64 KiB announced", server.Url(), L"big.xml", DownloadInfos::c_nErrorTooLarge, true},
        {"over 64 KiB sent", server.Url(), L"big-undeclared.xml", DownloadInfos::c_nErrorTooLarge, true},
        {"never answered", server.Url(), L"silent.xml", DownloadInfos::c_nErrorConnectionLost, true},
    };
    for (const Row& row : rows) {
        const size_t before = server.Server().Requests().size();
        const auto start = std::chrono::steady_clock::now();
        const unsigned int id = client.DownloadDescription(W(row.base), Folder(), row.name);
        ASSERT_NE(0u, id) << row.what;
        TString<wchar_t> path;
        DownloadInfos end;
        EXPECT_FALSE(client.WaitingDownloadDescriptionCompleted(id, path, &end)) << row.what;
        EXPECT_LT(kxtest::ElapsedMs(start), 20000) << row.what;
        EXPECT_EQ(DownloadInfos::c_nStateFailed, end.m_nState) << row.what;
        EXPECT_EQ(row.error, end.m_nErrorCode) << row.what;
        EXPECT_EQ(row.asks, server.Server().Requests().size() > before) << row.what;
    }
    EXPECT_TRUE(kxtest::ListFolder(folder.Path() + "/dl").empty());
}

// A user, a password or a token in an update address never reaches the
// log: the address is logged as scheme, host, port and path.
TEST_F(HttpGetFileTest, AnAddressIsLoggedWithoutItsUserPasswordOrToken)
{
    struct Row
    {
        const char* what;
        std::string base;
        std::wstring shown;
    };
    const Row rows[] = {
        {"unconfigured .invalid host", "https://upd-user:s3cret-pw@updates.example.invalid/q?token=t0ken-value",
         L"No update server is configured [https://updates.example.invalid/q]"},
        {"no server on the port", "https://upd-user:s3cret-pw@127.0.0.1:1/q/?token=t0ken-value",
         L"Download of https://127.0.0.1:1/q/"},
    };
    for (const Row& row : rows) {
        kxtest::Log().Clear();
        const unsigned int id = client.DownloadDescription(W(row.base), Folder(), L"ok.xml");
        ASSERT_NE(0u, id) << row.what;
        TString<wchar_t> path;
        EXPECT_FALSE(client.WaitingDownloadDescriptionCompleted(id, path)) << row.what;
        EXPECT_TRUE(kxtest::Log().Contains(row.shown)) << row.what;
        for (const wchar_t* secret : {L"upd-user", L"s3cret-pw", L"t0ken-value"})
            EXPECT_FALSE(kxtest::Log().Contains(secret)) << row.what;
    }
}

TEST_F(HttpGetFileTest, APackageTakesItsNameOnlyWhenSizeCrcAndDigestMatch)
{
    const kxtest::Package good = kxtest::UpdateServer::MakePackage(300 * 1024);
    server.Publish("pkg.bin", good.bytes);
    kxtest::Package longer = good;
    longer.bytes += "tail";
    server.Publish("longer.bin", longer.bytes);
    server.Publish("undeclared.bin", longer.bytes, R"({"length": -1})");
    struct Row
    {
        const char* what;
        std::wstring name;
        WebClient::PackageCheck check;
        int state;
        int error;
        bool asks;
    };
    WebClient::PackageCheck wrongSha = Check(good), wrongCrc = Check(good), noSha = Check(good);
    wrongSha.sha256[0] = wrongSha.sha256[0] == L'0' ? L'1' : L'0';
    wrongCrc.crc ^= 1;
    noSha.sha256.clear();
    WebClient::PackageCheck shortSha = Check(good), noSize = Check(good);
    shortSha.sha256 = shortSha.sha256.substr(0, 63);
    noSize.size = 0;
    const int failed = DownloadInfos::c_nStateFailed;
    const Row rows[] = {
        {"another digest", L"pkg.bin", wrongSha, failed, DownloadInfos::c_nErrorVerification, true},
        {"another CRC", L"pkg.bin", wrongCrc, failed, DownloadInfos::c_nErrorVerification, true},
        {"announced longer", L"longer.bin", Check(good), failed, DownloadInfos::c_nErrorTooLarge, true},
        {"sent longer", L"undeclared.bin", Check(good), failed, DownloadInfos::c_nErrorTooLarge, true},
        // Size and CRC alone are no proof: nothing is asked.
        {"no digest", L"pkg.bin", noSha, failed, DownloadInfos::c_nErrorRefused, false},
        {"a digest of 63 digits", L"pkg.bin", shortSha, failed, DownloadInfos::c_nErrorRefused, false},
        {"no size", L"pkg.bin", noSize, failed, DownloadInfos::c_nErrorRefused, false},
        {"as described", L"pkg.bin", Check(good), DownloadInfos::c_nStateCompleted, 0, true},
    };
    for (const Row& row : rows) {
        const std::string local = Local(std::string(row.name.begin(), row.name.end()));
        unlink(local.c_str());
        const size_t asked = server.Server().Requests().size();
        const unsigned int id = client.DownloadUpdate(server.WUrl(), Folder(), row.name, false, row.check);
        ASSERT_TRUE(reports->WaitEnd(id)) << row.what;
        EXPECT_EQ(std::to_string(row.state) + " " + std::to_string(row.error),
                  reports->End(id).substr(0, reports->End(id).rfind(' ')))
            << row.what;
        EXPECT_EQ(row.state == DownloadInfos::c_nStateCompleted, Exists(local)) << row.what;
        EXPECT_FALSE(Exists(local + ".part")) << row.what;
        EXPECT_EQ(row.asks, server.Server().Requests().size() > asked) << row.what;
    }
    EXPECT_TRUE(good.bytes == kxtest::ReadFile(Local("pkg.bin")));
    EXPECT_TRUE(client.CheckPackage(W(Local("pkg.bin")), Check(good)));
    EXPECT_FALSE(client.CheckPackage(W(Local("pkg.bin")), noSha));
    EXPECT_TRUE(client.CheckCRC(W(Local("pkg.bin")), good.crc));
}

TEST_F(HttpGetFileTest, PauseActsAtOnceAndResumeAsksTheRestWithARange)
{
    // The server holds at half until the client lets go: the pause lands in
    // a running transfer however slow the machine is.
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(256 * 1024);
    server.Publish("slow.bin", p.bytes, R"({"piece": 8192, "hold_after": 131072})");
    const unsigned int id = client.DownloadUpdate(server.WUrl(), Folder(), L"slow.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitUntil([&](const std::vector<std::string>& all) {
        for (const std::string& r : all)
            if (r.compare(0, std::to_string(id).size() + 3, std::to_string(id) + " 1 ") == 0 &&
                std::stoull(r.substr(r.rfind(' ') + 1)) >= p.size / 4)
                return true;
        return false;
    }));
    const auto paused = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.PauseDownload());
    ASSERT_TRUE(reports->WaitEnd(id, std::chrono::milliseconds(2000)));
    // Within 200 ms (the wait is woken); the slack is for a loaded machine.
    EXPECT_LT(kxtest::ElapsedMs(paused), 600);
    EXPECT_EQ('4', reports->End(id)[0]);
    const std::string part = kxtest::ReadFile(Local("slow.bin.part"));
    ASSERT_GE(part.size(), p.size / 4);
    EXPECT_TRUE(p.bytes.substr(0, part.size()) == part);
    EXPECT_FALSE(Exists(Local("slow.bin")));

    server.Publish("slow.bin", p.bytes);
    const unsigned int resumed = client.DownloadUpdate(server.WUrl(), Folder(), L"slow.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(resumed));
    EXPECT_EQ('2', reports->End(resumed)[0]) << reports->End(resumed);
    EXPECT_TRUE(p.bytes == kxtest::ReadFile(Local("slow.bin")));
    const auto asked = server.Server().RequestsTo("/slow.bin");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("-", asked[0].range);
    EXPECT_EQ("bytes=" + std::to_string(part.size()) + "-", asked[1].range);
}

// Bytes that arrive in a burst inside one report interval, then a silence
// (a stalled mobile link): the report of them comes during the silence,
// not only with the next bytes.
TEST_F(HttpGetFileTest, WhatArrivedBeforeASilenceIsReportedDuringIt)
{
    WebClient::TransferBounds slowReports = kxtest::HeldTransferBounds();
    slowReports.progressIntervalMs = 300;
    kxtest::SettingScope<WebClient::TransferBounds> held(slowReports);
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(256 * 1024);
    server.Publish("burst.bin", p.bytes, R"({"piece": 8192, "hold_after": 65536})");
    const unsigned int id = client.DownloadUpdate(server.WUrl(), Folder(), L"burst.bin", true, Check(p));
    EXPECT_TRUE(reports->WaitFor(std::to_string(id) + " 1 0 65536")) << ::testing::PrintToString(reports->All());
    EXPECT_EQ("", reports->End(id));
    EXPECT_TRUE(client.PauseDownload());
    ASSERT_TRUE(reports->WaitEnd(id));
    EXPECT_EQ('4', reports->End(id)[0]);
}

TEST_F(HttpGetFileTest, APartAfterACutIsStartedAgainWhenTheServerIgnoresRange)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(200 * 1024);
    server.Publish("cut.bin", p.bytes, R"({"cut_after": 81920, "cut_once": true, "ranges": false})");
    const unsigned int cut = client.DownloadUpdate(server.WUrl(), Folder(), L"cut.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(cut));
    EXPECT_EQ("3 13", reports->End(cut).substr(0, 4));
    EXPECT_EQ(81920u, kxtest::ReadFile(Local("cut.bin.part")).size());

    const unsigned int again = client.DownloadUpdate(server.WUrl(), Folder(), L"cut.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(again));
    EXPECT_EQ('2', reports->End(again)[0]) << reports->End(again);
    EXPECT_TRUE(p.bytes == kxtest::ReadFile(Local("cut.bin")));
    const auto asked = server.Server().RequestsTo("/cut.bin");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("bytes=81920-", asked[1].range);
}

// A resume the server refuses: the transfer ends in error without a
// running report of the part it already had.
TEST_F(HttpGetFileTest, ARefusedResumeReportsNoProgress)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(200 * 1024);
    server.Publish("cut.bin", p.bytes, R"({"cut_after": 81920})");
    const unsigned int cut = client.DownloadUpdate(server.WUrl(), Folder(), L"cut.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(cut));
    ASSERT_EQ(81920u, kxtest::ReadFile(Local("cut.bin.part")).size());

    server.Publish("cut.bin", p.bytes, R"({"status": 404})");
    const unsigned int refused = client.DownloadUpdate(server.WUrl(), Folder(), L"cut.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(refused));
    EXPECT_EQ('3', reports->End(refused)[0]) << reports->End(refused);
    for (const std::string& r : reports->All())
        EXPECT_NE(0u, r.find(std::to_string(refused) + " 1 ")) << ::testing::PrintToString(reports->All());
}

TEST_F(HttpGetFileTest, ADripEndsAsABrokenConnectionAndAStopEndsEveryTransfer)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4096);
    server.Publish("drip.bin", p.bytes, R"({"piece": 1, "delay": 0.5})");
    const auto start = std::chrono::steady_clock::now();
    const unsigned int id = client.DownloadUpdate(server.WUrl(), Folder(), L"drip.bin", true, Check(p));
    ASSERT_TRUE(reports->WaitEnd(id));
    EXPECT_EQ("3 13", reports->End(id).substr(0, 4));
    EXPECT_LT(kxtest::ElapsedMs(start), 20000);

    // A transfer that never gets an answer and one queued behind it: both
    // end with the pause.
    server.Publish("silent.bin", p.bytes, R"({"hang": 60})");
    const unsigned int first = client.DownloadUpdate(server.WUrl(), Folder(), L"silent.bin", false, Check(p));
    const unsigned int queued = client.DownloadDescription(server.WUrl(), Folder(), L"silent.bin");
    ASSERT_TRUE(kxtest::WaitFor([&] { return !server.Server().RequestsTo("/silent.bin").empty(); }));
    const auto paused = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.PauseDownload());
    TString<wchar_t> path;
    EXPECT_FALSE(client.WaitingDownloadDescriptionCompleted(queued, path));
    ASSERT_TRUE(reports->WaitEnd(first, std::chrono::milliseconds(2000)));
    // Within 200 ms (the wait is woken); the slack is for a loaded machine.
    EXPECT_LT(kxtest::ElapsedMs(paused), 600);
    EXPECT_EQ('4', reports->End(first)[0]);
    EXPECT_EQ('4', reports->End(queued)[0]);
}

TEST_F(HttpGetFileTest, NothingIsWrittenThroughALinkAtThePackagesName)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(1024);
    server.Publish("pkg.bin", p.bytes);
    kxtest::TempDir canary;
    kxtest::WriteFile(canary.File("target"), "canary");
    ASSERT_EQ(0, mkdir((folder.Path() + "/dl").c_str(), 0700));
    for (const std::string& name : {std::string("pkg.bin"), std::string("pkg.bin.part")}) {
        ASSERT_EQ(0, symlink(canary.File("target").c_str(), Local(name).c_str()));
        const unsigned int id = client.DownloadUpdate(server.WUrl(), Folder(), L"pkg.bin", true, Check(p));
        ASSERT_TRUE(reports->WaitEnd(id)) << name;
        EXPECT_EQ("3 23", reports->End(id).substr(0, 4)) << name;
        EXPECT_EQ("canary", kxtest::ReadFile(canary.File("target"))) << name;
        unlink(Local(name).c_str());
    }
}

// The digests against independent tools: sha256sum and zlib (python3).
TEST(FileDigestTest, AgreesWithSha256sumAndZlib)
{
    kxtest::TempDir dir;
    for (size_t size : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(4095), size_t(1 << 20) + 3}) {
        const kxtest::Package p = kxtest::UpdateServer::MakePackage(size, static_cast<unsigned int>(size));
        kxtest::WriteFile(dir.File("f"), p.bytes);
        std::string sha, crc;
        ASSERT_EQ(0, kxtest::RunCommand({"sha256sum", dir.File("f")}, &sha));
        ASSERT_EQ(0, kxtest::RunCommand({"/usr/bin/python3", "-c",
                                         "import sys,zlib;print(zlib.crc32(open(sys.argv[1],'rb').read()))",
                                         dir.File("f")},
                                        &crc));
        WebClient::FileDigest digest;
        ASSERT_TRUE(digest.ReadFile(W(dir.File("f"))));
        EXPECT_EQ(sha.substr(0, 64), Toolkit::UTF8::ToUTF8(digest.Sha256Hex()).c_str()) << size;
        EXPECT_EQ(std::stoull(crc), digest.Crc32()) << size;
        EXPECT_EQ(size, digest.Size());
    }
}

} // namespace
