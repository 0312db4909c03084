// The pointer sweeping over a toolbar of ten buttons inside a panel, on
// the test display with the sample pack: each button entered and left in
// turn (the events the window system sends), every paint it causes done at
// once. Entering or leaving a button marks every control ancestor and
// invalidates its cached rendering, so each step repaints the toolbar's
// buttons over a rebuilt toolbar cache. Counted per sweep: paints of the
// panel, toolbar and buttons, and cache renderings.
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <memory>
#include <sstream>

namespace {

struct Sweep
{
    Sweep()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        sample.reset(new kxtest::SampleGui);
        std::ostringstream xml;
        xml << "<Control class=\"UIKit::PanelCtrl\" name=\"Host\" bounds=\"0,0,420,60\">"
               "<BackgroundImage>gallery/panel_normal.png</BackgroundImage>"
               "<Control class=\"UIKit::ToolBar\" name=\"Bar\" bounds=\"10,10,400,40\" padding=\"2,4,4,2\">"
               "<BackgroundImage>gallery/tool_back.png</BackgroundImage>";
        for (int i = 0; i < 10; ++i)
            xml << "<Control class=\"UIKit::ButtonCtrl\" name=\"T" << i << "\" bounds=\"0,0,36,36\">"
                << "<Enabled>gallery/tool_enabled.png</Enabled><Over>gallery/tool_over.png</Over></Control>";
        xml << "</Control></Control>";
        frame = new wxFrame(nullptr, wxID_ANY, "sweep", wxPoint(0, 0), wxSize(420, 60), wxBORDER_NONE);
        host = kxtest::Build<UIKit::PanelCtrl>(xml.str(), frame);
        bar = UIKit::Util::FindControl<UIKit::ToolBar>(host, L"Bar", true);
        frame->Show();
        kxtest::PumpUntil([&] { return bar && bar->IsCustomBitmapValid(); });
        for (wxWindow* w : {static_cast<wxWindow*>(host), static_cast<wxWindow*>(bar)})
            w->Bind(wxEVT_PAINT, &Sweep::Count, this);
        for (UIKit::ButtonCtrl* b : bar->GetItems())
            b->Bind(wxEVT_PAINT, &Sweep::Count, this);
    }
    void Count(wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    }
    unsigned int Builds() const
    {
        unsigned int builds = host->GetCustomBitmapBuilds() + bar->GetCustomBitmapBuilds();
        for (UIKit::ButtonCtrl* b : bar->GetItems())
            builds += b->GetCustomBitmapBuilds();
        return builds;
    }
    void Once()
    {
        for (UIKit::ButtonCtrl* button : bar->GetItems()) {
            wxMouseEvent enter(wxEVT_ENTER_WINDOW);
            button->GetEventHandler()->ProcessEvent(enter);
            frame->Update();
            wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
            button->GetEventHandler()->ProcessEvent(leave);
            frame->Update();
        }
    }

    std::unique_ptr<kxtest::SampleGui> sample;
    wxFrame* frame = nullptr;
    UIKit::PanelCtrl* host = nullptr;
    UIKit::ToolBar* bar = nullptr;
    unsigned long paints = 0;
};

void BM_ToolbarPointerSweep(benchmark::State& state)
{
    static Sweep sweep;
    if (!sweep.bar) {
        state.SkipWithError(kxtest::GuiSession::Get().Why().empty() ? "no toolbar"
                                                                   : kxtest::GuiSession::Get().Why().c_str());
        return;
    }
    const unsigned long paints = sweep.paints;
    const unsigned int builds = sweep.Builds();
    for (auto _ : state)
        sweep.Once();
    const double sweeps = static_cast<double>(state.iterations());
    state.counters["paints/sweep"] = static_cast<double>(sweep.paints - paints) / sweeps;
    state.counters["cache builds/sweep"] = static_cast<double>(sweep.Builds() - builds) / sweeps;
}
BENCHMARK(BM_ToolbarPointerSweep)->Unit(benchmark::kMillisecond);

} // namespace
