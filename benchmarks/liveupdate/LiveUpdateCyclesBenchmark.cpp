// Resident memory over 100 rounds of what a long-running program does
// again and again: a software check against the local HTTPS update server,
// then the download of the package it found (the package removed after
// each round, so every round downloads it in full). The counters are the
// resident set after ten rounds of warm-up and its growth over the ninety
// after; a set that grows in each of the nine tens of rounds, by more than
// a megabyte in all, is reported as an error (a leak per round).
#include "liveupdate/LiveUpdateWorld.h"

#include "liveupdate/LiveUpdatePluginManager.h"
#include "liveupdate/Plugin.h"
#include "support/ResidentMemory.h"
#include "support/Wait.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace LiveUpdateLib;

const int c_nRounds = 100;
const int c_nWarmUp = 10;

void BM_ResidentMemoryOverCheckAndDownloadRounds(benchmark::State& state)
{
    lutest::LiveUpdateWorld world;
    if (!world.server.Running()) {
        state.SkipWithError("no update server");
        return;
    }
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(256 * 1024);
    world.server.Publish("q/linux/pkg-99.bin", p.bytes);
    world.server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    world.Prefs()->Set("UpdateChecking", false);
    lutest::ControllerScope controller;
    controller->Start();
    auto id = [] { return Toolkit::Instance<LiveUpdatePluginManager>()->GetSWFirstPlugin()->GetId(); };

    for (auto _ : state) {
        std::vector<long> tens;
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < c_nRounds; ++round) {
            size_t from = controller.heard->Size();
            controller->StartControlAvailabilityOfUpdates(CHECK_SOFTWARE);
            if (controller.heard->WaitAnswer(id(), from, std::chrono::milliseconds(60000)) != SW_DOWNLOAD_NEW) {
                state.SkipWithError(("round " + std::to_string(round) + ": no new update found").c_str());
                return;
            }
            kxtest::WaitFor([&] { return controller->IsCheckCompleted(); }, std::chrono::milliseconds(60000));
            from = controller.heard->Size();
            controller->StartDownload({LiveUpdateInfosPtr(new LiveUpdateInfos(controller.heard->LastFound(id())))});
            if (!controller.heard->WaitDownload(id(), INSTALL, from, std::chrono::milliseconds(60000))) {
                state.SkipWithError(("round " + std::to_string(round) + ": the download did not end").c_str());
                return;
            }
            for (const std::string& name : kxtest::ListFolder(world.SoftwareFolder()))
                unlink((world.SoftwareFolder() + "/" + name).c_str());
            if (round + 1 >= c_nWarmUp && (round + 1) % 10 == 0)
                tens.push_back(kxtest::ResidentKb());
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (world.server.Server().RequestsTo("/q/linux/pkg-99.bin").size() < static_cast<size_t>(c_nRounds)) {
            state.SkipWithError("a round took the package from somewhere else than the server");
            return;
        }
        bool steady = true;
        for (size_t i = 1; i < tens.size(); ++i)
            steady = steady && tens[i] > tens[i - 1];
        const long growth = tens.back() - tens.front();
        state.counters["rss_after_warm_up_kB"] = static_cast<double>(tens.front());
        state.counters["rss_growth_kB"] = static_cast<double>(growth);
        if (steady && growth > 1024)
            state.SkipWithError(
                ("resident memory grew in every ten rounds, " + std::to_string(growth) + " kB").c_str());
    }
}
BENCHMARK(BM_ResidentMemoryOverCheckAndDownloadRounds)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
