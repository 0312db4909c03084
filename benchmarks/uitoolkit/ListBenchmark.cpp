// A list of 1,000 rows on the test display with the sample pack: filling
// it from a data source, a filter change over all rows (each row matched
// once per change), and the thumb dragged down the track, each step
// arranging every row again (arrangements per second).
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"
#include "uitoolkit/ListFixture.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>

namespace {

struct Lists
{
    Lists()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        sample.reset(new kxtest::SampleGui);
        kxtest::Xml templates(kxtest::list::c_szRowTemplates);
        Toolkit::Instance<UIKit::TemplateManager>()->Load(templates.Root());
        frame = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(0, 0), wxSize(240, 360), wxBORDER_NONE);
        list = kxtest::Build<UIKit::ListCtrl>(kxtest::list::ListXml(300), frame);
        frame->Show();
        // After the templates: the data source takes its row template now.
        rows.reset(new kxtest::list::Rows(L"UIKit::ListItemCtrl", 1000));
        rows->label = [](unsigned int row) {
            return TString<wchar_t>(row % 7 == 0 ? L"Seventh " : L"Other ") + kxtest::list::Rows::Label(row);
        };
    }

    std::unique_ptr<kxtest::SampleGui> sample;
    wxFrame* frame = nullptr;
    UIKit::ListCtrl* list = nullptr;
    std::unique_ptr<kxtest::list::Rows> rows;
};

Lists& SharedLists()
{
    static Lists lists;
    return lists;
}

bool Ready(benchmark::State& state)
{
    if (SharedLists().list)
        return true;
    state.SkipWithError(kxtest::GuiSession::Get().Why().empty() ? "no list" : kxtest::GuiSession::Get().Why().c_str());
    return false;
}

void BM_ListPopulate1000(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Lists& lists = SharedLists();
    for (auto _ : state) {
        lists.list->SetDataSource(lists.rows.get());
        benchmark::DoNotOptimize(lists.list->GetItems().size());
    }
    if (lists.list->GetItems().size() != 1000)
        state.SkipWithError("the list was not filled");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListPopulate1000)->Unit(benchmark::kMillisecond);

void BM_ListFilterChange1000(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Lists& lists = SharedLists();
    lists.list->SetDataSource(lists.rows.get());
    bool seventh = false;
    for (auto _ : state) {
        seventh = !seventh;
        lists.list->SetFilter(seventh ? L"SEVENTH" : L"row");
    }
    lists.list->SetFilter(L"");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListFilterChange1000)->Unit(benchmark::kMillisecond);

void BM_ListThumbDrag1000(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Lists& lists = SharedLists();
    lists.list->SetDataSource(lists.rows.get());
    UIKit::VScrollBar* bar = lists.list->GetScrollArea()->GetScrollBar();
    const int track = bar->GetTrack().height;
    int y = 0;
    for (auto _ : state) {
        // One pixel of drag: one scroll change, one arrangement.
        y = y >= track ? 0 : y + 1;
        bar->SetPos(y);
    }
    state.counters["arrangements/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListThumbDrag1000)->Unit(benchmark::kMicrosecond);

} // namespace
