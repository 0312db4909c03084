// Port detection through the real discovery path (plug-ins, libsysfs on a
// fake sysfs tree, inotify on a private /dev, decoration, AT checks on
// scripted modems). Root only: the program runs itself again under
// `unshare -m`.
#include "detection/DetectionFixture.h"
#include "support/Sandbox.h"
#include "support/LogCapture.h"
#include "support/ScriptedModem.h"
#include "support/ThreadFigures.h"
#include "toolkit/core/Instance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <cstdio>
#include <memory>
#include <sys/sysmacros.h>
#include <vector>

namespace {

using Detection::DiscoveryControl;
using kxtest::PortRecorder;
using kxtest::Sandbox;

// Measures port detection by changing a fake device tree and waiting for the recorder to see the
// result. main runs the program again inside a private mount namespace, builds one Sandbox there
// and shares it through g_pBox, which is set only while the benchmarks run. A benchmark makes its
// own Running, whose constructor starts detection and whose destructor releases it. The Sandbox
// outlives them all, so nodes and class entries that one benchmark leaves behind are seen by the
// next.
Sandbox* g_pBox = nullptr;

// The detection singletons with the build's plug-ins, started.
class Running
{
public:
    Running()
    {
        DetectionModuleInstance()->Initialize();
        Toolkit::Instance<Detection::DiscoveryPluginManager>()->SetFolder(Toolkit::UTF8::ToUNICODE(kxtest::PluginDir()));
        (Toolkit::Instance<Detection::Discovery>())
            ->SetDecorator(Detection::IDecoratorPtr(new Detection::SqlDecorator(kxtest::SampleDevicesDb())));
        // The recorder is attached before Start, so ports reported by the very first scan are
        // counted too; BM_SixModemsOfThreePorts depends on that.
        recorder = Toolkit::smart_ptr<PortRecorder>(new PortRecorder());
        Control()->AddEventListener(recorder);
        Control()->Start(DiscoveryControl::All);
    }
    // Members are destroyed after this body, so this object's reference to the recorder lasts
    // until Release has returned.
    ~Running() { DetectionModuleInstance()->Release(); }
    Toolkit::smart_ptr<DiscoveryControl> Control() { return Toolkit::Instance<DiscoveryControl>(); }
    Toolkit::smart_ptr<Detection::Discovery> Discovery() { return Toolkit::Instance<Detection::Discovery>(); }
    // Counts over the whole life of this object: a loss does not lower it. After the events +, -,
    // + it gives 2 and Lost gives 3 - 2 = 1, so callers compare with an earlier count instead of
    // expecting a fixed number.
    size_t Found()
    {
        size_t n = 0;
        for (const std::string& e : recorder->Events())
            n += e[0] == '+';
        return n;
    }
    size_t Lost() { return recorder->Events().size() - Found(); }

