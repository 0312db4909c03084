// The main of the fuzz targets in the builds without libFuzzer (gcc: the
// normal and the sanitizer builds): runs the target's entry once on each
// kept input, the files of the folders (or the files) on the command line
// in name order, as libFuzzer does with -runs=0. An input that runs longer
// than the limit (-timeout=<s>, 1 s unless given) fails like a crash: a
// decoder that slow on some input stalls whoever waits on it. The limit is
// on the process's CPU time, so a loaded machine does not fail a fast
// decoder; an input that sits idle twenty limits long fails as a hang. A
// watchdog thread ends the process at once then, so a hang fails fast. No input at
// all is a failure too: a target without kept inputs tests nothing.
//   <target> [-timeout=<s>] <folder or file>...
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Ends the process when one input runs past the limit.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds limit) : m_Limit(limit), m_Thread([this] { Watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

    void Start(const std::string& input)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Input = input;
        m_Running = true;
        m_Started = Clock::now();
        m_StartedCpu = CpuTime();
        m_Changed.notify_all();
    }
    void Stop()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Running = false;
        m_Changed.notify_all();
    }

private:
    static std::chrono::nanoseconds CpuTime()
    {
        timespec ts{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Stop) {
            if (!m_Running) {
                m_Changed.wait(lock);
                continue;
            }
            const Clock::time_point started = m_Started;
            // Wake when the limit could be spent at the earliest: CPU time
            // grows no faster than the wall clock on one thread, and we
            // look again after each such stretch.
            const std::chrono::nanoseconds spent = CpuTime() - m_StartedCpu;
            const auto wait = std::max<std::chrono::nanoseconds>(m_Limit - spent, std::chrono::milliseconds(20));
            m_Changed.wait_for(lock, wait, [&] { return m_Stop || !m_Running || m_Started != started; });
            if (!m_Running || m_Started != started)
                continue;
            const bool busy = CpuTime() - m_StartedCpu >= m_Limit;
            const bool hung = Clock::now() - m_Started >= m_Limit * 20;
            if (busy || hung) {
                std::fprintf(stderr, "FAILED: timeout: %s runs longer than %lld ms%s\n", m_Input.c_str(),
                             static_cast<long long>(m_Limit.count()), busy ? "" : " (idle)");
                std::fflush(stderr);
                std::_Exit(70);
            }
        }
    }

    const std::chrono::milliseconds m_Limit;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Stop = false;
    bool m_Running = false;
    Clock::time_point m_Started;
    std::chrono::nanoseconds m_StartedCpu{};
    std::string m_Input;
    std::thread m_Thread;
};

std::vector<std::string> Inputs(const std::vector<std::string>& paths)
{
    std::vector<std::string> inputs;
    for (const std::string& path : paths) {
        if (!fs::is_directory(path)) {
            inputs.push_back(path);
            continue;
        }
        std::vector<std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(path))
            if (e.is_regular_file())
                files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    long limitSeconds = 1;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-timeout=", 9) == 0)
            limitSeconds = std::strtol(argv[i] + 9, nullptr, 10);
        else
            paths.push_back(argv[i]);
    }
    const std::vector<std::string> inputs = Inputs(paths);
    if (inputs.empty()) {
        std::fprintf(stderr, "FAILED: no input to replay\n");
        return 1;
    }
    Watchdog watchdog{std::chrono::seconds(limitSeconds)};
    Clock::duration slowest{};
    std::string slowestInput;
    for (const std::string& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "FAILED: cannot read %s\n", input.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // An exact allocation, so a read past the input shows under
        // AddressSanitizer (a vector's data may be followed by its spare room).
        std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        watchdog.Start(input);
        const Clock::time_point start = Clock::now();
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
        const Clock::duration took = Clock::now() - start;
        watchdog.Stop();
        if (took > slowest) {
            slowest = took;
            slowestInput = input;
        }
    }
    std::printf("replayed %zu inputs, slowest %lld ms (%s)\n", inputs.size(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()),
                slowestInput.c_str());
    return 0;
}
