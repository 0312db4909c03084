// The GSM settings' windows as their tests run them (the plug-in activated
// over the sample pack on the tests' private display, a scripted modem
// with a SIM of 262-01 through the real device core, the profile store in
// real files):
// - BM_Favourites200: the favourites page filled from 200 stored profiles
//   (the store read, a row per profile from the pack's template, the
//   default marked, arranged), then painted;
// - BM_OperatorLabelUnchanged: 100 device-information events of an
//   unchanged modem handed to the dashboard's operator label, as the
//   device core hands them over; any refit or repaint of the label is an
//   error, the figure is the GUI thread's time per event.
#include "gsmsettings/GsmSettingsGuiFixture.h"

#include "UI/plugins/gsmsettings/ProfileCtrl.h"

#include <benchmark/benchmark.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const int c_nProfiles = 200;

// The tests' fixture, run outside a test: Start sets it up and plugs the
// modem, the destructor takes it down.
class Scene : public kxtest::GsmSettingsGuiTest
{
public:
    // False, the benchmark skipped with the reason, when no display or no
    // default.
    bool Start(benchmark::State& state)
    {
        if (!kxtest::GuiSession::Get().Ok()) {
            state.SkipWithError("no display");
            return false;
        }
        SetUp();
        if (IsSkipped() || HasFailure()) {
            state.SkipWithError("the fixture could not be set up");
            return false;
        }
        modem.WithState([](kxtest::ModemState& st) {
            st.accessTechnology = 2;
            st.cregStatus = st.cgregStatus = st.ceregStatus = 1;
        });
        PlugModem(modem);
        if (HasFailure()) {
            state.SkipWithError("the modem's default was not decided");
            return false;
        }
        return true;
    }
    ~Scene() override { TearDown(); }
    void TestBody() override {}

    using GsmSettingsGuiTest::c_uImei;
    using GsmSettingsGuiTest::Controller;
    using GsmSettingsGuiTest::Page;
    using GsmSettingsGuiTest::Profile;
    using GsmSettingsGuiTest::Rows;
    using GsmSettingsGuiTest::devices;
    using GsmSettingsGuiTest::frame;
    using GsmSettingsGuiTest::world;

    template <class T>
    T* Build(const std::string& text)
    {
        return Make<T>(text);
    }

    kxtest::ScriptedModem modem;
};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_Favourites200(benchmark::State& state)
{
    Scene scene;
    if (!scene.Start(state))
        return;
    for (int n = 0; n < c_nProfiles; ++n) {
        const std::wstring name = L"Profile " + std::to_wstring(1000 + n);
        if (!scene.Controller().CreateUserProfile(Scene::Profile(name.c_str(), L"internet.kx.test"))) {
            state.SkipWithError("the store refused a profile");
            return;
        }
    }
    UIGsmSettings::FavoriteListSettingPanel* page = scene.Page();
    if (!page) {
        state.SkipWithError("no favourites page");
        return;
    }
    double rows = 0, paint = 0;
    size_t listed = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        page->Populate();
        const Clock::time_point t1 = Clock::now();
        scene.frame->Update();
        const Clock::time_point t2 = Clock::now();
        rows += Ms(t1 - t0);
        paint += Ms(t2 - t1);
        listed = Scene::Rows(*page).size();
        // The operator's own profile, stored as the default, beside them.
        if (listed < static_cast<size_t>(c_nProfiles)) {
            state.SkipWithError("not every profile was listed");
            break;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rows_ms"] = rows / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["rows"] = static_cast<double>(listed);
}
BENCHMARK(BM_Favourites200)->Unit(benchmark::kMillisecond);

// Counts the device-information events the controller hands to its
// listeners; the label is handed the same ones, in the same order.
class InformationCount : public wxEvtHandler
{
public:
    InformationCount()
    {
        Connect(UIKit::DCControler::EVT_DEVICE_INFO, wxCommandEventHandler(InformationCount::OnEvent));
    }
    int handled = 0;

private:
    void OnEvent(wxCommandEvent& event)
    {
        ++handled;
        event.Skip();
    }
};

const char* const c_szLabel = R"(<Control class="UIGsmSettings::ProfileCtrl" name="ProfileCtrl" bounds="124,5,74,16">
  <Label placement="LEFT"></Label>
  <Font name="DejaVu Sans" ptsize="8" weight="NORMAL" style="NORMAL" fore="230,230,230,255" disabled="170,170,176,255"/>
</Control>)";

void BM_OperatorLabelUnchanged(benchmark::State& state)
{
    // Before the scene: the label's paint handler counts into it until the
    // scene takes the label down.
    int paints = 0;
    Scene scene;
    if (!scene.Start(state))
        return;
    wxWeakRef<UIGsmSettings::ProfileCtrl> label(scene.Build<UIGsmSettings::ProfileCtrl>(c_szLabel));
    InformationCount count;
    scene.devices->AddListener(&count);
    Devices::DevicePtr device = scene.world->Manager().GetDevice(scene.c_uImei);
    // The label made after the modem's events: the next information event
    // gives it the operator's text, drawn once.
    if (device)
        scene.devices->OnDeviceInformationUpdated(*device);
    if (!label || !device ||
        !kxtest::PumpUntil([&] { return !std::wstring(label->GetControlLabel()).empty(); },
                           std::chrono::milliseconds(20000))) {
        state.SkipWithError("no operator text");
        scene.devices->RemoveListener(&count);
        return;
    }
    label->Update();
    label->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const unsigned int fits = label->GetFitCount();
    double perEvent = 0;
    int rounds = 0;
    for (auto _ : state) {
        const int before = count.handled;
        const Clock::time_point start = Clock::now();
        for (int n = 0; n < 100; ++n)
            scene.devices->OnDeviceInformationUpdated(*device);
        if (!kxtest::PumpUntil([&] { return count.handled - before >= 100; }, std::chrono::milliseconds(20000))) {
            state.SkipWithError("the events were not handled");
            break;
        }
        label->Update();
        perEvent += Ms(Clock::now() - start) * 10; // µs per event
        ++rounds;
    }
    state.counters["us_per_event"] = rounds ? perEvent / rounds : 0;
    state.counters["repaints"] = paints;
    state.counters["refits"] = label ? label->GetFitCount() - fits : 0;
    if (paints || (label && label->GetFitCount() != fits))
        state.SkipWithError("the label was drawn again for an unchanged state");
    scene.devices->RemoveListener(&count);
}
BENCHMARK(BM_OperatorLabelUnchanged)->Unit(benchmark::kMillisecond);

} // namespace
