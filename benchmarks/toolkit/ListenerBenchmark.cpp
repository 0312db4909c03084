// Listener-list dispatch: one pass over N listeners under the list's lock.
#include "toolkit/core/EventNotifier.h"

#include <benchmark/benchmark.h>

namespace {

// Times Ticker passing one event to 1, 8 or 64 Counter listeners, each of which adds one to a
// shared sum, so that little but the dispatch itself is measured.
class TickEvent
{
public:
    virtual ~TickEvent() {}
    virtual void OnTick(int& sum) {}
};

class Counter : public TickEvent
{
public:
    void OnTick(int& sum) override { ++sum; }
};

class Ticker : public Toolkit::EventNotifier<TickEvent>
{
public:
    void SendTick(int& sum)
    {
        // The listener pointer is taken by reference, so the lambda adds no copy of it to the
        // cost.
        ForEachListener([&](ListenerPtr& l) { l->OnTick(sum); });
    }
};

void BM_ListenerDispatch(benchmark::State& state)
{
    Ticker ticker;
    for (int i = 0; i < state.range(0); ++i)
        ticker.AddListener(Toolkit::smart_ptr<TickEvent>(new Counter));
    int sum = 0;
    for (auto _ : state)
        ticker.SendTick(sum);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("items = listener calls");
}
BENCHMARK(BM_ListenerDispatch)->Arg(1)->Arg(8)->Arg(64);

} // namespace
