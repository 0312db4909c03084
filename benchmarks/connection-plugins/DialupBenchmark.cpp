// One PPP dial-up as the job runs it, from the child's start until pppd
// names its interface (status 5), then the cancel and the child's end:
// fake pppd, real chat, scripted modem on a pseudo-terminal. Needs chat
// (package ppp).
#include "connection/LinuxPPPConnection/DialupSession.h"

#include "support/DataPeer.h"
#include "support/DialupFakes.h"
#include "support/ScriptedModem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <unistd.h>

using namespace Connection;

namespace {

void BM_DialToInterfaceAndHangUp(benchmark::State& state)
{
    if (::access("/usr/sbin/chat", X_OK) != 0) {
        state.SkipWithError("chat is not installed (package ppp)");
        return;
    }
    kxtest::DialupFakes fakes;
    kxtest::ScriptedModem modem;
    kxtest::DataPeer peer(modem);
    if (!peer.Ok()) {
        state.SkipWithError("no socket pair");
        return;
    }
    const DialupPrograms programs = DialupPrograms::From(fakes.Programs());
    const DialupCommand command =
        PppdCommand(programs, false, BuildPppdArguments(BuildChatScript("*99#"), modem.Path(), "web"));
    for (auto _ : state) {
        std::atomic<ConnectionStatus> stored{1};
        DialupSession session(DialupSession::Kind::Pppd, programs, false);
        DialupSession::Timing timing;
        timing.pauseMs = 5;
        session.SetTiming(timing);
        DialupSession::Hooks hooks;
        hooks.report = [&](ConnectionStatus s) {
            if (s != 0)
                stored = s;
            return stored.load() == 5;  // stop as soon as the interface is named
        };
        hooks.cancelRequested = [] { return false; };
        hooks.storedStatus = [&] { return stored.load(); };
        if (!session.Start(command, "pw")) {
            state.SkipWithError("pppd could not start");
            break;
        }
        session.Run(hooks);
        // The host hung up: the modem leaves data mode for the next call.
        state.PauseTiming();
        modem.DropLine();
        modem.WaitIdle(2000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialToInterfaceAndHangUp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
