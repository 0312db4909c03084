// Owning pointer: every copy and release takes the shared block's lock;
// every construction from a raw pointer allocates a block and a lock.
#include "toolkit/core/SmartPtr.h"

#include <benchmark/benchmark.h>

namespace {

struct Payload
{
    virtual ~Payload() {}
    int value = 0;
};

void BM_SmartPtrCopyRelease(benchmark::State& state)
{
    // One object shared by every benchmark thread, made once.
    static Toolkit::smart_ptr<Payload>* shared = new Toolkit::smart_ptr<Payload>(new Payload);
    for (auto _ : state) {
        Toolkit::smart_ptr<Payload> copy(*shared);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmartPtrCopyRelease)->Threads(1)->Threads(4)->UseRealTime();

void BM_SmartPtrCreateRelease(benchmark::State& state)
{
    for (auto _ : state) {
        Toolkit::smart_ptr<Payload> p(new Payload);
        benchmark::DoNotOptimize(p.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmartPtrCreateRelease);

} // namespace
