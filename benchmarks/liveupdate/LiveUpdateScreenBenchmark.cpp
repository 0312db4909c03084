// The live update screen in a real window on the tests' display, built
// from the sample pack's description over the real live update library
// and the local HTTPS update server (the screen's own check found the
// update once):
// - a found update to its row painted: the controller told of the update
//   the library found, the screen's list made again with its row, painted;
//   the list emptied before each round, outside the timing;
// - a progress report to the bar repainted: one download report of the
//   library, as the controller hands it to the screen, handled by the
//   screen while it downloads and the bar repainted. A frame is 16 ms.
// Figures are printed, never asserted.
#include "uiliveupdate/ScreenScene.h"

#include "UI/plugins/liveupdate/LiveUpdateEvents.h"
#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>

namespace {

using UILiveUpdate::LiveUpdateScreen;
using UILiveUpdate::UILiveUpdateController;

// The screen with the update of `p` found by its own check, in the list.
class Scene
{
public:
    explicit Scene(const kxtest::Package& p, const std::string& reply = std::string())
    {
        if (!shown.Error().empty()) {
            m_strError = shown.Error();
            return;
        }
        shown.world.server.Publish("q/linux/pkg-99.bin", p.bytes, reply);
        shown.world.server.Publish("q/linux/swdescriptor.xml",
                                   lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
        kxtest::PumpUntil([&] { return shown.frame->IsShownOnScreen(); });
        Press(LiveUpdateScreen::c_nVerifyId);
        if (!kxtest::PumpUntil([&] { return screen->GetOperation() == LiveUpdateScreen::SelectingUpdatesAvailable; },
                               std::chrono::milliseconds(30000)))
            m_strError = "the screen's check found no update";
    }

    const std::string& Error() const { return m_strError; }
    void Press(int id) { uilutest::Press(screen, id); }
    size_t Rows()
    {
        size_t rows = 0;
        if (wxWindow* list = wxWindow::FindWindowByName(L"List", screen))
            for (wxWindow* child : list->GetChildren())
                rows += dynamic_cast<UILiveUpdate::UpdateListItemCtrl*>(child) != nullptr;
        return rows;
    }

    kxtest::TempDir bin;
    uilutest::ScreenScene shown{bin, true};
    LiveUpdateScreen* const screen = shown.screen;

private:
    std::string m_strError;
};

void BM_FoundUpdateToRowPainted(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(kxtest::UpdateServer::MakePackage(64 * 1024));
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    UILiveUpdate::UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    const LiveUpdateLib::LiveUpdateInfosPtr found = controller->GetSoftwareUpdates().front();
    for (auto _ : state) {
        state.PauseTiming();
        controller->OnClearPreviousSoftwareUpdatesFound();
        const bool emptied = kxtest::PumpUntil([&] { return scene.Rows() == 0; });
        scene.screen->Update();
        state.ResumeTiming();
        if (!emptied) {
            state.SkipWithError("the list was not emptied");
            break;
        }
        controller->OnUpdateFound(found);
        if (!kxtest::PumpUntil([&] { return scene.Rows() == 1; })) {
            state.SkipWithError("no row");
            break;
        }
        scene.screen->Update();
    }
}
BENCHMARK(BM_FoundUpdateToRowPainted)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScreenProgressReportToBarRepainted(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    // The server holds the package at a quarter: the download stays under
    // way for the whole run.
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(1024 * 1024);
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    Scene scene(p, R"({"piece": 65536, "hold_after": 262144})");
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    scene.Press(LiveUpdateScreen::c_nUpdateId);
    scene.Press(LiveUpdateScreen::c_nUpdateId);
    if (!kxtest::PumpUntil([&] { return scene.screen->GetOperation() == LiveUpdateScreen::Downloading; },
                           std::chrono::milliseconds(30000))) {
        state.SkipWithError("no download");
        return;
    }
    UILiveUpdate::UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    const unsigned int id = controller->GetSoftwareUpdates().front()->m_uPluginId;
    auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"DownloadBar", scene.screen));
    if (!bar) {
        state.SkipWithError("no bar");
        return;
    }
    unsigned long long done = 0;
    for (auto _ : state) {
        LiveUpdateLib::DownloadInfosPtr report(new LiveUpdateLib::DownloadInfos);
        report->m_uPluginId = id;
        report->m_eProgressStatus = LiveUpdateLib::DOWNLOADING;
        report->m_u64FileSize = p.size;
        done = done % (p.size - 4096) + 4096;
        report->m_u64Downloaded = done;
        // Handled as the controller's queued event is, without the pump:
        // the download's own reports wait in the queue meanwhile.
        UILiveUpdate::UIDownloadInfosEvent event(UILiveUpdateController::EVT_DOWNLOAD_INFOS, report);
        scene.screen->GetEventHandler()->ProcessEvent(event);
        if (bar->GetValue() != static_cast<long long>(done)) {
            state.SkipWithError("the bar did not take the report");
            break;
        }
        scene.screen->Refresh();
        scene.screen->Update();
    }
    scene.Press(LiveUpdateScreen::c_nPauseId);
    kxtest::PumpUntil([&] { return scene.screen->GetWaitingOperation() == LiveUpdateScreen::WaitingNone; },
                      std::chrono::milliseconds(30000));
}
BENCHMARK(BM_ScreenProgressReportToBarRepainted)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
