// The About page filled as the settings page fills it (each entry's
// Initialize and IsVisible, a row from the factory for the visible ones,
// ConfigureListItem), with a scripted modem selected whose SIM numbers
// were read once already: the cost of every refill on a device update.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AboutPageFill(benchmark::State& state)
{
    if (!kxtest::GuiSession::Get().Ok()) {
        state.SkipWithError("no display");
        return;
    }
    kxtest::CommonSettingsFixture t(true);
    kxtest::ScriptedModem modem;
    t.Plug(3, modem, 35);
    if (!t.Pump([&] {
            UIKit::DCControler::DevicePtr device = t.controller->GetSelectedDevice();
            return device && device->GetImsi() != 0;
        })) {
        state.SkipWithError("no modem");
        return;
    }
    UIKit::SettingItemPtr about = t.Item(L"CommonCtrls::About");
    auto fill = [&] {
        size_t rows = 0;
        for (const UIKit::SettingItemPtr& entry : about->GetItems())
            rows += t.Fill(*entry) != nullptr;
        t.ClearRows();
        return rows;
    };
    // The first fill starts the SIM reads; their answers are waited for.
    fill();
    t.Pump([&] {
        for (const wchar_t* key : {L"CommonCtrls::AboutMSIDSN", L"CommonCtrls::AboutICCID"})
            if (dynamic_cast<UICommonCtrls::SimQuerySettingItem&>(*t.Item(key)).IsQueryPending())
                return false;
        return true;
    });
    size_t rows = 0;
    for (auto _ : state)
        rows = fill();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AboutPageFill)->Unit(benchmark::kMicrosecond);

} // namespace
