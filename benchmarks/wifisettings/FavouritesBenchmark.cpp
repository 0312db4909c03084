// The saved Wi-Fi networks page over the real profile store (SQLite files
// of a temporary HOME, the shipped default file beside the user's) holding
// 200 profiles of the user, the plug-in activated with the sample pack's
// "wifisettings" description, the page made from its template in a
// shown frame.
// - BM_Favourites200: one fill as the settings screen asks for it: the
//   store read, the default file's profiles passed over, 200 rows made
//   from the pack's row template and arranged, then the page painted.
//   200 ms at most;
// - BM_StoreRead200: the store's read alone, the fill's first step.
#include "UI/plugins/wifisettings/FavoriteListSettingPanel.h"
#include "UI/plugins/wifisettings/WifiSettingsPlugin.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "support/BenchmarkMain.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "wifi/ConnectionProfilesManager.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

const int c_nProfiles = 200;

struct Scene
{
    Scene()
    {
        nav.reset(new kxtest::NavigationFixture);
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new WifiSettings::WifiSettingsPlugin(L"wifisettings"));
        if (!plugin->Activate() || !plugin->LoadItems(L"wifisettings"))
            return;
        if (kxtest::RunCommand({"cp", std::string(KX_TEST_CONFIG_DIR) + "/wprofiles.kxf",
                                nav->Folders().ConfigFile("wprofiles.kxf")}) != 0)
            return;
        profiles.reset(new kxtest::SingletonScope<Wifi::ConnectionProfilesManager>(
            Wifi::ConnectionProfilesManager::Create()));
        for (int n = 0; n < c_nProfiles; ++n) {
            const std::wstring ssid = L"Network " + std::to_wstring(1000 + n);
            const std::wstring key = L"key-of-" + std::to_wstring(n);
            if (!(*profiles)->CreateProfile(Wifi::ConnectionProfile(
                    false, ssid.c_str(), Wifi::MacAddr(0, 0, 0, 0, 0, 0), Wifi::Wpa2Psk, Wifi::Ccmp, false, 0,
                    key.c_str(), Wifi::NoSmartClient, L"", L"", n % 10 == 0)))
                return;
        }
        frame = new wxFrame(nullptr, wxID_ANY, "favourites", wxPoint(20, 20), wxSize(400, 300));
        m_Frame = frame;
        page = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<WifiSettings::FavoriteListSettingPanel>(
            L"WifiSettings::FavoriteListSettingPanel", frame, -1);
        list = page ? UIKit::Util::FindControl<UIKit::ListCtrl>(page, L"List", true) : nullptr;
        if (!list)
            return;
        page->Show(true);
        frame->Show(true);
        ok = kxtest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    }
    ~Scene()
    {
        if (m_Frame)
            m_Frame->Destroy();
        kxtest::PumpUntil([&] { return !m_Frame; });
        profiles.reset();
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        nav.reset();
    }

    std::unique_ptr<kxtest::NavigationFixture> nav;
    std::unique_ptr<WifiSettings::WifiSettingsPlugin> plugin;
    std::unique_ptr<kxtest::SingletonScope<Wifi::ConnectionProfilesManager>> profiles;
    wxFrame* frame = nullptr;
    WifiSettings::FavoriteListSettingPanel* page = nullptr;
    UIKit::ListCtrl* list = nullptr;
    bool ok = false;

private:
    wxWeakRef<wxWindow> m_Frame;
};

std::unique_ptr<Scene>& TheScene(bool make = true)
{
    static std::unique_ptr<Scene> scene;
    if (make && !scene && kxtest::GuiSession::Get().Ok())
        scene.reset(new Scene);
    return scene;
}

void BM_Favourites200(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display, or the page could not be made");
        return;
    }
    std::chrono::duration<double, std::milli> rows{0}, paint{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene->page->Populate();
        const auto t1 = std::chrono::steady_clock::now();
        scene->frame->Update();
        const auto t2 = std::chrono::steady_clock::now();
        rows += t1 - t0;
        paint += t2 - t1;
        if (scene->list->GetItems().size() != static_cast<size_t>(c_nProfiles))
            state.SkipWithError("not every profile was listed");
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rows_ms"] = rows.count() / n;
    state.counters["paint_ms"] = paint.count() / n;
    state.SetItemsProcessed(state.iterations() * c_nProfiles);
}
BENCHMARK(BM_Favourites200)->Unit(benchmark::kMillisecond);

// The store's read alone, as the fill makes it: the page's share is the
// fill beside it.
void BM_StoreRead200(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display, or the page could not be made");
        return;
    }
    for (auto _ : state) {
        Wifi::ConnectionProfilesManager::ProfileList profiles;
        (*scene->profiles)->GetProfiles(profiles, true);
        if (profiles.size() < static_cast<size_t>(c_nProfiles))
            state.SkipWithError("the store lost profiles");
    }
    state.SetItemsProcessed(state.iterations() * c_nProfiles);
}
BENCHMARK(BM_StoreRead200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kxtest::RunBenchmarksThen(argc, argv, [] { TheScene(false).reset(); });
}
