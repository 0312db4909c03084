// The operator screen's list after a crowded search: 30 operators (the
// scripted modem's crowded list) made into rows by the controller, then
// the screen's list filled from them, sorted below the automatic row and
// the current row pre-selected, on the test display with the sample pack
// and the built plug-in (rows per second).
#include "comctrls/ComCtrlsFixture.h"

#include "UI/plugins/comctrls/network/OperatorSelectController.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "support/ScriptedModem.h"
#include "support/WxGui.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>

#include <memory>

#include <wx/weakref.h>

namespace {

const size_t c_uOperators = 30;

struct OperatorScreen
{
    OperatorScreen()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        fixture.reset(new kxtest::ComCtrlsFixture);
        if (!fixture->LoadCommonCtrls())
            return;
        // Made before the dashboard: it posts nothing to a screen.
        controller.reset(new UICommonCtrls::OperatorSelectController);
        dashboard = new kxtest::TestDashboard(wxRect(0, 0, 400, 300));
        dashboard->Show();
        UIKit::ScreenCtrl* screen =
            Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UICommonCtrls::OperatorSelectScreen");
        list = screen ? UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true) : nullptr;
        if (!list)
            return;
        list->SetDelegate(controller.get());
        list->SetDataSource(controller.get());
        for (const kxtest::ModemState::Operator& op : kxtest::NumberedOperators(c_uOperators))
            operators.push_back(Devices::OperatorPtr(new Devices::Operator(
                op.longName, op.shortName, op.numeric, Devices::OperatorStatusAvailable,
                static_cast<Devices::PLMN>(op.accessTechnology))));
    }

    // The dashboard's screens are the plug-in's: they go before it.
    ~OperatorScreen()
    {
        if (dashboard) {
            wxWeakRef<wxWindow> shown(dashboard);
            dashboard->Destroy();
            kxtest::PumpUntil([&] { return !shown; });
        }
        controller.reset();
        fixture.reset();
    }

    std::unique_ptr<kxtest::ComCtrlsFixture> fixture;
    std::unique_ptr<UICommonCtrls::OperatorSelectController> controller;
    kxtest::TestDashboard* dashboard = nullptr;
    UIKit::ListCtrl* list = nullptr;
    std::vector<Devices::OperatorPtr> operators;
};

void BM_OperatorListFillAndSort30(benchmark::State& state)
{
    // A scene of its own: the other benchmarks load and unload the plug-in
    // its screens come from.
    OperatorScreen s;
    if (!s.list) {
        state.SkipWithError("no operator screen (display or plug-in missing)");
        return;
    }
    Devices::OperatorPtr current(new Devices::Operator());
    for (auto _ : state) {
        std::vector<Devices::OperatorPtr> found(s.operators);
        s.controller->GetOperationEnded(0, current, found);
        s.list->Populate();
        benchmark::DoNotOptimize(s.list->GetItems().size());
        state.PauseTiming();
        // The rows taken down and the selection events, outside the figure.
        kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
    if (s.list->GetItems().size() != c_uOperators + 1)
        state.SkipWithError("the list was not filled");
    state.SetItemsProcessed(state.iterations() * (c_uOperators + 1));
}
BENCHMARK(BM_OperatorListFillAndSort30)->Unit(benchmark::kMillisecond);

} // namespace