    Toolkit::smart_ptr<PortRecorder> recorder;
};

// Seconds, the unit SetIterationTime takes; the counters in milliseconds multiply by 1000
// themselves.
double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Node created in /dev -> port-found event at the control (after its AT
// check), and unplug -> port-lost event; the averages and the medians.
void BM_PlugAndUnplug(benchmark::State& state)
{
    // Declared before Running and therefore destroyed after it: the modem's terminal stays open
    // until detection has been released.
    kxtest::ScriptedModem modem;
    g_pBox->SetDevNumber("ttyACM0", modem.Path());
    Running detection;
    double plug = 0, unplug = 0;
    std::vector<double> plugs, unplugs;
    for (auto _ : state) {
        // The record grows from one iteration to the next, so each wait needs a fresh baseline.
        // The second iteration normally starts with one found and one lost, and waits for the
        // second of each.
        const size_t found = detection.Found(), lost = detection.Lost();
        // The class entry is shown before the node appears, so it is already there when detection
        // reacts to the node. The clock starts afterwards, which keeps this preparation out of the
        // result.
        g_pBox->ShowClassDevice("ttyACM0");
        auto start = std::chrono::steady_clock::now();
        Sandbox::Plug("ttyACM0", modem.Path());
        kxtest::WaitFor([&] { return detection.Found() > found; });
        const double p = Since(start);
        plug += p;
        // Hidden before the node goes, again outside the timed span, so the class entry is already
        // gone when the removal is noticed.
        g_pBox->HideClassDevice("ttyACM0");
        start = std::chrono::steady_clock::now();
        Sandbox::Unplug("ttyACM0");
        kxtest::WaitFor([&] { return detection.Lost() > lost; });
        const double t = Since(start);
        unplug += t;
        plugs.push_back(p);
        unplugs.push_back(t);
        state.SetIterationTime(p + t);
    }
    // The sums are divided by the iteration count: 4.2 s over 21 iterations is shown as 200 ms.
    // The medians below are already single values and need no such flag.
    state.counters["plug_to_found_ms"] = benchmark::Counter(plug * 1000, benchmark::Counter::kAvgIterations);
    state.counters["unplug_to_lost_ms"] = benchmark::Counter(unplug * 1000, benchmark::Counter::kAvgIterations);
    state.counters["plug_to_found_median_ms"] = kxtest::Median(plugs) * 1000;
    state.counters["unplug_to_lost_median_ms"] = kxtest::Median(unplugs) * 1000;
}

// With one modem plugged and found, detection left alone for 10 s: how
// often its own threads (the discovery thread, the /dev listener, the
// checking workers; those made after the scripted modem) wake up. The
// window is a measurement of set length, not a wait for an event.
void BM_IdleWakeUpsWithOnePluggedPort(benchmark::State& state)
{
    kxtest::ScriptedModem modem;
    // The plug benchmark before this one leaves the class entry hidden.
    g_pBox->ShowClassDevice("ttyACM0");
    g_pBox->SetDevNumber("ttyACM0", modem.Path());
    // Taken before Running starts its threads. The benchmark's own thread is in this set as well,
    // so its sleep is not counted as a wake-up of detection.
    const std::set<int> before = kxtest::ThreadIds();
    Running detection;
    Sandbox::Plug("ttyACM0", modem.Path());
    if (!kxtest::WaitFor([&] { return detection.Found() > 0; })) {
        state.SkipWithError("the port was not found");
        return;
    }
    // Lets the work that follows the found event die down before the baseline is read.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::map<int, unsigned long long> start;
    // Only threads alive now get a baseline; one that starts during the window is not counted.
    for (int tid : kxtest::ThreadIds())
        if (!before.count(tid))
            start[tid] = kxtest::ContextSwitches(tid);
    const size_t commands = modem.Commands().size();
    const std::chrono::seconds window(10);
    // Registered with one iteration, so the loop sleeps for exactly one window. The rates below
    // divide by that single window: 25 switches in 10 s give 2.5 per second.
    for (auto _ : state)
        std::this_thread::sleep_for(window);
    unsigned long long total = 0, busiest = 0;
    for (const auto& t : start) {
        const unsigned long long n = kxtest::ContextSwitches(t.first) - t.second;
        total += n;
        busiest = std::max(busiest, n);
    }
    const double seconds = static_cast<double>(window.count());
    state.counters["threads"] = static_cast<double>(start.size());
    state.counters["wakeups_per_s"] = static_cast<double>(total) / seconds;
    state.counters["busiest_thread_per_s"] = static_cast<double>(busiest) / seconds;
    state.counters["modem_commands_per_s"] = static_cast<double>(modem.Commands().size() - commands) / seconds;
    g_pBox->HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
}

// One full scan with 300 tty nodes in /dev (ports of an unknown vendor:
// found and numbered, never probed).
void BM_ScanWith300TtyNodes(benchmark::State& state)
{
    for (int i = 0; i < 300; ++i) {
        const std::string name = "ttyFK" + std::to_string(i);
        // A major number takes 256 minors here, which keeps the device numbers distinct: i = 255
        // becomes 234:255, i = 256 becomes 235:0 and i = 299 becomes 235:43.
        mknod(("/dev/" + name).c_str(), S_IFCHR | 0600, makedev(234 + i / 256, i % 256));
        g_pBox->AddUsbTty("5-" + std::to_string(i + 1), "00", "9999", "0001", "cdc_acm", name, "/dev/" + name);
    }
    Running detection;
    kxtest::WaitFor([&] { return detection.Discovery()->GetScanCount() >= 1; });
    // Refresh until the scan begins: the scan event is polled.
    double wakes = 0;
    for (auto _ : state) {
        // With n scans started so far, the scan wanted is number n + 1. Waiting for that number to
        // start and then to complete keeps an earlier scan, still running at the refresh, from
        // being taken for it.
        const unsigned int started = detection.Discovery()->GetScanStartedCount();
        auto start = std::chrono::steady_clock::now();
        detection.Control()->Refresh();
        kxtest::WaitFor([&] { return detection.Discovery()->GetScanStartedCount() >= started + 1; });
        const double wake = Since(start);
        kxtest::WaitFor([&] { return detection.Discovery()->GetScanCount() >= started + 1; });
        state.SetIterationTime(Since(start));
        wakes += wake;
    }
    state.counters["refresh_to_scan_ms"] = benchmark::Counter(wakes * 1000, benchmark::Counter::kAvgIterations);
    for (int i = 0; i < 300; ++i) {
        const std::string name = "ttyFK" + std::to_string(i);
        g_pBox->HideClassDevice(name);
        Sandbox::Unplug(name);
    }
}

// Six modems of three ports each, from the start of detection until every
// port has been reported found.
void BM_SixModemsOfThreePorts(benchmark::State& state)
{
    std::vector<std::unique_ptr<kxtest::ScriptedModem>> modems;
    for (int m = 0; m < 6; ++m) {
        modems.emplace_back(new kxtest::ScriptedModem());
        const auto shared = modems.back()->SharedState();
        // Fourteen digits and the modem's index make a 15-digit IMEI. The three ports share one
        // state and so report the same IMEI, while the six modems differ.
        shared->imei = "35327004000010" + std::to_string(m);
        for (int p = 1; p < 3; ++p)
            modems.emplace_back(new kxtest::ScriptedModem(kxtest::ScriptedModem::Options(), shared));
        // Modem 2, port 1 is entry 7 of the vector: ttyHS7 on USB device 4-3, interface 01.
        for (int p = 0; p < 3; ++p) {
            const std::string name = "ttyHS" + std::to_string(m * 3 + p);
            kxtest::ScriptedModem& modem = *modems[m * 3 + p];
            g_pBox->AddUsbTty("4-" + std::to_string(m + 1), "0" + std::to_string(p), "12D1", "1001", "hso", name,
                              modem.Path());
            Sandbox::Plug(name, modem.Path());
        }
    }
    // The ports are plugged already, so the time includes the start of detection. Running ends
    // with the iteration, after the time is taken; its release is not measured and the next round
    // begins with an empty recorder.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Running detection;
        kxtest::WaitFor([&] { return detection.Found() >= 18; }, std::chrono::milliseconds(60000));
        state.SetIterationTime(Since(start));
        // The wait may also end at its 60 s limit, so the count is checked again before the result
        // is accepted.
        if (detection.Found() < 18)
            state.SkipWithError("not every port was found");
    }
    for (int i = 0; i < 18; ++i) {
        g_pBox->HideClassDevice("ttyHS" + std::to_string(i));
        Sandbox::Unplug("ttyHS" + std::to_string(i));
    }
}

BENCHMARK(BM_PlugAndUnplug)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_IdleWakeUpsWithOnePluggedPort)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ScanWith300TtyNodes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SixModemsOfThreePorts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (!kxtest::InDetectionNamespace()) {
        if (geteuid() != 0) {
            std::printf("detection benchmarks: need root for a private mount namespace; skipped\n");
            return 0;
        }
        std::vector<char*> args;
        const char* unshare[] = {"unshare", "-m", "--propagation", "private", "/proc/self/exe"};
        // readlink writes no terminating zero; the zeroed buffer and the byte held back supply it.
        char exe[4096] = {0};
        if (readlink("/proc/self/exe", exe, sizeof(exe) - 1) <= 0)
            return 1;
        for (const char* a : unshare)
            args.push_back(const_cast<char*>(a));
        // The resolved path replaces the last entry, because inside unshare /proc/self/exe would
        // name unshare itself.
        args.back() = exe;
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        // The environment survives both program starts, so this marker reaches the second run.
        setenv("KX_DETECTION_NS", "1", 1);
        execvp("unshare", args.data());
        // Reached only when execvp fails, since on success it does not return.
        std::printf("detection benchmarks: unshare cannot be started; skipped\n");
        return 0;
    }
    if (Toolkit::ILogger::s_pInstance)
        Toolkit::ILogger::SetLogger(Toolkit::smart_ptr<Toolkit::ILogger>());
    Sandbox box("cdc-acm-modem");
    g_pBox = &box;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pBox = nullptr;
    return 0;
}
