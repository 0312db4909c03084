// The real connection plug-ins through the connection module, in a network
// namespace of the benchmark's own (root; skipped otherwise):
//  - PPP: connect to status 6, the fake pppd with the real chat dialling the
//    scripted modem (the disconnect between rounds is not timed); and the
//    disconnect, from the request to pppd gone and the port back (the
//    connect not timed);
//  - NDIS: from the interface going down to the connection's end (five
//    link readings at the job's poll period).
#include "support/ConnectionPluginsSupport.h"

#include "support/Wait.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

void BM_PppConnectToStatus6(benchmark::State& state)
{
    if (::access("/usr/sbin/chat", X_OK) != 0) {
        state.SkipWithError("chat is not installed (package ppp)");
        return;
    }
    kxtest::NetNamespace ns("bppp");
    if (!ns.Available() || !ns.Enter()) {
        state.SkipWithError("network namespaces are not available here (needs root)");
        return;
    }
    {
        kxtest::PppRoad road;
        road.Fakes().SetNetns(ns.Name());
        for (auto _ : state) {
            if (road.Module().Connect(kxtest::DialProfile()) != 0) {
                state.SkipWithError("no connection");
                break;
            }
            state.PauseTiming();
            road.Module().Disconnect();
            state.ResumeTiming();
        }
    }
    ns.Leave();
}
BENCHMARK(BM_PppConnectToStatus6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PppDisconnectToEnded(benchmark::State& state)
{
    if (::access("/usr/sbin/chat", X_OK) != 0) {
        state.SkipWithError("chat is not installed (package ppp)");
        return;
    }
    kxtest::NetNamespace ns("bpppd");
    if (!ns.Available() || !ns.Enter()) {
        state.SkipWithError("network namespaces are not available here (needs root)");
        return;
    }
    {
        kxtest::PppRoad road;
        road.Fakes().SetNetns(ns.Name());
        for (auto _ : state) {
            state.PauseTiming();
            const bool up = road.Module().Connect(kxtest::DialProfile()) == 0;
            state.ResumeTiming();
            if (!up) {
                state.SkipWithError("no connection");
                break;
            }
            road.Module().Disconnect();
        }
    }
    ns.Leave();
}
BENCHMARK(BM_PppDisconnectToEnded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_NdisLinkDownToEnd(benchmark::State& state)
{
    kxtest::NetNamespace ns("bndis");
    const auto ip = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"ip", "-n", ns.Name()});
        return kxtest::RunCommand(args);
    };
    if (!ns.Available() || ip({"link", "add", "kxndis0", "type", "veth", "peer", "name", "kxndis0p"}) != 0 ||
        !ns.Enter()) {
        state.SkipWithError("network namespaces are not available here (needs root)");
        return;
    }
    ip({"link", "set", "kxndis0p", "up"});
    {
        std::unique_ptr<kxtest::ConnectionDeviceEnvironment> env =
            kxtest::ConnectionDeviceEnvironment::Ndis(L"KX-NDIS", "kxndis0");
        env->Modem().OnMatch("AT\\+CGAUTH=.*", kxtest::ModemReply().Ok());
        env->Modem().On("AT+CGACT=1,1", kxtest::ModemReply().Line("^NDISSTAT: 1").Ok());
        Connection::ConnectionModule module(env->Device());
        for (auto _ : state) {
            state.PauseTiming();
            // The previous round's job may still be finishing (its end is
            // told before the statistic is stored): wait for it.
            module.Disconnect();
            ip({"link", "set", "kxndis0", "up"});
            if (module.Connect(kxtest::DialProfile()) != 0) {
                state.SkipWithError("no connection");
                break;
            }
            state.ResumeTiming();
            ip({"link", "set", "kxndis0", "down"});
            if (!kxtest::WaitFor([&] { return module.GetStatus() != 6u; }, std::chrono::milliseconds(20000))) {
                state.SkipWithError("the link's loss was not noticed");
                break;
            }
        }
    }
    ns.Leave();
}
BENCHMARK(BM_NdisLinkDownToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
