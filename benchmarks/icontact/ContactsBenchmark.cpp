// Contacts screens over a 250-entry SIM phonebook (names in UCS2) on the
// scripted modem, found by the real device manager:
// - BM_BareImport250: the SIM plug-in's own import of the phonebook (the
//   contacts library alone, every entry read over the pseudo-terminal);
// - BM_ListPainted250: what the screens add to a read: the controller's
//   read (from the cache the first import filled), 250 rows made from the
//   pack's row template, sorted, arranged and painted. The list's share is
//   this beside a bare import of the same round: (bare + list) / bare, 1.2
//   at most on the medians (counter "ratio"; over it, the run errs);
// - BM_SearchKeystroke250: one more letter in the search field over the
//   250 rows, until they are shown again (16 ms at most).
#include "ContactsScene.h"

#include "UI/plugins/icontact/ContactListScreen.h"
#include "UI/plugins/icontact/IContactPlugin.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "support/BenchmarkMain.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Fill250(kxtest::ModemState& st)
{
    st.charset = "UCS2";
    const char* first[] = {"Anna", "Émile", "Zoé", "Jürgen", "Olivia", "Noah", "Chloé", "Liam", "Inès", "Hugo"};
    for (int i = 1; i <= 250; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "06%08d", 10000000 + i);
        st.phonebook[i] = kxtest::ModemState::Contact{number, 129, std::string(first[i % 10]) + " " + std::to_string(i)};
    }
}

// The scene with the list screen in front and the 250 rows read once.
struct Scene : icontacttest::ContactsScene
{
    Scene()
    {
        road->sim.modem.WithState(Fill250);
        if (!activated || !shown || !road->Plug())
            return;
        nav->Sequences().DoTransition(L"IContact", L"UIIContact::TActivateMainState", UIKit::IStateParameterPtr());
        ok = kxtest::PumpUntil([&] { return dashboard->Current() == L"UIIContact::ContactListScreen"; },
                               std::chrono::milliseconds(120000));
        screen = dynamic_cast<UIIContact::ContactListScreen*>(
            Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UIIContact::ContactListScreen"));
        ok = ok && screen && screen->GetList()->GetItems().size() == 250;
    }

    UIIContact::ContactListScreen* screen = nullptr;
    bool ok = false;
};

std::unique_ptr<Scene>& TheScene(bool make = true)
{
    static std::unique_ptr<Scene> scene;
    if (make && !scene && kxtest::GuiSession::Get().Ok())
        scene.reset(new Scene);
    return scene;
}

void BM_BareImport250(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display or no modem");
        return;
    }
    Contacts::ContactAdapterPtr inner = scene->road->Controler()->GetAdapter(scene->road->Id())->GetAdapter();
    for (auto _ : state) {
        Data::IDataAdapter<Contacts::Contact>::Items items;
        if (inner->DoImport(items) != Data::DataOk || items.size() != 250)
            state.SkipWithError("the SIM was not read whole");
    }
    state.SetItemsProcessed(state.iterations() * 250);
}
BENCHMARK(BM_BareImport250)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each round: the bare import, then the list made anew from the read and
// painted (the old rows' removal is not counted); the bound on the list's
// share holds on the medians of the same run: (bare + list) / bare, 1.2 at
// most.
void BM_ListPainted250(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display or no modem");
        return;
    }
    UIKit::ListCtrl* list = scene->screen->GetList();
    Contacts::ContactAdapterPtr inner = scene->road->Controler()->GetAdapter(scene->road->Id())->GetAdapter();
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // Where the time goes: the read, the rows, the painting.
    std::vector<double> bare, read, rows, paint, made;
    for (auto _ : state) {
        Data::IDataAdapter<Contacts::Contact>::Items items;
        const auto b0 = Clock::now();
        const bool whole = inner->DoImport(items) == Data::DataOk && items.size() == 250;
        bare.push_back(ms(Clock::now() - b0));
        if (!whole) {
            state.SkipWithError("the SIM was not read whole");
            break;
        }
        list->RemoveAllItems();
        const auto t0 = Clock::now();
        scene->road->Controler()->SynchroContacts(scene->road->Id());
        const auto t1 = Clock::now();
        scene->screen->AddRemoveItem();
        const auto t2 = Clock::now();
        scene->screen->Update();
        const auto t3 = Clock::now();
        read.push_back(ms(t1 - t0));
        rows.push_back(ms(t2 - t1));
        paint.push_back(ms(t3 - t2));
        made.push_back(ms(t3 - t0));
        state.SetIterationTime(made.back() / 1000);
        if (list->GetItems().size() != 250) {
            state.SkipWithError("not every row was made");
            break;
        }
    }
    state.counters["read_ms"] = Median(read);
    state.counters["rows_ms"] = Median(rows);
    state.counters["paint_ms"] = Median(paint);
    state.counters["bare_ms"] = Median(bare);
    state.counters["list_ms"] = Median(made);
    const double ratio = Median(bare) > 0 ? (Median(bare) + Median(made)) / Median(bare) : 0;
    state.counters["ratio"] = ratio;
    state.SetItemsProcessed(state.iterations() * 250);
    if (ratio > 1.2) {
        char why[160];
        std::snprintf(why, sizeof why,
                      "the list (%.1f ms: read %.1f, rows %.1f, paint %.1f) is %.0f%% over the bare import (%.1f ms); "
                      "20%% at most",
                      Median(made), Median(read), Median(rows), Median(paint), (ratio - 1) * 100, Median(bare));
        state.SkipWithError(why);
    }
}
BENCHMARK(BM_ListPainted250)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_SearchKeystroke250(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display or no modem");
        return;
    }
    auto* search = UIKit::Util::FindControl<UIKit::EditTextCtrl>(scene->screen, L"SearchText", true);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        search->SetControlLabel(longer ? L"an" : L"a");
        scene->screen->Update();
    }
    search->SetControlLabel(L"");
}
BENCHMARK(BM_SearchKeystroke250)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kxtest::RunBenchmarksThen(argc, argv, [] { TheScene(false).reset(); });
}
