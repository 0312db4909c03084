// Skinned painting on the test display: a nine-slice skin rendered at
// 400 x 500, the same skin found again in the appearance's cache, and the
// repaint of a three-level panel tree of the gallery after its top panel
// was invalidated (every level's cache rebuilt once, every level painted).
#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "uitoolkit/GalleryFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace UIKit;

// The gallery on screen for the whole run.
struct Gallery
{
    Gallery()
    {
        // Without a display frame stays null, which the benchmarks take as the sign to skip.
        if (!kxtest::GuiSession::Get().Ok())
            return;
        sample.reset(new kxtest::SampleGui);
        frame = new FrameCtrl(nullptr, L"bench", -1, wxRect(1, 1, 1, 1), IDashboard::c_lStyle);
        frame->LoadDescriptor(sample->FrameDescriptor(L"gallery"));
        frame->Show(true);
        // The window must be on screen before anything is timed, as a hidden window is not painted
        // by Update.
        kxtest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    }
    std::unique_ptr<kxtest::SampleGui> sample;
    FrameCtrl* frame = nullptr;
};

Gallery& SharedGallery()
{
    // Built at the first call and kept until the program ends, so the benchmarks here share one
    // frame and one set of images.
    static Gallery gallery;
    return gallery;
}

ImageDescriptorPtr NineSliceSkin()
{
    Gallery& g = SharedGallery();
    // The gallery must hold a panel named "Nine" with a panel descriptor: both results are used
    // without a test.
    Toolkit::smart_ptr<PanelCtrlDescriptor> nine =
        UIKit::Util::FindControl<PanelCtrl>(g.frame, L"Nine", true)->GetDescriptor().DynamicCast<PanelCtrlDescriptor>();
    return nine->m_pBackground;
}

void BM_NineSliceRender400x500(benchmark::State& state)
{
    if (!SharedGallery().frame) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    const ImageDescriptorPtr skin = NineSliceSkin();
    for (auto _ : state) {
        // Constructed directly and not through the appearance, so each iteration renders the skin
        // again instead of finding it in the cache.
        ImageCtrl image(skin, wxSize(400, 500));
        benchmark::DoNotOptimize(image.GetBitmap().IsOk());
    }
    // Items are pixels: 400 * 500 = 200,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * 400 * 500);
}
BENCHMARK(BM_NineSliceRender400x500)->Unit(benchmark::kMicrosecond);

void BM_NineSliceCacheHit(benchmark::State& state)
{
    if (!SharedGallery().frame) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    const ImageDescriptorPtr skin = NineSliceSkin();
    Appearance& appearance = SharedGallery().sample->Appearance();
    // Fills the cache with the same skin and size the loop asks for. Without this call the first
    // timed iteration would include the rendering.
    appearance.ImageCtrlWithIdentifier(skin, wxSize(400, 500));
    for (auto _ : state)
        benchmark::DoNotOptimize(appearance.ImageCtrlWithIdentifier(skin, wxSize(400, 500)).get());
}
BENCHMARK(BM_NineSliceCacheHit)->Unit(benchmark::kMicrosecond);

void BM_RepaintThreeLevelTree(benchmark::State& state)
{
    Gallery& g = SharedGallery();
    if (!g.frame) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    PanelCtrl* levels[] = {UIKit::Util::FindControl<PanelCtrl>(g.frame, L"Deep", true),
                           UIKit::Util::FindControl<PanelCtrl>(g.frame, L"Deeper", true),
                           UIKit::Util::FindControl<PanelCtrl>(g.frame, L"Deepest", true)};
    // The build counts are running totals that already include the first showing, so the loop's
    // share is found by subtraction. They cover the two outer panels, not the deepest.
    const unsigned int builds = levels[0]->GetCustomBitmapBuilds() + levels[1]->GetCustomBitmapBuilds();
    for (auto _ : state) {
        levels[0]->RefreshUpdate(true);
        // From the outermost panel inwards. Update paints at once, so each level's paint falls
        // inside the iteration and is not merged into a later one.
        for (PanelCtrl* level : levels) {
            level->Refresh();
            level->Update();
        }
    }
    const unsigned int rebuilt = levels[0]->GetCustomBitmapBuilds() + levels[1]->GetCustomBitmapBuilds() - builds;
    // An average: if the two totals together grow by 200 over 100 iterations, the counter shows 2.
    state.counters["cache builds per repaint"] =
        benchmark::Counter(static_cast<double>(rebuilt) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RepaintThreeLevelTree)->Unit(benchmark::kMicrosecond);

} // namespace
