// The program as a user meets it, on a private Xvfb: launch until the
// dashboard is painted and until its window is shown, memory (RSS and PSS)
// two and ten seconds after, and SIGTERM until the process has ended;
// beside the scripted modem (the launcher of scripts/run --scripted-modem, root or a
// user namespace), how often its threads wake up and how much CPU it takes
// while it sits idle with the modem ready. With Debian's modem-manager-gui
// installed (benchmarks/app/compare), its launch until its window is shown
// and its memory, neither program with a modem. Figures are reported in
// the counters' table.
#include "app/ProgramFixture.h"
#include "support/ThreadFigures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const c_szModemManagerGui = "/usr/bin/modem-manager-gui";
// The sample dashboard's bottom band: painted.
const wxColour c_BottomBand(28, 40, 66);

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

// Whether the process has libcurl mapped: the web client opens it at its
// first exchange, and the sample configuration names no update server.
bool MapsLibcurl(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(in, line))
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    return false;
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
    return kxtest::WaitForPixel(area.x + 200, area.y + 314, c_BottomBand);
}

// Launch until the dashboard is painted, or (`painted` false) until its
// window is shown, measured as modem-manager-gui's is below: the same end
// for both.
void MeasureLaunch(benchmark::State& state, bool painted)
{
    if (!Usable(state))
        return;
    for (auto _ : state) {
        kxtest::TempDir runtime;
        kxtest::ProgramProcess program(runtime.Path());
        const auto start = std::chrono::steady_clock::now();
        wxRect area;
        if (!program.Start() ||
            !(painted ? WaitPainted(area) : kxtest::WaitForTopLevel(kxtest::c_szProgramWindow, area))) {
            state.SkipWithError(painted ? "the dashboard was not painted" : "the dashboard was not shown");
            return;
        }
        state.SetIterationTime(Seconds(start));
        program.Terminate();
    }
}

void BM_LaunchToDashboardPainted(benchmark::State& state)
{
    MeasureLaunch(state, true);
}
BENCHMARK(BM_LaunchToDashboardPainted)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_LaunchToWindowShown(benchmark::State& state)
{
    MeasureLaunch(state, false);
}
BENCHMARK(BM_LaunchToWindowShown)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Memory two seconds after start, and again once the program has sat idle
// until ten seconds after start, in one run (the second figure: what stays
// resident once the start's work is over, its first automatic update check
// included; "libcurl_mapped" 1 when that check loaded the HTTP library).
void ReadMemoryAfterStart(benchmark::State& state, pid_t pid, std::chrono::steady_clock::time_point start)
{
    // Measurements at set times after start, not waits for an event.
    std::this_thread::sleep_until(start + std::chrono::seconds(2));
    double rss = 0, pss = 0;
    ReadMemory(pid, rss, pss);
    state.counters["RSS_kB"] = rss;
    state.counters["PSS_kB"] = pss;
    std::this_thread::sleep_until(start + std::chrono::seconds(10));
    ReadMemory(pid, rss, pss);
    state.counters["RSS_10s_idle_kB"] = rss;
    state.counters["PSS_10s_idle_kB"] = pss;
    state.counters["libcurl_mapped"] = MapsLibcurl(pid) ? 1 : 0;
}

void BM_MemoryAfterStart(benchmark::State& state)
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
        ReadMemoryAfterStart(state, program.Process().Pid(), std::chrono::steady_clock::now());
        const auto stop = std::chrono::steady_clock::now();
        program.Terminate();
        state.counters["SIGTERM_to_exit_ms"] = Seconds(stop) * 1000;
    }
}
// Three runs: the median, what other processes share of the libraries
// moves PSS from one run to the next on a shared machine.
BENCHMARK(BM_MemoryAfterStart)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

