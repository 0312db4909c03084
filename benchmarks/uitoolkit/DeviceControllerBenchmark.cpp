// The device controller, the pop-ups and the settings pages, timed:
// a device callback to the GUI handler that receives it; a PIN question
// to the request screen's state activated by its sequence event (and the
// request withdrawn); a pop-up request to the pop-up shown on the test
// display; pushing and popping a settings page of 30 rows. The PIN and the
// pop-up rounds also report the growth of the resident memory over the
// run (100 rounds each per iteration, after a warm-up round).
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/popups/WinNotifPopup.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "device/Device.h"
#include "support/ResidentMemory.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>

#include <wx/weakref.h>

#include <memory>

namespace {

using namespace UIKit;

const int c_nRounds = 100;

const char* const c_szPinEvents = R"(<?xml version="1.0" encoding="utf-8"?>
<Dashboard>
  <Events sequence="*">
    <Event state="*" id="ID_PINCODE_STATE" sequence="PinCode" transition="Bench::TPin"/>
  </Events>
</Dashboard>
)";

// Counts the device events it is posted.
class Counter : public wxEvtHandler
{
public:
    Counter() { Connect(DCControler::EVT_DEVICE_UPDATED, wxCommandEventHandler(Counter::OnEvent)); }
    void OnEvent(wxCommandEvent&) { ++count; }
    long count = 0;
};

void BM_DeviceCallbackToGuiHandler(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    DCControler controller;
    Counter handler;
    controller.AddListener(&handler);
    Devices::Device device(7);
    for (auto _ : state) {
        // On the device manager's event thread in the program; the GUI
        // thread's loop hands the copy over.
        controller.OnDeviceUpdated(device);
        wxTheApp->ProcessPendingEvents();
    }
    controller.RemoveListener(&handler);
    if (handler.count != static_cast<long>(state.iterations()))
        state.SkipWithError("an event was lost");
}
BENCHMARK(BM_DeviceCallbackToGuiHandler)->Unit(benchmark::kMicrosecond);

// One PIN question: the screen's state activated through the sequence
// manager, then the request withdrawn and the screen left.
void BM_PinQuestionToScreenAndBack(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    kxtest::NavigationFixture f(std::map<std::string, std::string>{{"bench.xml", c_szPinEvents}});
    f.LoadEvents(L"bench");
    kxtest::RecordingStatePtr pin = f.AddState(L"Bench::TPin", L"PinCode", L"Bench::PinCode");
    DCControlerPtr controller = Toolkit::Instance<DCControler>();
    Devices::Device device(7);
    auto round = [&] {
        TString<char> code;
        bool invalid = false, cancel = false;
        const int before = pin->activations;
        controller->OnPinCodeRequested(device, Devices::SimPin, 3, code, invalid, cancel);
        wxTheApp->ProcessPendingEvents();
        controller->OnPinPukCodeRequestCancelled(device);
        wxTheApp->ProcessPendingEvents();
        return pin->activations == before + 1 && f.Current().empty();
    };
    if (!round()) {
        state.SkipWithError("the PIN screen was not reached and left");
        return;
    }
    const long rss = kxtest::ResidentKb();
    for (auto _ : state)
        for (int i = 0; i < c_nRounds; ++i)
            if (!round()) {
                state.SkipWithError("a round failed");
                return;
            }
    state.counters["rss_growth_kB"] = static_cast<double>(kxtest::ResidentKb() - rss);
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(state.iterations()) * c_nRounds);
}
BENCHMARK(BM_PinQuestionToScreenAndBack)->Unit(benchmark::kMillisecond);

// A pop-up asked for, shown on the display, then closed by Stop.
void BM_PopupRequestToShown(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    kxtest::NavigationFixture f;
    RegisterStandardGenerators(*Toolkit::Instance<CtrlFactory>());
    NotifPopupManagerPtr manager = Toolkit::Instance<NotifPopupManager>();
    manager->Start();
    auto round = [&] {
        manager->AddWindow(L"message", false, L"", L"", L"", IStateParameterPtr(), false);
        const bool shown = kxtest::PumpUntil([&] {
            const std::list<WinNotifPopup*> windows = manager->GetWindows();
            return !windows.empty() && windows.front()->IsShownOnScreen();
        });
        wxWeakRef<wxWindow> popup(manager->GetWindows().empty() ? nullptr : manager->GetWindows().front());
        if (popup)
            manager->RemoveWindow(manager->GetWindows().front());
        return kxtest::PumpUntil([&] { return !popup; }) && shown;
    };
    if (!round()) {
        state.SkipWithError("no pop-up shown");
        return;
    }
    const long rss = kxtest::ResidentKb();
    for (auto _ : state)
        if (!round()) {
            state.SkipWithError("a pop-up was not shown");
            return;
        }
    state.counters["rss_growth_kB"] = static_cast<double>(kxtest::ResidentKb() - rss);
    manager->Stop();
}
BENCHMARK(BM_PopupRequestToShown)->Unit(benchmark::kMillisecond)->Iterations(c_nRounds);

// The sample plug-in's "Rows" page (30 rows) pushed and popped.
void BM_SettingsPagePushAndPop(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    kxtest::NavigationFixture f;
    RegisterStandardGenerators(*Toolkit::Instance<CtrlFactory>());
    f.InstallPlugin("UISample.plugin", "UISample.plugin");
    f.ListPlugins("UISample.plugin");
    Toolkit::Instance<PluginManager>()->Load();
    XMLLoader loader;
    std::vector<Toolkit::smart_ptr<XMLNode>> templates;
    if (loader.LoadFromAppearance(L"dashboard"))
        loader.GetNodes(templates, "Template");
    for (const auto& node : templates)
        Toolkit::Instance<TemplateManager>()->Load(node);
    MainSettingsControllerPtr settings = Toolkit::Instance<MainSettingsController>();
    settings->LoadSettingItemFromPlugins();
    kxtest::TestDashboard* dashboard = new kxtest::TestDashboard;
    wxWeakRef<wxWindow> alive(dashboard);
    dashboard->Show(true);
    kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
    settings->DisplaySettingPanel(0);
    SettingItemPtr rows = settings->GetSettingItem(L"Test::Rows");
    auto* screen = dynamic_cast<SettingRootScreen*>(dashboard->GetCurrentRunningScreen());
    if (!rows || !screen) {
        state.SkipWithError("no settings screen");
    } else {
        for (auto _ : state) {
            settings->PushSettingItem(rows);
            dashboard->Update();
            settings->PopSettingItem();
            wxTheApp->ProcessPendingEvents();
            dashboard->Update();
        }
        if (screen->GetPanels().size() != 1)
            state.SkipWithError("the pages did not come back to the root");
    }
    settings->UnloadSettingItemFromPlugins();
    Toolkit::Instance<PluginManager>()->Unload();
    if (alive)
        alive->Destroy();
    kxtest::PumpUntil([&] { return !alive; });
}
BENCHMARK(BM_SettingsPagePushAndPop)->Unit(benchmark::kMillisecond);

} // namespace
