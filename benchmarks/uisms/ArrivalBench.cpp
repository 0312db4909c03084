// A new message's way to the user on the test display: from the modem's
// +CMTI (the scripted modem stores a PDU and announces it) through the SMS
// AT plug-in, the SMS library's cache and the conversation controller to
// the arrival pop-up shown and painted (target: median under 500 ms); and
// the resident memory over rounds of one arrival (its pop-up shown, then
// closed) and one message sent (+CMGS), after a warm-up (the rounds come
// from KX_BENCH_ROUNDS, 1,000 by default; target: flat). The sample pack's
// pop-up and the plug-in's panel, made by the plug-in's own generators.
// Figures are printed, never asserted.
#include "SmsUiRoad.h"

#include "UI/plugins/uisms/SMSPlugin.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/popups/WinNotifPopup.h"
#include "support/ResidentMemory.h"
#include "support/ThreadFigures.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring c_Sender = L"+33612345678";

// The navigation runtime over the sample pack with the pop-up manager
// started, the plug-in's generators and looks, and the SMS road with the
// modem plugged and its conversations read.
struct ArrivalWorld
{
    ArrivalWorld()
    {
        if (!kxtest::GuiSession::Get().Ok())
            return;
        nav.reset(new kxtest::NavigationFixture);
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UISMS::SMS(L"sms"));
        if (!plugin->Activate() || !plugin->LoadItems(L"sms"))
            return;
        popups = Toolkit::Instance<UIKit::NotifPopupManager>();
        if (!popups)
            return;
        popups->Start();
        road.reset(new uismstest::SmsUiRoad);
        road->modem.WithState([](kxtest::ModemState& st) {
            st.SmsCapacity("SM") = 1000;
            st.SmsCapacity("ME") = 1000;
        });
        if (!road->Plug())
            return;
        controller = road->Controller();
        if (controller && !controller->Synchronize())
            controller = UISMS::SMSThreadAdapterControllerPtr();
    }
    ~ArrivalWorld()
    {
        controller = UISMS::SMSThreadAdapterControllerPtr();
        road.reset();
        if (popups) {
            popups->Stop();
            kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::milliseconds(2000));
        }
        popups = UIKit::NotifPopupManagerPtr();
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        nav.reset();
    }
    bool Ok() const { return !controller.IsNull(); }

    // One arrival until its pop-up is shown and painted: its time in ms,
    // negative when none came. The store's slots are freed behind the
    // program's back, as another program reading them would.
    double Arrival(unsigned int n)
    {
        const size_t before = popups->GetWindows().size();
        road->modem.WithState([](kxtest::ModemState& st) { st.SmsSlots("SM").clear(); });
        const std::string pdu = smstest::DeliverPdu(c_Sender, L"arrival number " + std::to_wstring(n));
        const auto start = std::chrono::steady_clock::now();
        road->modem.DeliverSms(pdu);
        UIKit::WinNotifPopup* shown = nullptr;
        const bool came = kxtest::PumpUntil(
            [&] {
                const std::list<UIKit::WinNotifPopup*> windows = popups->GetWindows();
                if (windows.size() <= before)
                    return false;
                shown = windows.back();
                return shown->IsShownOnScreen();
            },
            std::chrono::milliseconds(10000));
        if (!came)
            return -1;
        shown->Update();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Every pop-up closed, as their close button does.
    void ClosePopups()
    {
        for (UIKit::WinNotifPopup* window : popups->GetWindows())
            popups->RemoveWindow(window);
        kxtest::PumpUntil([&] { return popups->GetWindows().empty(); }, std::chrono::milliseconds(5000));
    }
    // One message sent until the modem took it.
    bool Send(unsigned int n)
    {
        Messages::SmsPtr out = Messages::Sms::Create(L"+33644444444", L"answer " + std::to_wstring(n),
                                                     Messages::NoMemory, true, Encoding::MessageClass::Class(0));
        controller->AddMessagesToSend({out});
        return kxtest::PumpUntil([&] { return controller->SentWaiting() == 0; }, std::chrono::milliseconds(10000));
    }

    // Every message the conversations hold deleted through the controller
    // (AT+CMGD for the stored ones), until no conversation is left.
    bool DeleteAll()
    {
        UISMS::SMSThreadAdapterController::Items messages;
        for (const UISMS::SMSThreadPtr& thread : controller->GetThreads())
            if (thread)
                for (const Messages::SmsPtr& sms : thread->m_vMessages)
                    if (sms)
                        messages.push_back(sms);
        controller->PushOperation(UISMS::SMSThreadAdapterController::OpClear, messages);
        return kxtest::PumpUntil([&] { return controller->getRowCount() == 0; }, std::chrono::milliseconds(10000));
    }

    std::unique_ptr<kxtest::NavigationFixture> nav;
    std::unique_ptr<UISMS::SMS> plugin;
    UIKit::NotifPopupManagerPtr popups;
    std::unique_ptr<uismstest::SmsUiRoad> road;
    UISMS::SMSThreadAdapterControllerPtr controller;
};

void BM_CmtiToPopupPainted(benchmark::State& state)
{
    ArrivalWorld world;
    if (!world.Ok()) {
        state.SkipWithError("no display or no SMS road");
        return;
    }
    std::vector<double> ms;
    unsigned int n = 0;
    for (auto _ : state) {
        const double elapsed = world.Arrival(++n);
        if (elapsed < 0) {
            state.SkipWithError("no pop-up within 10 s");
            break;
        }
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        world.ClosePopups();
    }
    if (!ms.empty()) {
        state.counters["median_ms"] = kxtest::Median(ms);
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    }
}
BENCHMARK(BM_CmtiToPopupPainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// With `deleting`, each round ends with both messages deleted, so what
// grows is what the program keeps beyond the messages it holds.
void MemoryOverRounds(benchmark::State& state, bool deleting)
{
    const char* rounds = std::getenv("KX_BENCH_ROUNDS");
    const unsigned int count = rounds && *rounds ? static_cast<unsigned int>(std::atoi(rounds)) : 1000;
    ArrivalWorld world;
    if (!world.Ok()) {
        state.SkipWithError("no display or no SMS road");
        return;
    }
    unsigned int n = 0;
    auto round = [&] {
        const bool ok = world.Arrival(++n) >= 0 && world.Send(n);
        world.ClosePopups();
        return ok && (!deleting || world.DeleteAll());
    };
    for (int i = 0; i < 20; ++i)
        if (!round()) {
            state.SkipWithError("a warm-up round failed");
            return;
        }
    const long before = kxtest::ResidentKb();
    for (auto _ : state) {
        for (unsigned int i = 0; i < count; ++i)
            if (!round()) {
                state.SkipWithError("a round failed");
                return;
            }
    }
    state.counters["rss_growth_kB"] = static_cast<double>(kxtest::ResidentKb() - before);
    state.counters["rounds"] = static_cast<double>(count * state.iterations());
}

void BM_MemoryOverArrivalsAndSends(benchmark::State& state)
{
    MemoryOverRounds(state, false);
}
BENCHMARK(BM_MemoryOverArrivalsAndSends)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MemoryOverArrivalsSendsAndDeletes(benchmark::State& state)
{
    MemoryOverRounds(state, true);
}
BENCHMARK(BM_MemoryOverArrivalsSendsAndDeletes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