std::string ReadProcFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process running the staged program below `launcher` (the sandbox's
// launcher starts it two processes down); 0 when there is none yet.
pid_t StagedProgramBelow(pid_t launcher)
{
    for (int pid : kxtest::ProcessIds()) {
        const std::string cmdline = ReadProcFile("/proc/" + std::to_string(pid) + "/cmdline");
        if (cmdline.compare(0, std::string(KX_STAGE_PROGRAM).size() + 1, std::string(KX_STAGE_PROGRAM) + '\0') != 0)
            continue;
        for (int up = pid, hops = 0; up > 1 && hops < 8; ++hops) {
            const std::string stat = ReadProcFile("/proc/" + std::to_string(up) + "/stat");
            const size_t close = stat.rfind(')');
            int parent = 0;
            if (close == std::string::npos || std::sscanf(stat.c_str() + close + 2, "%*c %d", &parent) != 1)
                break;
            if (parent == launcher)
                return pid;
            up = parent;
        }
    }
    return 0;
}

// User and system time of the process, in clock ticks.
unsigned long long CpuTicks(pid_t pid)
{
    const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    unsigned long long user = 0, system = 0;
    if (close != std::string::npos)
        std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system);
    return user + system;
}

// "syscw" of /proc/<pid>/task/<tid>/io: the write calls the thread made
// (the modem's commands, on the thread that talks to the port).
unsigned long long WriteCalls(pid_t pid, int tid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/io");
    std::string key;
    unsigned long long value = 0;
    while (in >> key >> value)
        if (key == "syscw:")
            return value;
    return 0;
}

// The time of day, in ms, of the first line of the program's log holding
// `text` ("<severity> HH:MM:SS.mmm : ..."); -1 when there is none.
double LogTimeMs(const std::string& log, const std::string& text)
{
    const size_t at = log.find(text);
    if (at == std::string::npos)
        return -1;
    const size_t begin = log.rfind('\n', at);
    unsigned int severity = 0, h = 0, m = 0, sec = 0, ms = 0;
    if (std::sscanf(log.c_str() + (begin == std::string::npos ? 0 : begin + 1), "%u %u:%u:%u.%u", &severity, &h, &m,
                    &sec, &ms) != 5)
        return -1;
    return ((h * 60.0 + m) * 60.0 + sec) * 1000.0 + ms;
}

// One thread's figures over an idle window, per second.
struct IdleThread
{
    int tid = 0;
    // Its own name, "main" for the GUI thread, "unnamed" for a thread that
    // kept the program's name.
    std::string name;
    double voluntary = 0;
    double involuntary = 0;
    double writes = 0;
    // The system call it sits in at the end (/proc/<tid>/syscall).
    std::string call;
};

// The threads of `pid` over a window of `seconds` that began at `start`
// (switches) and `startWrites`, busiest first. Threads made during the
// window count from 0; those gone by its end are left out.
std::vector<IdleThread> IdleFigures(pid_t pid, const std::map<int, kxtest::Switches>& start,
                                    const std::map<int, unsigned long long>& startWrites, double seconds)
{
    const std::string process = std::to_string(pid);
    const std::string program = kxtest::ThreadName(pid, process);
    std::vector<IdleThread> threads;
    for (int tid : kxtest::ThreadIds(process)) {
        const kxtest::Switches now = kxtest::ContextSwitchesApart(tid, process);
        const auto before = start.find(tid);
        const kxtest::Switches from = before == start.end() ? kxtest::Switches() : before->second;
        if (now.voluntary < from.voluntary || now.involuntary < from.involuntary)
            continue;
        IdleThread t;
        t.tid = tid;
        t.name = kxtest::ThreadName(tid, process);
        if (tid == pid)
            t.name = "main";
        else if (t.name == program)
            t.name = "unnamed";
        t.voluntary = static_cast<double>(now.voluntary - from.voluntary) / seconds;
        t.involuntary = static_cast<double>(now.involuntary - from.involuntary) / seconds;
        const auto wrote = startWrites.find(tid);
        t.writes = static_cast<double>(WriteCalls(pid, tid) - (wrote == startWrites.end() ? 0 : wrote->second)) / seconds;
        t.call = ReadProcFile("/proc/" + process + "/task/" + std::to_string(tid) + "/syscall");
        t.call = t.call.substr(0, t.call.find(' '));
        threads.push_back(t);
    }
    std::sort(threads.begin(), threads.end(), [](const IdleThread& a, const IdleThread& b) {
        return a.voluntary + a.involuntary > b.voluntary + b.involuntary;
    });
    return threads;
}

