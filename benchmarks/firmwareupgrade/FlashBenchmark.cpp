// The firmware screen's flash of 8 MiB: the controller's flash job hands
// the Icera test modem's port to the tests' stand-in of the vendor
// library, which sends the file to the scripted modem as upload commands
// (hexadecimal, 256 bytes a command, each awaited). Beside it, the raw
// throughput of a pseudo-terminal in the same run: 8 MiB written on one
// side and read on the other. Reported: "flash_MiBps", "raw_MiBps" and
// their "ratio" (the target is at least 0.8). Figures are printed, never
// asserted.
#include "FirmwareUiWorld.h"

#include "support/ScopedEnv.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr size_t c_uBytes = 8 * 1024 * 1024;

// Seconds to pass `bytes` through a raw pseudo-terminal; 0 when none opens.
double RawPtySeconds(size_t bytes)
{
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return 0;
    termios tio;
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    const std::string data(64 * 1024, 'x');
    const auto start = std::chrono::steady_clock::now();
    std::thread writer([&] {
        size_t sent = 0;
        while (sent < bytes) {
            const ssize_t n = write(slave, data.data(), std::min(data.size(), bytes - sent));
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
    });
    std::vector<char> buffer(64 * 1024);
    size_t got = 0;
    while (got < bytes) {
        const ssize_t n = read(master, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    writer.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(slave);
    close(master);
    return got == bytes ? seconds : 0;
}

void BM_FirmwareScreenFlash8MiB(benchmark::State& state)
{
    kxtest::TempDir runtime;
    kxtest::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    fwuitest::FirmwareUiWorld w;
    w.AddVendorLibrary();
    const std::string bytes = fwuitest::FirmwareBytes(c_uBytes);
    const std::string file = w.AddFirmware("modem.bin", bytes);
    w.Controler()->Start();
    if (!w.Plug() || w.events.WaitFor("available").empty()) {
        state.SkipWithError("the Icera modem offered no firmware");
        return;
    }
    for (auto _ : state) {
        const double raw = RawPtySeconds(c_uBytes);
        w.events.Clear();
        const auto start = std::chrono::steady_clock::now();
        std::thread flash([&] { w.Controler()->UpdateFirmware(w.device, TString<char>(file.c_str())); });
        const std::string outcome = w.events.WaitFor("", 0, std::chrono::milliseconds(600000));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        w.Controler()->ReleaseUpdatePort();
        flash.join();
        state.SetIterationTime(seconds);
        if (outcome != "end" || bytes != kxtest::ReadFile(w.script->memoryFile)) {
            state.SkipWithError(("the flash failed: " + outcome).c_str());
            break;
        }
        const double mib = static_cast<double>(c_uBytes) / (1024.0 * 1024.0);
        state.counters["flash_MiBps"] = mib / seconds;
        state.counters["raw_MiBps"] = raw > 0 ? mib / raw : 0;
        state.counters["ratio"] = raw > 0 ? raw / seconds : 0;
    }
}

} // namespace

BENCHMARK(BM_FirmwareScreenFlash8MiB)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
