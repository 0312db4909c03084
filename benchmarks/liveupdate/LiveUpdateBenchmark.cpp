// Live update's costs against the local HTTPS update server:
// - a 200 MiB package downloaded and verified (size, CRC-32, SHA-256) by
//   the download client, beside `curl -o` then `sha256sum` of the same
//   file in the same run (the counter "ratio" is ours over theirs; the
//   target is 1.25 at most);
// - a check of four upgraders (the software one and three firmware ones),
//   wall time from the request to the last answer;
// - the checked extraction of a 100 MiB firmware package (its size, CRC-32
//   and SHA-256 again, then the bounded extraction into a private folder)
//   beside `unzip -q` of the same package in the same run (the counter
//   "ratio" is ours over theirs; the target is 1.5 at most).
// Figures are printed, never asserted.
#include "liveupdate/LiveUpdateWorld.h"

#include "liveupdate/LiveUpdatePluginManager.h"
#include "liveupdate/Plugin.h"
#include "support/Wait.h"
#include "webclient/HttpGetFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>

namespace {

const size_t c_uPackage = 200u * 1024 * 1024;

// The package, its digests and the server, made once.
struct Fixture
{
    Fixture()
    {
        std::ofstream out(server.Documents() + "/big.bin", std::ios::binary);
        std::vector<char> block(1 << 20);
        unsigned int x = 12345;
        WebClient::FileDigest digest;
        for (size_t done = 0; done < c_uPackage; done += block.size()) {
            for (char& c : block) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 16);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            digest.Update(block.data(), block.size());
        }
        check.size = c_uPackage;
        check.crc = digest.Crc32();
        check.sha256 = digest.Sha256Hex();
    }
    kxtest::TestCaScope ca;
    kxtest::UpdateServer server;
    kxtest::TempDir target;
    WebClient::PackageCheck check;
};

Fixture& Shared()
{
    static Fixture* fixture = new Fixture();
    return *fixture;
}

double s_dOurs = 0, s_dTheirs = 0;

class EndWaiter : public WebClient::HttpGetFileEvent
{
public:
    void OnDownloadProgress(WebClient::DownloadInfosPtr infos) override
    {
        if (infos->m_nState != WebClient::DownloadInfos::c_nStateDownloading) {
            state = infos->m_nState;
            ended.Signal();
        }
    }
    Toolkit::EventObject ended{false, false};
    int state = 0;
};

void BM_DownloadAndVerify200MiB(benchmark::State& state)
{
    Fixture& f = Shared();
    WebClient::HttpGetFile client;
    Toolkit::smart_ptr<EndWaiter, Toolkit::smart_ptr_policy> waiter(new EndWaiter);
    client.AddListener(WebClient::HttpGetFileEventPtr(waiter));
    const std::wstring folder = Toolkit::UTF8::ToUNICODE(TString<char>(f.target.File("ours").c_str())).c_str();
    for (auto _ : state) {
        unlink(f.target.File("ours/big.bin").c_str());
        waiter->ended.Reset();
        const auto start = std::chrono::steady_clock::now();
        client.DownloadUpdate(f.server.WUrl(), folder, L"big.bin", false, f.check);
        waiter->ended.Wait(Toolkit::c_uWaitForever);
        s_dOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s_dOurs);
        if (waiter->state != WebClient::DownloadInfos::c_nStateCompleted)
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c_uPackage));
    state.counters["ratio"] = s_dTheirs > 0 ? s_dOurs / s_dTheirs : 0;
}

void BM_CurlThenSha256sum200MiB(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int curl = kxtest::RunCommand({"curl", "-s", "--cacert", kxtest::HttpServer::CaFile(), "-o",
                                             f.target.File("curl.bin"), f.server.Url("big.bin")});
        std::string sum;
        const int sha = kxtest::RunCommand({"sha256sum", f.target.File("curl.bin")}, &sum);
        s_dTheirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s_dTheirs);
        if (curl != 0 || sha != 0)
            state.SkipWithError("curl or sha256sum failed (is curl installed?)");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c_uPackage));
}