// The staged program beside the scripted modem, ready (the dashboard showed
// the device's signal), left alone for the first argument's seconds (3: the
// start's last work, such as the first automatic update check and the
// closing of the start's pop-ups, falls in the window; 20: it is over) and
// then for 30 s more, measured. The second argument: 1, the modem's stored
// messages hold unread ones (the messages button blinks all along); 0, all
// of them are read (nothing blinks). Measured: context switches of
// each of its threads over that window, per second, and its CPU. The modem's own
// threads live in the launcher, not counted. The window is a measurement
// of set length, not a wait for an event. Each thread's figure is printed
// too, under its name, apart into the switches it asked for (it slept and
// woke) and those forced on it (a loaded machine's share), with its write
// calls (on the channel's thread: the commands it sent) and the system call
// it sits in (/proc/<tid>/syscall); the counters sum the threads per name.
// From the program's log: the modem's port found until its check passed
// and until "Device updated" (one plug of the whole program, not a median).
void BM_IdleWithAReadyScriptedModem(benchmark::State& state)
{
    if (!Usable(state))
        return;
    const std::chrono::seconds settle(state.range(0)), window(30);
    const bool unread = state.range(1) != 0;
    for (auto _ : state) {
        kxtest::TempDir runtime;
        kxtest::ProgramProcess program(runtime.Path());
        program.RunThrough(KX_SANDBOX_RUN);
        const std::map<std::string, std::string> messages{{"KX_SCRIPTED_MODEM_READ", unread ? "0" : "1"}};
        if (!program.Start({"-apr", "sample"}, messages)) {
            state.SkipWithError("the launcher did not start");
            return;
        }
        // Its information read and shown: the device is ready.
        if (!program.WaitForLog("Device updated: KXTEST KX-100", std::chrono::milliseconds(60000))) {
            state.SkipWithError(("no ready modem (no private mount namespace here?): " + program.Output()).c_str());
            program.Terminate();
            return;
        }
        const pid_t pid = StagedProgramBelow(program.Process().Pid());
        if (pid == 0) {
            state.SkipWithError("the program's process was not found");
            program.Terminate();
            return;
        }
        std::this_thread::sleep_for(settle);
        const std::string log = program.Log();
        const double found = LogTimeMs(log, "> port found :"), checked = LogTimeMs(log, "Checking port 1 succeeded"),
                     updated = LogTimeMs(log, "Device updated: KXTEST KX-100");
        if (found >= 0 && checked >= found && updated >= found) {
            state.counters["port_found_to_checked_ms"] = checked - found;
            state.counters["port_found_to_device_updated_ms"] = updated - found;
        }
        const std::string process = std::to_string(pid);
        std::map<int, kxtest::Switches> start;
        std::map<int, unsigned long long> startWrites;
        for (int tid : kxtest::ThreadIds(process)) {
            start[tid] = kxtest::ContextSwitchesApart(tid, process);
            startWrites[tid] = WriteCalls(pid, tid);
        }
        const unsigned long long cpuStart = CpuTicks(pid);
        std::this_thread::sleep_for(window);
        const double seconds = static_cast<double>(window.count());
        const std::vector<IdleThread> threads = IdleFigures(pid, start, startWrites, seconds);
        const double cpu = static_cast<double>(CpuTicks(pid) - cpuStart) / static_cast<double>(sysconf(_SC_CLK_TCK));
        double total = 0, voluntary = 0;
        std::map<std::string, double> byName;
        std::printf("  settled %d s, %s:\n", static_cast<int>(settle.count()),
                    unread ? "unread messages (the messages button blinks)" : "no unread message");
        for (const IdleThread& t : threads) {
            std::printf("  thread %d %-16s %6.2f wake-ups/s (%.2f asleep by itself, %.2f forced off), %.2f write calls/s"
                        " (sits in system call %s)\n",
                        t.tid, t.name.c_str(), t.voluntary + t.involuntary, t.voluntary, t.involuntary, t.writes,
                        t.call.c_str());
            total += t.voluntary + t.involuntary;
            voluntary += t.voluntary;
            byName[t.name] += t.voluntary + t.involuntary;
        }
        for (const auto& name : byName)
            state.counters[name.first + "_per_s"] = name.second;
        state.counters["threads"] = static_cast<double>(threads.size());
        state.counters["wakeups_per_s"] = total;
        state.counters["voluntary_per_s"] = voluntary;
        state.counters["busiest_thread_per_s"] = threads.empty() ? 0 : threads[0].voluntary + threads[0].involuntary;
        state.counters["busiest_thread_writes_per_s"] = threads.empty() ? 0 : threads[0].writes;
        state.counters["cpu_percent"] = 100.0 * cpu / seconds;
        program.Terminate();
    }
}
BENCHMARK(BM_IdleWithAReadyScriptedModem)
    ->ArgNames({"settle_s", "unread"})
    ->ArgsProduct({{3, 20}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// modem-manager-gui with no modem, started with neither bus of the
// machine (no modem service is asked) in a home of its own, until its main
// window is shown; `seconds` from the start to then. False, with the reason
// in `state`, when it is missing, did not start or showed no window.
bool ShowModemManagerGui(benchmark::State& state, const kxtest::TempDir& home, kxtest::ChildProcess& process,
                         double& seconds)
{
    if (::access(c_szModemManagerGui, X_OK) != 0) {
        state.SkipWithError("modem-manager-gui is not installed (benchmarks/app/compare installs it)");
        return false;
    }
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return false;
    }
    const std::map<std::string, std::string> env{
        {"HOME", home.Path()},
        {"NO_AT_BRIDGE", "1"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.File("no-session-bus")},
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + home.File("no-system-bus")}};
    const auto start = std::chrono::steady_clock::now();
    if (!process.Start({c_szModemManagerGui}, env, home.File("output.txt"))) {
        state.SkipWithError("modem-manager-gui did not start");
        return false;
    }
    wxRect area;
    if (!kxtest::WaitForTopLevel("modem-manager-gui", area)) {
        state.SkipWithError("no modem-manager-gui window");
        return false;
    }
    seconds = Seconds(start);
    return true;
}

// modem-manager-gui: launch until its main window is shown. Skipped when it
// is not installed.
void BM_ModemManagerGuiLaunchToWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        kxtest::TempDir home;
        kxtest::ChildProcess process;
        double seconds = 0;
        if (!ShowModemManagerGui(state, home, process, seconds))
            return;
        state.SetIterationTime(seconds);
        process.Signal(SIGTERM);
        process.WaitExitCode();
    }
}
BENCHMARK(BM_ModemManagerGuiLaunchToWindowShown)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

// modem-manager-gui: its memory two seconds after start and after ten, as
// ours is measured (from its window shown).
void BM_ModemManagerGuiForComparison(benchmark::State& state)
{
    for (auto _ : state) {
        kxtest::TempDir home;
        kxtest::ChildProcess process;
        double seconds = 0;
        if (!ShowModemManagerGui(state, home, process, seconds))
            return;
        state.counters["window_drawn_ms"] = seconds * 1000;
        ReadMemoryAfterStart(state, process.Pid(), std::chrono::steady_clock::now());
        process.Signal(SIGTERM);
        process.WaitExitCode();
    }
}
BENCHMARK(BM_ModemManagerGuiForComparison)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace
