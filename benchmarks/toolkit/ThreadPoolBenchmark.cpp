// Thread pool: latency from queueing to the start of the operation (idle
// workers poll their queues every 500 ms), and the time to finish 1,000
// short operations (each worker pauses 100 ms after every operation, and the
// pool grows a worker per unfinished operation).
#include "toolkit/core/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Measures a ThreadPool from outside with two kinds of operation: one stamps the moment it starts,
// the other only counts itself. The latency benchmark queues one operation at a time on a single
// pool, while the throughput benchmark gives each pass a new pool and queues the whole batch at
// once.
typedef std::chrono::steady_clock Clock;

class StampOperation : public Toolkit::BackgroundOperation
{
public:
    void DoOperation() override
    {
        startedAt = Clock::now();
        // Set after the time stamp: a thread that sees `started` as true can then read startedAt,
        // which is not atomic itself.
        started = true;
    }
    std::atomic<bool> started{false};
    Clock::time_point startedAt;
};

class ShortOperation : public Toolkit::BackgroundOperation
{
public:
    explicit ShortOperation(std::atomic<int>& done) : m_Done(done) {}
    void DoOperation() override { ++m_Done; }

private:
    std::atomic<int>& m_Done;
};

// Polling adds up to one sleep, 200 microseconds or a little more, to a wait. The latency figure
// is free of it, as it uses the operation's own stamp.
void WaitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void BM_ThreadPoolLatency(benchmark::State& state)
{
    Toolkit::ThreadPool pool;
    for (auto _ : state) {
        Toolkit::smart_ptr<StampOperation> op(new StampOperation);
        const auto queued = Clock::now();
        pool.AddOperation(op, false);
        WaitUntil([&] { return op->started.load(); });
        state.SetIterationTime(std::chrono::duration<double>(op->startedAt - queued).count());
        // Lets the operation end before the next is queued, so passes do not overlap.
        WaitUntil([&] { return op->IsEnded(); });
    }
}
BENCHMARK(BM_ThreadPoolLatency)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_ThreadPoolThroughput(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Toolkit::ThreadPool pool;
        std::atomic<int> done(0);
        for (int i = 0; i < count; ++i)
            pool.AddOperation(Toolkit::BackgroundOperationPtr(new ShortOperation(done)), false);
        // The operations hold a reference to `done`, which is destroyed before the pool, so all
        // must have counted before the pass ends.
        WaitUntil([&] { return done.load() == count; });
        state.PauseTiming();
        state.counters["workers"] = static_cast<double>(pool.GetWorkerCount());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ThreadPoolThroughput)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
