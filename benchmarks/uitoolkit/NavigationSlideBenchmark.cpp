// Sliding between two screens of the sample UI plug-in on the test
// display: its list and item states, moved between by the forward event
// and going back, each slide shown and its paints done. Reported: the time
// per 100 slides and the growth of the resident memory over the run,
// after one warm-up round made both screens (a screen is made once and
// kept, so a slide must not leave anything behind).
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>

#include <wx/weakref.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

const int c_nForward = 8042;
const int c_nSlidesPerRound = 100;

// The process's resident set in kB (0 when it cannot be read).
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

struct Slides
{
    Slides()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        f.reset(new kxtest::NavigationFixture);
        f->InstallPlugin("UISample.plugin", "UISample.plugin");
        f->ListPlugins("UISample.plugin");
        Toolkit::Instance<UIKit::PluginManager>()->Load();
        f->LoadEvents(L"testdashboard");
        dashboard = new kxtest::TestDashboard;
        alive = dashboard;
        dashboard->Show(true);
        kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
        f->Sequences().DoHome();
    }
    ~Slides()
    {
        if (!f)
            return;
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
        // The screens are the plug-in's windows: they go before its library.
        if (alive)
            alive->Destroy();
        kxtest::PumpUntil([&] { return !alive; });
        f.reset();
    }
    bool Ok() const { return f && f->Current() == L"Sample/UISample::List"; }

    // Forward to the item and back, `pairs` times, each slide painted.
    bool Round(int pairs)
    {
        for (int i = 0; i < pairs; ++i) {
            if (!f->Sequences().DoEvent(c_nForward))
                return false;
            dashboard->Update();
            f->Sequences().PreviousSequence(0);
            dashboard->Update();
            wxTheApp->ProcessPendingEvents();
        }
        return f->Current() == L"Sample/UISample::List";
    }

    std::unique_ptr<kxtest::NavigationFixture> f;
    kxtest::TestDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> alive;
};

void BM_HundredSlidesBetweenTwoScreens(benchmark::State& state)
{
    Slides slides;
    if (!slides.Ok()) {
        state.SkipWithError("no display or the sample plug-in's home not reached");
        return;
    }
    if (!slides.Round(c_nSlidesPerRound / 2)) {
        state.SkipWithError("a slide failed");
        return;
    }
    const long before = ResidentKb();
    for (auto _ : state) {
        if (!slides.Round(c_nSlidesPerRound / 2)) {
            state.SkipWithError("a slide failed");
            return;
        }
    }
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKb() - before);
    state.counters["slides"] = benchmark::Counter(static_cast<double>(state.iterations()) * c_nSlidesPerRound);
}
BENCHMARK(BM_HundredSlidesBetweenTwoScreens)->Unit(benchmark::kMillisecond);

} // namespace
