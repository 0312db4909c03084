// The CPU a long Icera flash costs: the vendor updater (the tests' stand-in,
// spreading its work over KX_BENCH_FLASH_SECONDS, 60 by default) flashes a
// scripted modem while the upgrader reads its progress every 500 ms and the
// controller's progress thread polls the upgrader every millisecond, the
// program's own waits. Reported as shares of one core over the flash:
// "flash_threads" for the threads the flash starts (the flash worker, its
// progress thread and the vendor updater's thread; the target is under 3%),
// "busiest_thread" for the one of them that used most (the progress
// thread), "process" for the whole benchmark process (the scripted modem
// and the device's channel included). Figures are printed, never asserted.
#include "liveupdate/FirmwareWorld.h"

#include "detection/DiscoveryControl.h"
#include "support/ScopedEnv.h"
#include "support/ThreadFigures.h"

#include <benchmark/benchmark.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace LiveUpdateLib;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Reads every thread's CPU time while it runs: a thread's last reading
// stands for its whole use (it is gone from /proc once it ends), so the
// readings come often enough to lose little of a thread that ends.
class ThreadCpuSampler
{
public:
    ThreadCpuSampler() : m_Thread([this] { Run(); }) {}
    ~ThreadCpuSampler() { Stop(); }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    // Seconds of CPU used since the sampler started by threads born after
    // it (itself left out), how many there were and the most one used.
    double BornSeconds(size_t& count, double& most)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        unsigned long long ns = 0, busiest = 0;
        count = 0;
        for (const auto& t : m_Threads)
            if (t.second.born && t.first != m_Self) {
                ns += t.second.last;
                busiest = std::max(busiest, t.second.last);
                ++count;
            }
        most = static_cast<double>(busiest) / 1e9;
        return static_cast<double>(ns) / 1e9;
    }

private:
    struct Reading
    {
        bool born = false;
        unsigned long long last = 0;
    };
    void Sample(bool first)
    {
        for (int tid : kxtest::ThreadIds()) {
            const unsigned long long ns = kxtest::ThreadCpuNs(tid);
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto found = m_Threads.find(tid);
            if (found == m_Threads.end()) {
                Reading r;
                r.born = !first;
                found = m_Threads.emplace(tid, r).first;
            }
            if (ns > found->second.last)
                found->second.last = ns;
        }
    }
    void Run()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Self = static_cast<int>(syscall(SYS_gettid));
        }
        Sample(true);
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_bStop) {
            m_Wake.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            Sample(false);
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bStop = false;
    int m_Self = 0;
    std::map<int, Reading> m_Threads;
    std::thread m_Thread;
};

void BM_IceraFlashCpu(benchmark::State& state)
{
    const char* seconds = std::getenv("KX_BENCH_FLASH_SECONDS");
    const std::string flashSeconds = seconds && *seconds ? seconds : "60";
    kxtest::TempDir runtime;
    kxtest::ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", runtime.Path().c_str());
    env.Set("KX_TEST_ICERA_SECONDS", flashSeconds.c_str());
    lutest::FirmwareWorld fw{"Icera", L"KX-ICERA"};
    kxtest::SingletonScope<Detection::DiscoveryControl> discovery{new Detection::DiscoveryControl()};
    fw.modem.WithState([](kxtest::ModemState& st) { st.revision = "1.2.3"; });
    fw.script->infoLines = {"ICERA KX", "FW 1.2.3"};
    const std::string firmware = kxtest::UpdateServer::MakePackage(64 * 1024).bytes;
    fw.Offer(kxtest::UpdateServer::ZipPackage({{"modem.bin", firmware}}, fw.work), "1.2.4");
    fw.world.AddTestOnlyPlugin("IceraFirmwareUpdater.plugin");
    fw.controller->Start();
    const unsigned int id = fw.Plug();
    if (id == 0 || fw.Ready(id) != FW_UPGRADE_READY) {
        state.SkipWithError("the Icera modem was not ready to flash");
        return;
    }
    // The program's own waits during the flash.
    Delays program = Delays::Get();
    program.flashPoll = Delays().flashPoll;
    program.progressPoll = Delays().progressPoll;
    kxtest::SettingScope<Delays> waits{program};
    discovery->Resume();

    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        ThreadCpuSampler sampler;
        const std::string outcome =
            fw.Flash(id, std::chrono::milliseconds(1000 * (std::atoi(flashSeconds.c_str()) + 120)));
        sampler.Stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double process = ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        if (outcome != "flashed 1" || firmware != kxtest::ReadFile(fw.script->memoryFile)) {
            state.SkipWithError(("the flash failed: " + outcome).c_str());
            break;
        }
        size_t threads = 0;
        double busiest = 0;
        const double born = sampler.BornSeconds(threads, busiest);
        state.counters["busiest_thread_pct"] = 100.0 * busiest / wall;
        state.counters["flash_threads_pct"] = 100.0 * born / wall;
        state.counters["flash_threads"] = static_cast<double>(threads);
        state.counters["process_pct"] = 100.0 * process / wall;
    }
}

} // namespace

BENCHMARK(BM_IceraFlashCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
