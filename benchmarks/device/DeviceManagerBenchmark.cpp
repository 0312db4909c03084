// A probed port of the scripted modem to a ready device through the device
// manager and the whole initialisation pipeline (flight mode, PIN status,
// IMSI, the test plug-ins, revision): with the SIM ready, and with one PIN
// round answered at once by a listener; and the heap a ready device holds.
#include "support/DeviceFixture.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

const unsigned long long c_uSerial = 353270040000001ULL;

void FoundToReady(benchmark::State& state, bool pin)
{
    kxtest::ScriptedModem modem;
    devtest::DeviceWorld world;
    world.Plug(3, modem, c_uSerial);
    for (auto _ : state) {
        state.PauseTiming();
        if (pin) {
            modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
            world.listener->Answer({"1234", ""});
        }
        state.ResumeTiming();
        world.Manager().OnPortFound(3);
        state.PauseTiming();
        if (!world.Manager().GetDevice(c_uSerial))
            state.SkipWithError("no device");
        world.Manager().OnPortLost(3);
        state.ResumeTiming();
    }
}

void BM_PortFoundToDeviceReady(benchmark::State& state)
{
    FoundToReady(state, false);
}
BENCHMARK(BM_PortFoundToDeviceReady)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PortFoundToDeviceReadyWithOnePinRound(benchmark::State& state)
{
    FoundToReady(state, true);
}
BENCHMARK(BM_PortFoundToDeviceReadyWithOnePinRound)->Iterations(5)->Unit(benchmark::kMillisecond);

// Heap held by a ready device (its channel, keep-alive job, dispatcher,
// plug-in objects, settings), as the allocator counts it.
void BM_MemoryPerDevice(benchmark::State& state)
{
    kxtest::ScriptedModem modem;
    devtest::DeviceWorld world;
    world.Plug(3, modem, c_uSerial);
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        world.Manager().OnPortFound(3);
        const size_t after = mallinfo2().uordblks;
        bytes = static_cast<double>(after) - static_cast<double>(before);
        world.Manager().OnPortLost(3);
    }
    state.counters["bytes_per_device"] = bytes;
}
BENCHMARK(BM_MemoryPerDevice)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