void BM_CheckOfFourUpgraders(benchmark::State& state)
{
    lutest::LiveUpdateWorld world;
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(1024);
    world.server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg.zip", p));
    world.server.Publish("q/fw/linux/fwdescriptors.xml",
                         "<L><Link Manufacturer=\"KXTEST\" Model=\"KX-FW\" relativeUrl=\"KXTest/KX-FW.xml\"/></L>");
    world.Prefs()->Set("UpdateChecking", false);
    lutest::ControllerScope controller;
    controller->Start();
    auto manager = Toolkit::Instance<LiveUpdateLib::LiveUpdatePluginManager>();
    for (unsigned long long imei : {1ULL, 2ULL, 3ULL})
        manager->LoadFWUpgrader(L"KXTest", imei);
    for (auto _ : state) {
        const size_t from = controller.heard->Size();
        const auto start = std::chrono::steady_clock::now();
        controller->StartControlAvailabilityOfUpdates(LiveUpdateLib::CHECK_ALL);
        controller.heard->WaitUntil([&](const std::vector<std::string>& all) {
            size_t answers = 0;
            for (size_t i = from; i < all.size(); ++i)
                answers += all[i].compare(0, 6, "found ") == 0;
            return answers >= 4;
        }, std::chrono::milliseconds(60000));
        kxtest::WaitFor([&] { return controller->IsCheckCompleted(); }, std::chrono::milliseconds(60000));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// A 100 MiB package of four firmware files, as vendors zip them.
struct ZipFixture
{
    ZipFixture()
    {
        std::map<std::string, std::string> entries;
        unsigned int x = 777;
        for (int file = 0; file < 4; ++file) {
            std::string bytes(25u * 1024 * 1024, '\0');
            for (char& c : bytes) {
                x = x * 1103515245u + 12345u;
                c = static_cast<char>(x >> 16);
            }
            entries["part" + std::to_string(file) + ".bin"] = bytes;
        }
        package = kxtest::UpdateServer::ZipPackage(entries, work);
        path = work.File("package.zip");
        check.size = package.size;
        check.crc = package.crc;
        check.sha256 = Toolkit::UTF8::ToUNICODE(TString<char>(package.sha256.c_str()));
    }
    kxtest::TempDir work;
    kxtest::Package package;
    std::string path;
    WebClient::PackageCheck check;
};

ZipFixture& SharedZip()
{
    static ZipFixture* fixture = new ZipFixture();
    return *fixture;
}

double s_dExtractOurs = 0, s_dExtractTheirs = 0;

void BM_UnzipQ100MiB(benchmark::State& state)
{
    ZipFixture& z = SharedZip();
    for (auto _ : state) {
        kxtest::TempDir out;
        const auto start = std::chrono::steady_clock::now();
        const int rc = kxtest::RunCommand({"unzip", "-q", "-o", z.path, "-d", out.Path()});
        s_dExtractTheirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s_dExtractTheirs);
        if (rc != 0)
            state.SkipWithError("unzip failed (is unzip installed?)");
    }
}

void BM_CheckedExtraction100MiB(benchmark::State& state)
{
    ZipFixture& z = SharedZip();
    lutest::LiveUpdateWorld world;
    LiveUpdateLib::FWPlugin upgrader;
    WebClient::HttpGetFile client;
    const TString<wchar_t> zip = Toolkit::UTF8::ToUNICODE(TString<char>(z.path.c_str()));
    for (auto _ : state) {
        kxtest::TempDir out;
        const TString<wchar_t> folder = Toolkit::UTF8::ToUNICODE(TString<char>(out.Path().c_str()));
        int count = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = client.CheckPackage(zip, z.check) && upgrader.ExtractZipFileIntoDirectory(false, zip, folder, count);
        s_dExtractOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s_dExtractOurs);
        if (!ok || count != 4)
            state.SkipWithError("checked extraction failed");
    }
    if (s_dExtractTheirs > 0)
        state.counters["ratio"] = s_dExtractOurs / s_dExtractTheirs;
}

} // namespace

BENCHMARK(BM_UnzipQ100MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckedExtraction100MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CurlThenSha256sum200MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DownloadAndVerify200MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckOfFourUpgraders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
