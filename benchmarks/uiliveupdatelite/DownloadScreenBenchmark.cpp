// The software-only download screen: one progress report of the engine
// (step 6, status 7) handled by the screen and its bar repainted, in a
// real window on the tests' display. A frame is 16 ms.
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/lite/DownloadScreen.h"
#include "UI/plugins/liveupdate/lite/LibModule.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "preferences/AppPreferences.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProgressReportToBarRepainted(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    kxtest::NavigationFixture nav;
    Preferences::AppPreferences::Open("LiveUpdate")->Set("UpdateChecking", false);
    UILiveUpdate::LiteModule module;
    module.Initialize();
    UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
    auto* dashboard = new kxtest::TestDashboard(wxRect(10, 10, 420, 320));
    dashboard->Show();
    kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); });
    {
        UILiveUpdate::LiveUpdate plugin(L"liveupdate");
        if (!plugin.Activate() || !plugin.LoadItems(L"liveupdate")) {
            state.SkipWithError("no plug-in description");
        } else {
            dashboard->SlideToScreen(L"UILiveUpdate::DownloadScreen", 1, nullptr, nullptr);
            auto* screen = dynamic_cast<UILiveUpdate::DownloadScreen*>(
                Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UILiveUpdate::DownloadScreen"));
            if (!screen) {
                state.SkipWithError("no screen");
            } else {
                screen->ShowDownloadInfos(true);
                for (auto _ : state) {
                    UILiveUpdate::UILiveUpdateEvent report(UILiveUpdate::MainControler::EVT_LIVEUPDATE_STATUS,
                                                           WebClient::StepDownload, WebClient::StatusProgress);
                    screen->GetEventHandler()->ProcessEvent(report);
                    screen->Refresh();
                    screen->Update();
                }
            }
            plugin.Deactivate();
        }
    }
    dashboard->Destroy();
    kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); });
    module.Release();
}
BENCHMARK(BM_ProgressReportToBarRepainted)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
