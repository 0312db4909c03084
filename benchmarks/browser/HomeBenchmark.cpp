// The home screen over 30 thumbnails: a plug-in under the connect plug-in's
// id offers 30 skinned buttons (ids 8100 to 8129, listed in their text
// order), the browser activated with the sample pack's "browser"
// description, its screen shown in a test dashboard.
// - BM_Home30: one home build as a transition makes it: a new controller
//   (the walk of the loaded plug-ins), the 30 rows made and each
//   thumbnail made in its row, sorted and arranged, then the screen
//   painted. 100 ms at most.
#include "UI/plugins/browser/Browser.h"
#include "UI/plugins/browser/MainStateController.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/ButtonCtrlGenerator.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/BenchmarkMain.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <benchmark/benchmark.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

const int c_nThumbs = 30;
const int c_nFirstThumbId = 8100;
const wchar_t* const c_szHome = L"UIBrowser::MainScreen";

// For n = 7 this gives Bench::Thumb7, the same text ThumbsDescription writes as the seventh
// index's class. The two must stay alike: generators are registered and templates looked up under
// this name.
std::wstring ThumbName(int n)
{
    return L"Bench::Thumb" + std::to_wstring(n);
}

// The thumbnails' plug-in description: one template per thumbnail, each of
// a class of its own (templates are kept by class).
std::string ThumbsDescription()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Plugin namespace=\"Bench\" name=\"benchthumbs\" id=\"PIdIConnect\"><Templates>";
    for (int n = 0; n < c_nThumbs; ++n)
        text += "<Control class=\"Bench::Thumb" + std::to_string(n) + "\" name=\"Thumb" + std::to_string(n) +
                "\" bounds=\"0,0,180,60\"><Label placement=\"MiddleCenter\">LB_HOME</Label>"
                "<Enabled>buttons/enabled.png</Enabled></Control>";
    return text + "</Templates></Plugin>\n";
}

// Activate loads the description before it registers one button generator per thumbnail class, and
// stops at the first of the two base steps that fails, with no generator added. Deactivate goes
// the other way round, generators out first, then the base class.
class ThumbsPlugin : public UIKit::Plugin
{
public:
    ThumbsPlugin() : UIKit::Plugin(L"benchthumbs") {}
    bool Activate() override
    {
        if (!UIKit::Plugin::Activate() || !LoadDescriptor())
            return false;
        for (int n = 0; n < c_nThumbs; ++n)
            Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
                ThumbName(n), UIKit::CtrlFactoryGeneratorPtr(new UIKit::ButtonCtrlGenerator));
        return true;
    }
    bool Deactivate() override
    {
        for (int n = 0; n < c_nThumbs; ++n)
            Toolkit::Instance<UIKit::CtrlFactory>()->RemoveGenerator(ThumbName(n));
        return UIKit::Plugin::Deactivate();
    }
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override
    {
        UIKit::CtrlDescriptorList thumbnails;
        // A class without a template is passed over, not reported; the list then comes out shorter
        // than c_nThumbs, which the row counts in Scene and BM_Home30 catch.
        for (int n = 0; n < c_nThumbs; ++n)
            if (UIKit::BaseCtrlDescriptorPtr thumbnail = Toolkit::Instance<UIKit::TemplateManager>()->Get(ThumbName(n))) {
                thumbnail->m_id = c_nFirstThumbId + n;
                thumbnails.push_back(thumbnail);
            }
        return thumbnails;
    }
};

