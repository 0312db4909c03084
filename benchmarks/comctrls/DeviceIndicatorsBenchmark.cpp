// The common UI plug-in's activation: the built plug-in loaded through the
// real UI plug-in loader over the sample pack (its description read, its
// generators and transitions registered), then unloaded.
#include "comctrls/ComCtrlsFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PluginLoadActivateUnload(benchmark::State& state)
{
    kxtest::ComCtrlsFixture f;
    if (!f.LoadCommonCtrls()) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    Toolkit::Instance<UIKit::PluginManager>()->Unload();
    for (auto _ : state) {
        Toolkit::Instance<UIKit::PluginManager>()->Load();
        if (!Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"comctrls"))
            state.SkipWithError("not loaded");
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
    }
}
BENCHMARK(BM_PluginLoadActivateUnload)->Unit(benchmark::kMicrosecond);

} // namespace
