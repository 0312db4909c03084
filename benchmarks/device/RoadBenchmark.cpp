// The device road with the built DeviceInfoLib.plugin and the generic model
// of the sample database (the scripted modem reports itself as it): a probed
// port to a ready device (SIM ready, and with one PIN round answered at once
// by a listener; and with the 10 ms pause at each turn of the traffic that
// the sample database gives a modem's line), and, with one modem ready and
// idle, how often the device core's own threads wake up.
//
// Wake-ups are context switches of the threads made after the scripted
// modem (the device module's, the device's dispatcher and channel), read
// from /proc/self/task over an idle window. The busiest of them is the
// channel, whose jobs are the modem's polling (keep-alive and information
// cycle, every 5 s on this model); the others are counted apart.
#include "support/DeviceFixture.h"
#include "support/ThreadFigures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const unsigned long long c_uRoadSerial = 353270040000001ULL;

// The world of a device with the build's plug-ins.
struct Road
{
    explicit Road(unsigned int turnPauseMs = 0)
    {
        modem.WithState([](kxtest::ModemState& st) { st.rssi = 20; });
        before = kxtest::ThreadIds();
        world.reset(new devtest::DeviceWorld());
        (*Toolkit::PathManager::s_pInstance)->m_strPluginsPath = Toolkit::UTF8::ToUNICODE(KX_BUILT_PLUGIN_DIR);
        world->Plug(3, modem, c_uRoadSerial, L"KX-100");
        Detection::PortLock record(*world->table, 3);
        record->info.serialSettings.readWriteDelay = turnPauseMs;
    }

    kxtest::ScriptedModem modem;
    std::set<int> before;
    std::unique_ptr<devtest::DeviceWorld> world;
};

void RoadFoundToReady(benchmark::State& state, bool pin, unsigned int turnPauseMs = 0)
{
    Road road(turnPauseMs);
    std::vector<double> samples, firstCommand;
    double commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (pin) {
            road.modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
            road.world->listener->Answer({"1234", ""});
        }
        state.ResumeTiming();
        const size_t sent = road.modem.Commands().size();
        const auto start = std::chrono::steady_clock::now();
        road.world->Manager().OnPortFound(3);
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        commands = static_cast<double>(road.modem.Commands().size() - sent);
        state.PauseTiming();
        for (const kxtest::ReceivedByte& b : road.modem.Received())
            if (b.at >= start) {
                firstCommand.push_back(std::chrono::duration<double, std::milli>(b.at - start).count());
                break;
            }
        Devices::DevicePtr device = road.world->Manager().GetDevice(c_uRoadSerial);
        if (!device || device->GetInitializationStep() != Devices::StepCompleted)
            state.SkipWithError("no ready device");
        device = Devices::DevicePtr();
        road.world->Manager().OnPortLost(3);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = kxtest::Median(samples);
    // The rest is the dialogue: one job per step, each followed by the
    // channel's 100 ms pause before the next.
    state.counters["first_command_ms"] = kxtest::Median(firstCommand);
    // The AT commands of the last dialogue: each costs at least the port's
    // pause between a write and the read after it.
    state.counters["commands"] = commands;
}

void BM_GenericModemFoundToReady(benchmark::State& state)
{
    RoadFoundToReady(state, false);
}
BENCHMARK(BM_GenericModemFoundToReady)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_GenericModemFoundToReadyWithOnePinRound(benchmark::State& state)
{
    RoadFoundToReady(state, true);
}
BENCHMARK(BM_GenericModemFoundToReadyWithOnePinRound)->Iterations(5)->Unit(benchmark::kMillisecond);

// The modem line's pause before a read that follows a write and before a
// write that follows a read: the time a real port adds to each command.
void BM_GenericModemFoundToReadyWithTurnPauses(benchmark::State& state)
{
    RoadFoundToReady(state, false, 10);
}
BENCHMARK(BM_GenericModemFoundToReadyWithTurnPauses)->Iterations(10)->Unit(benchmark::kMillisecond);

// Ten idle seconds with one ready modem.
void BM_IdleWakeUpsWithOneReadyModem(benchmark::State& state)
{
    Road road;
    road.world->Manager().OnPortFound(3);
    if (!road.world->Manager().GetDevice(c_uRoadSerial)) {
        state.SkipWithError("no device");
        return;
    }
    // Let the first information cycle and the events of the start pass.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::chrono::seconds window(10);
    std::map<int, unsigned long long> start;
    for (int tid : kxtest::ThreadIds())
        if (!road.before.count(tid))
            start[tid] = kxtest::ContextSwitches(tid);
    const size_t commands = road.modem.Commands().size();
    for (auto _ : state)
        std::this_thread::sleep_for(window);
    unsigned long long busiest = 0, others = 0;
    for (auto& t : start) {
        const unsigned long long n = kxtest::ContextSwitches(t.first) - t.second;
        if (n > busiest) {
            others += busiest;
            busiest = n;
        } else {
            others += n;
        }
    }
    const double seconds = static_cast<double>(window.count());
    state.counters["threads"] = static_cast<double>(start.size());
    state.counters["channel_wakeups_per_s"] = static_cast<double>(busiest) / seconds;
    state.counters["other_core_wakeups_per_s"] = static_cast<double>(others) / seconds;
    state.counters["modem_commands_per_s"] = static_cast<double>(road.modem.Commands().size() - commands) / seconds;
}
BENCHMARK(BM_IdleWakeUpsWithOneReadyModem)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
