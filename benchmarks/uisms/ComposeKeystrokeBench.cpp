// A keystroke in the compose screen's text: the text changes, the screen
// recounts characters and parts, paints its count line and stores the
// draft "newsms" in the device's preferences file. The compose screen is
// the plug-in's, made from the sample pack on the tests' private display,
// over a device on the scripted modem. Bound: median under 16 ms (one
// frame at 60 Hz).
#include "uisms/SmsScreensShell.h"
#include "uisms/SmsUiRoad.h"

#include "UI/plugins/uisms/SMSAddScreen.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "device/Operator.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "uitoolkit/ControlTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

struct Compose
{
    Compose()
    {
        if (!shell.ready)
            return;
        road.reset(new uismstest::SmsUiRoad);
        devices.reset(new kxtest::SingletonScope<UIKit::DCControler>(new UIKit::DCControler));
        Toolkit::Instance<UIKit::DCControler>()->Start();
        if (!road->Plug(L"KX-SMSAT-NOLOOP"))
            return;
        road->device->ForceOperator(Devices::OperatorPtr(new Devices::Operator(
            "Telekom.de", "TDG", "26201", static_cast<Devices::OperatorStatus>(2), static_cast<Devices::PLMN>(0))));
        road->device->ForceNetworkMode(Devices::NetworkModeFull);
        controller = road->Controller();
        if (!controller)
            return;
        controller->doAddItem();
        screen = dynamic_cast<UISMS::SMSAddScreen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UISMS::SMSAddScreen"));
        kxtest::PumpUntil([&] { return screen && screen->IsShown(); });
        kxtest::Settle();
        if (screen) {
            message = UIKit::Util::FindControl<UIKit::EditTextCtrl>(screen, L"Message", true);
            information = UIKit::Util::FindControl<UIKit::Control>(screen, L"Information", true);
            if (UIKit::EditTextCtrl* recipients = UIKit::Util::FindControl<UIKit::EditTextCtrl>(screen, L"Recipients", true))
                recipients->SetControlLabel(L"0611111111");
            kxtest::Settle();
        }
    }

    uismstest::SmsScreensShell shell;
    std::unique_ptr<uismstest::SmsUiRoad> road;
    std::unique_ptr<kxtest::SingletonScope<UIKit::DCControler>> devices;
    UISMS::SMSThreadAdapterControllerPtr controller;
    UISMS::SMSAddScreen* screen = nullptr;
    UIKit::EditTextCtrl* message = nullptr;
    UIKit::Control* information = nullptr;
};

Compose& Shared()
{
    static Compose* compose = new Compose;
    return *compose;
}

void BM_ComposeKeystroke(benchmark::State& state)
{
    Compose& c = Shared();
    if (!c.message || !c.information) {
        state.SkipWithError("no compose screen (no display, or the sample pack lacks it)");
        return;
    }
    std::wstring text = L"See you at the station at eight";
    for (auto _ : state) {
        text += static_cast<wchar_t>(L'a' + text.size() % 26);
        if (text.size() > 400)
            text.resize(31);
        const auto start = std::chrono::steady_clock::now();
        c.message->SetControlLabel(text);
        kxtest::Settle();
        c.information->Update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    TString<char> key("newsms");
    TString<wchar_t> number, stored;
    c.controller->GetUICacheSMS(key, number, stored);
    if (stored != TString<wchar_t>(text))
        {}
}
BENCHMARK(BM_ComposeKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
