// The PIN screen of the common UI plug-in on the test display: a device's
// PIN question (event 8010) until its screen is painted, and the resident
// memory over 100 rounds of question, typed PIN and OK (a screen is built
// once and kept, and each round's state and delegate go with the round, so
// a round must leave nothing behind). Figures are printed, not asserted.
#include "comctrls/CodeScreensFixture.h"
#include "support/ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const unsigned long long c_uDevice = 353270040000001ULL;
const int c_nRounds = 100;

// The plug-in loaded over the sample pack, a shown dashboard and a home
// screen to go back to, as in the tests.
struct PinScreens
{
    PinScreens()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        f.reset(new kxtest::ComCtrlsFixture);
        if (!f->LoadCommonCtrls())
            return;
        f->LoadEvents(L"comctrls");
        UIKit::XMLLoader loader;
        loader.LoadFromAppearance(L"dashboard");
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Template");
        for (const auto& node : nodes)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
        dashboard = new kxtest::TestDashboard;
        alive = dashboard;
        dashboard->Show(true);
        kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
        home = Toolkit::smart_ptr<kxtest::HomeState, Toolkit::smart_ptr_policy>(new kxtest::HomeState);
        f->Transitions().Add(L"Test::THome", UIKit::ITransitionPtr(new kxtest::FixedTransition(home)));
        f->Sequences().DoTransition(L"Main", L"Test::THome", UIKit::IStateParameterPtr());
        controller = Toolkit::Instance<UIKit::DCControler>();
    }
    ~PinScreens()
    {
        if (!f)
            return;
        controller = UIKit::DCControlerPtr();
        f->Sequences().OnApplicationExit();
        home = Toolkit::smart_ptr<kxtest::HomeState, Toolkit::smart_ptr_policy>();
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
        if (alive)
            alive->Destroy();
        kxtest::PumpUntil([&] { return !alive; });
        f.reset();
    }
    bool Ok() const { return f && controller && dashboard; }

    // The question, until its screen is painted; false when it did not show.
    bool Ask()
    {
        f->Sequences().DoEvent(L"*", L"*", 8010,
                               UIKit::IStateParameterPtr(new UIKit::SecurityCodeRequiredParameter(
                                   c_uDevice, L"KX-100 modem", Devices::SimPin, 3, false)));
        dashboard->Update();
        return dashboard->Current() == L"UICommonCtrls::PINCodeScreen";
    }
    // The PIN typed and confirmed, the answer taken as the device takes it.
    bool Answer()
    {
        UIKit::ScreenCtrl* screen = dashboard->GetCurrentRunningScreen();
        UIKit::EditTextCtrl* field = dynamic_cast<UIKit::EditTextCtrl*>(wxWindow::FindWindowByName(L"PIN", screen));
        wxWindow* ok = screen->FindWindow(8020);
        if (!field || !ok)
            return false;
        field->SetControlLabel(L"1234");
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, 8020);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        dashboard->Update();
        wxTheApp->ProcessPendingEvents();
        return controller->GetPINCode(c_uDevice) == "1234";
    }

    std::unique_ptr<kxtest::ComCtrlsFixture> f;
    kxtest::TestDashboard* dashboard = nullptr;
    wxWeakRef<wxWindow> alive;
    Toolkit::smart_ptr<kxtest::HomeState, Toolkit::smart_ptr_policy> home;
    UIKit::DCControlerPtr controller;
    kxtest::SingletonScope<Toolkit::ThreadPool> pool{new Toolkit::ThreadPool};
};

void BM_PinQuestionToPaintedScreen(benchmark::State& state)
{
    PinScreens screens;
    if (!screens.Ok() || !screens.Ask() || !screens.Answer()) {
        state.SkipWithError("no display or no PIN screen");
        return;
    }
    for (auto _ : state) {
        if (!screens.Ask()) {
            state.SkipWithError("the PIN screen did not show");
            return;
        }
        state.PauseTiming();
        screens.Answer();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PinQuestionToPaintedScreen)->Unit(benchmark::kMillisecond);

void BM_MemoryOver100PinRounds(benchmark::State& state)
{
    PinScreens screens;
    // The warm-up round builds the screen.
    if (!screens.Ok() || !screens.Ask() || !screens.Answer()) {
        state.SkipWithError("no display or no PIN screen");
        return;
    }
    const long before = kxtest::ResidentKb();
    for (auto _ : state) {
        for (int i = 0; i < c_nRounds; ++i)
            if (!screens.Ask() || !screens.Answer()) {
                state.SkipWithError("a round failed");
                return;
            }
    }
    state.counters["rss_growth_kB"] = static_cast<double>(kxtest::ResidentKb() - before);
    state.counters["rounds"] = static_cast<double>(c_nRounds * state.iterations());
}
BENCHMARK(BM_MemoryOver100PinRounds)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
