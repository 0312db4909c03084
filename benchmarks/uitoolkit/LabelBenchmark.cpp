// Fitting 2 KB of text to a control's width with a real font on the test
// display: word wrapping (one measurement per word), cutting, and the
// multi-line form over paragraphs.
#include "UI/toolkit/controls/UIUtil.h"
#include "uitoolkit/FontDcFixture.h"

#include <benchmark/benchmark.h>

namespace {

// About 2 KB of words of varied lengths, a few of them too wide to fit.
TString<wchar_t> TwoKilobytes(bool paragraphs)
{
    static const wchar_t* const words[] = {L"signal", L"operator", L"roaming", L"a", L"connection",
                                           L"of", L"the", L"modem", L"Donaudampfschifffahrtsgesellschaft",
                                           L"network", L"profile", L"is"};
    TString<wchar_t> text;
    // The length is tested before each word, so the text ends at the first word boundary at or
    // past 2048 characters and the last word is never cut.
    for (size_t i = 0; text.size() < 2048; ++i) {
        text += words[i % (sizeof(words) / sizeof(words[0]))];
        // With paragraphs, every twentieth word ends in a newline: i = 19, 39, 59 and so on. The
        // other words are followed by a space.
        text += paragraphs && i % 20 == 19 ? L"\n" : L" ";
    }
    return text;
}

struct Measuring
{
    Measuring()
    {
        // Without a display dc stays null, and the benchmarks test dc before they measure.
        if (!kxtest::GuiSession::Get().Ok())
            return;
        font = kxtest::TestFont();
        bitmap.reset(new wxBitmap(16, 16, 24));
        dc.reset(new wxMemoryDC(*bitmap));
    }
    UIKit::FontDescriptorPtr font;
    // Declared before dc so that it is destroyed after it: the memory DC has this bitmap selected
    // for as long as it lives.
    std::unique_ptr<wxBitmap> bitmap;
    std::unique_ptr<wxMemoryDC> dc;
};

Measuring& SharedMeasuring()
{
    // Made at the first call and shared by both benchmarks, before their loops, so that opening
    // the font is not timed.
    static Measuring m;
    return m;
}

void BM_FormatLabel2KB(benchmark::State& state)
{
    Measuring& m = SharedMeasuring();
    if (!m.dc) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    const TString<wchar_t> text = TwoKilobytes(false);
    // The benchmark's argument picks the form: 1 wraps at words, 0 cuts.
    const UIKit::Util::FormatType type = state.range(0) ? UIKit::Util::FormatWrap : UIKit::Util::FormatCut;
    TString<wchar_t> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(UIKit::Util::FormatLabel(*m.dc, wxSize(300, 20), m.font, text, type, out));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FormatLabel2KB)->ArgName("wrap")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FormatLabelMultiline2KB(benchmark::State& state)
{
    Measuring& m = SharedMeasuring();
    if (!m.dc) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    const TString<wchar_t> text = TwoKilobytes(true);
    TString<wchar_t> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(UIKit::Util::FormatLabelMultiline(*m.dc, wxSize(300, 20), m.font, text, out));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FormatLabelMultiline2KB)->Unit(benchmark::kMicrosecond);

} // namespace
