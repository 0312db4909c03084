// The network choice's manager:
//  - a burst of 200 network updates from a monitor, each rebuilding and
//    sorting both lists with the automatic Wi-Fi strategy, over 50 present
//    networks;
//  - an automatic-connection request (the strategy's switch turned on) to the
//    network connected, on a test monitor whose network connects at once
//    (no delay before the attempt): the thread pool's pick-up and the walk.
#include "VoravTestSupport.h"

#include "support/Wait.h"

#include <benchmark/benchmark.h>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

void BM_BurstOf200NetworkUpdates(benchmark::State& state)
{
    VoravEnvironment env({Plugins::WifiMonitor, Plugins::RealStrategy});
    if (!env.Manager().Start()) {
        state.SkipWithError("the manager did not start");
        return;
    }
    TestMonitor& monitor = env.Monitor(TechnologyWifi);
    const int present = static_cast<int>(state.range(0));
    for (int i = 0; i < present; ++i)
        monitor.Add(WifiNet(L"net" + std::to_wstring(i), static_cast<unsigned int>(i * 7 % 100)));
    unsigned int quality = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i)
            monitor.Update(L"net" + std::to_wstring(i % present), ++quality % 100);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    env.Manager().Stop();
}
BENCHMARK(BM_BurstOf200NetworkUpdates)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RequestToConnected(benchmark::State& state)
{
    ManagerDelays delays = FastDelays();
    delays.autoConnection = 0;
    VoravEnvironment env({Plugins::WifiMonitor, Plugins::Strategy}, delays);
    StrategyConfig config;
    config.autoFirst = TechnologyWifi;
    World::Get().SetStrategy(config);
    if (!env.Manager().Start()) {
        state.SkipWithError("the manager did not start");
        return;
    }
    env.Manager().EnableAutoConnectionFromStrategy(false);
    TestNetworkPtr network = WifiNet(L"w");
    env.Monitor(TechnologyWifi).Add(network);
    for (auto _ : state) {
        state.PauseTiming();
        env.Manager().EnableAutoConnectionFromStrategy(false);
        env.Manager().Disconnect(false);
        kxtest::WaitFor([&] { return env.Manager().GetOperationCount() == 0 && !network->IsConnected(); });
        state.ResumeTiming();
        // Turning the strategy's switch on requests the attempt (the user's
        // would also write the settings file).
        env.Manager().EnableAutoConnectionFromStrategy(true);
        if (!kxtest::WaitFor([&] { return network->IsConnected() && env.Manager().GetActiveNetwork(); })) {
            state.SkipWithError("not connected");
            break;
        }
    }
    env.Manager().Stop();
}
BENCHMARK(BM_RequestToConnected)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

} // namespace
