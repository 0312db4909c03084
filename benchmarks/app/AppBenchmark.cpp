// The program as a user meets it, on a private Xvfb: launch until the
// dashboard is painted, memory (RSS and PSS) two seconds after, and SIGTERM
// until the process has ended. With Debian's modem-manager-gui installed
// (benchmarks/app/compare), the same first two figures for it, neither with
// a modem. Figures are reported in the counters' table.
#include "app/ProgramFixture.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

const char* const c_szModemManagerGui = "/usr/bin/modem-manager-gui";
// The sample dashboard's bottom band: painted.
const wxColour c_BottomBand(20, 138, 60);

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// "Rss:" and "Pss:" of /proc/<pid>/smaps_rollup, in kB.
void ReadMemory(pid_t pid, double& rss, double& pss)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        double value = 0;
        if (!(fields >> key >> value))
            continue;
        if (key == "Rss:")
            rss = value;
        else if (key == "Pss:")
            pss = value;
    }
}

bool Usable(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return false;
    }
    if (!KX_STAGE_RUNS) {
        state.SkipWithError("the build does not install for its staged tree (configure through scripts/setup)");
        return false;
    }
    return true;
}

// Started and painted: the window is shown and its bottom band drawn.
bool WaitPainted(wxRect& area)
{
    if (!kxtest::WaitForTopLevel(kxtest::c_szProgramWindow, area))
        return false;
    return kxtest::WaitForPixel(area.x + 200, area.y + 290, c_BottomBand);
}

void BM_LaunchToDashboardPainted(benchmark::State& state)
{
    if (!Usable(state))
        return;
    for (auto _ : state) {
        kxtest::TempDir runtime;
        kxtest::ProgramProcess program(runtime.Path());
        const auto start = std::chrono::steady_clock::now();
        wxRect area;
        if (!program.Start() || !WaitPainted(area)) {
            state.SkipWithError("the dashboard was not painted");
            return;
        }
        state.SetIterationTime(Seconds(start));
        program.Terminate();
    }
}
BENCHMARK(BM_LaunchToDashboardPainted)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_MemoryTwoSecondsAfterStart(benchmark::State& state)
{
    if (!Usable(state))
        return;
    for (auto _ : state) {
        kxtest::TempDir runtime;
        kxtest::ProgramProcess program(runtime.Path());
        wxRect area;
        if (!program.Start() || !WaitPainted(area)) {
            state.SkipWithError("the dashboard was not painted");
            return;
        }
        // A measurement at a set time after start, not a wait for an event.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        double rss = 0, pss = 0;
        ReadMemory(program.Process().Pid(), rss, pss);
        state.counters["RSS_kB"] = rss;
        state.counters["PSS_kB"] = pss;
        const auto stop = std::chrono::steady_clock::now();
        program.Terminate();
        state.counters["SIGTERM_to_exit_ms"] = Seconds(stop) * 1000;
    }
}
BENCHMARK(BM_MemoryTwoSecondsAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// modem-manager-gui with no modem: its main window drawn, and memory two
// seconds after. Skipped when it is not installed.
void BM_ModemManagerGuiForComparison(benchmark::State& state)
{
    if (::access(c_szModemManagerGui, X_OK) != 0) {
        state.SkipWithError("modem-manager-gui is not installed (benchmarks/app/compare installs it)");
        return;
    }
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    for (auto _ : state) {
        kxtest::TempDir home;
        kxtest::ChildProcess process;
        const auto start = std::chrono::steady_clock::now();
        // Neither bus of the machine: no modem service is asked.
        const std::map<std::string, std::string> env{
            {"HOME", home.Path()},
            {"NO_AT_BRIDGE", "1"},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.File("no-session-bus")},
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + home.File("no-system-bus")}};
        if (!process.Start({c_szModemManagerGui}, env, home.File("output.txt"))) {
            state.SkipWithError("modem-manager-gui did not start");
            return;
        }
        wxRect area;
        if (!kxtest::WaitForTopLevel("modem-manager-gui", area)) {
            state.SkipWithError("no modem-manager-gui window");
            return;
        }
        state.counters["window_drawn_ms"] = Seconds(start) * 1000;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        double rss = 0, pss = 0;
        ReadMemory(process.Pid(), rss, pss);
        state.counters["RSS_kB"] = rss;
        state.counters["PSS_kB"] = pss;
        process.Signal(SIGTERM);
        process.WaitExitCode();
    }
}
BENCHMARK(BM_ModemManagerGuiForComparison)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
