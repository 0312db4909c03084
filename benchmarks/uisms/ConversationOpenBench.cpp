// A conversation of 200 messages opened from the list, first while all
// are unread (the screen drawn, its rows painted and every message counted
// read; the marks are stored behind it, off the GUI thread), then again
// once read. A first round, not counted, builds what every later opening
// finds made (templates, pictures, fonts). The screen is
// the plug-in's, made from the sample pack on the tests' private display,
// over a device on the scripted modem, a fresh one each round. Bound: the
// unread opening at most twice the read one; both and their ratio are
// reported.
#include "uisms/SmsScreensShell.h"
#include "uisms/SmsUiRoad.h"

#include "UI/plugins/uisms/SMSThread.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "uitoolkit/ControlTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

const int c_nMessages = 200;
const wchar_t* const c_szScreen = L"UISMS::SMSThreadEditScreen";

struct Shell
{
    Shell()
    {
        if (!shell.ready)
            return;
        devices.reset(new kxtest::SingletonScope<UIKit::DCControler>(new UIKit::DCControler));
        Toolkit::Instance<UIKit::DCControler>()->Start();
        // The read marks are made only inside the messages' sequence.
        UIKit::SequenceManager& sequences = shell.fixture->Sequences();
        sequences.SetCurrentSequence(sequences.GetSequence(L"SMS"));
        ready = true;
    }

    uismstest::SmsScreensShell shell;
    std::unique_ptr<kxtest::SingletonScope<UIKit::DCControler>> devices;
    bool ready = false;
};

Shell& Shared()
{
    static Shell* shell = new Shell;
    return *shell;
}

// The conversation screen is shown with all its rows, and the
// conversation has no unread message left.
bool Opened(const UISMS::SMSThreadPtr& thread)
{
    UIKit::ScreenCtrl* screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szScreen);
    if (!screen || !screen->IsShown() || thread->m_uUnreadCount != 0)
        return false;
    UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true);
    return list && list->GetItems().size() == static_cast<size_t>(c_nMessages);
}

// Seconds from the click's call to the conversation shown (within a bound;
// negative when it never is).
double Open(UISMS::SMSThreadAdapterController& controller, const UISMS::SMSThreadPtr& thread)
{
    const auto start = std::chrono::steady_clock::now();
    controller.doEditItemFromRowIndex(0);
    if (!kxtest::PumpUntil([&] { return Opened(thread); }, std::chrono::milliseconds(20000)))
        return -1;
    kxtest::Settle();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round over a fresh device: the opening of the unread conversation,
// then of the same one read, in seconds. Empty, or why it failed.
std::string Round(double& first, double& second)
{
    std::unique_ptr<uismstest::SmsUiRoad> road(new uismstest::SmsUiRoad);
    road->modem.WithState([](kxtest::ModemState& st) { st.smsCapacity = c_nMessages; });
    for (int i = 1; i <= c_nMessages; ++i) {
        smstest::Stamp stamp;
        stamp.hour = 8 + i / 60;
        stamp.minute = i % 60;
        road->Store("SM", i, smstest::DeliverPdu(L"+33612345678", L"Message " + std::to_wstring(i), 0, 0, 0, stamp));
    }
    UISMS::SMSThreadAdapterControllerPtr controller;
    if (road->Plug(L"KX-SMSAT-NOLOOP"))
        controller = road->Controller();
    if (!controller || !controller->Synchronize() || controller->GetThreads().size() != 1)
        return "the store did not make one conversation";
    const UISMS::SMSThreadPtr thread = controller->GetThreads()[0];
    first = Open(*controller, thread);
    // Away to the compose screen, then the same conversation again.
    controller->doAddItem();
    kxtest::PumpUntil([] {
        UIKit::ScreenCtrl* screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UISMS::SMSAddScreen");
        return screen && screen->IsShown();
    });
    kxtest::Settle();
    second = Open(*controller, thread);
    std::string why;
    if (first < 0 || second < 0) {
        UIKit::ScreenCtrl* screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szScreen);
        UIKit::ListCtrl* list = screen ? UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true) : nullptr;
        why = "the conversation was not shown whole and read: shown " + std::to_string(screen && screen->IsShown()) +
              ", unread " + std::to_string(thread->m_uUnreadCount) + ", rows " +
              std::to_string(list ? list->GetItems().size() : 0);
    }
    controller->doAddItem();
    kxtest::Settle();
    controller = UISMS::SMSThreadAdapterControllerPtr();
    road.reset();
    return why;
}

void BM_OpenConversationOf200UnreadThenRead(benchmark::State& state)
{
    if (!Shared().ready) {
        state.SkipWithError("no SMS screens (no display, or the sample pack lacks them)");
        return;
    }
    double first = 0, second = 0;
    std::string why = Round(first, second);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    double unread = 0, read = 0;
    for (auto _ : state) {
        why = Round(first, second);
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(first);
        unread += first;
        read += second;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["unread_ms"] = unread / rounds * 1000;
    state.counters["read_ms"] = read / rounds * 1000;
    state.counters["unread_to_read"] = read > 0 ? unread / read : 0;
    if (read > 0 && unread > 2 * read) {
        why = "opening the unread conversation takes more than twice the read one: " +
              std::to_string(unread / rounds * 1000) + " ms against " + std::to_string(read / rounds * 1000) + " ms";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_OpenConversationOf200UnreadThenRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