// The constructor gives up with a plain return, so a half-built scene is still an object: `ok`
// stays false, `list` may be null, and the destructor runs all the same. Check `ok` before using
// the rest.
struct Scene
{
    Scene()
    {
        nav.reset(new kxtest::NavigationFixture({{"benchthumbs.xml", ThumbsDescription()}}));
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        browser = UIKit::PluginPtr(new UIBrowser::Browser(L"browser"));
        thumbs = UIKit::PluginPtr(new ThumbsPlugin);
        if (!browser->Activate() || !thumbs->Activate() || !browser->LoadItems(L"browser") ||
            !thumbs->LoadItems(L"benchthumbs"))
            return;
        plugins().m_plugins[L"101browser"] = browser;
        plugins().m_plugins[L"102benchthumbs"] = thumbs;
        dashboard = new kxtest::TestDashboard(wxRect(20, 20, 400, 300));
        // A second, weak hold on the window: it turns null once the window is deleted, which the
        // raw pointer cannot show.
        m_Dashboard = dashboard;
        dashboard->Show(true);
        if (!kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); }))
            return;
        nav->Sequences().DoTransition(L"Browser", L"UIBrowser::TActivateMainState", UIKit::IStateParameterPtr());
        screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szHome);
        list = screen ? UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true) : nullptr;
        // `list` is tested first because Rows() dereferences it. The wait ends when the home
        // screen is current and all 30 rows exist, or fails after 20 s.
        ok = list && kxtest::PumpUntil([&] { return dashboard->Current() == c_szHome && Rows() == c_nThumbs; },
                                      std::chrono::milliseconds(20000));
    }
    ~Scene()
    {
        if (m_Dashboard)
            m_Dashboard->Destroy();
        // Destroy may only queue the deletion, so events are pumped until the weak reference
        // clears. The window is thus gone before the plug-ins are withdrawn, and the fixture made
        // first goes last.
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        plugins().m_plugins.clear();
        thumbs->Deactivate();
        browser->Deactivate();
        thumbs = UIKit::PluginPtr();
        browser = UIKit::PluginPtr();
        nav.reset();
    }
    static UIKit::PluginManager& plugins() { return *Toolkit::Instance<UIKit::PluginManager>(); }
    int Rows() const { return static_cast<int>(list->GetItems().size()); }

    std::unique_ptr<kxtest::NavigationFixture> nav;
    UIKit::PluginPtr browser, thumbs;
    kxtest::TestDashboard* dashboard = nullptr;
    UIKit::ScreenCtrl* screen = nullptr;
    UIKit::ListCtrl* list = nullptr;
    bool ok = false;

private:
    wxWeakRef<wxWindow> m_Dashboard;
};

// Built at the first call that finds a display, then shared by every later call, a failed scene
// included: it is not tried again. With `make` false nothing is built, so teardown does not create
// a scene just to delete it.
std::unique_ptr<Scene>& TheScene(bool make = true)
{
    static std::unique_ptr<Scene> scene;
    if (make && !scene && kxtest::GuiSession::Get().Ok())
        scene.reset(new Scene);
    return scene;
}

void BM_Home30(benchmark::State& state)
{
    std::unique_ptr<Scene>& scene = TheScene();
    if (!scene || !scene->ok) {
        state.SkipWithError("no display, or the home screen did not show");
        return;
    }
    std::chrono::duration<double, std::milli> rows{0}, paint{0};
    for (auto _ : state) {
        // Emptied before t0, so removing the previous rows counts in the benchmark's own time per
        // iteration but not in rows_ms.
        scene->list->RemoveAllItems();
        const auto t0 = std::chrono::steady_clock::now();
        UIBrowser::MainStateController controller;
        scene->list->SetDelegate(&controller);
        scene->list->SetDataSource(&controller);
        const auto t1 = std::chrono::steady_clock::now();
        // Paints what is pending right now; no event loop runs inside this loop to do it.
        scene->screen->Update();
        const auto t2 = std::chrono::steady_clock::now();
        rows += t1 - t0;
        paint += t2 - t1;
        // No return here: the controller is local to the iteration, and the list must let go of it
        // below before it is destroyed.
        if (scene->Rows() != c_nThumbs)
            state.SkipWithError("not every thumbnail was listed");
        scene->list->SetDataSource(nullptr);
        scene->list->SetDelegate(nullptr);
    }
    // At least 1, so that a run without iterations does not divide by zero. With 50 iterations and
    // 2000 ms summed in `rows`, rows_ms is 40.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rows_ms"] = rows.count() / n;
    state.counters["paint_ms"] = paint.count() / n;
    state.SetItemsProcessed(state.iterations() * c_nThumbs);
}
BENCHMARK(BM_Home30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The scene is a function's static; without this reset it would be torn down only after main
    // returns, though its destructor still pumps events and uses the toolkit's singletons.
    return kxtest::RunBenchmarksThen(argc, argv, [] { TheScene(false).reset(); });
}
