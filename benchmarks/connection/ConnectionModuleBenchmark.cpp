// A connect through the connection module up to status 6: the test
// connection plug-in loaded through the real loader, its job queued on a
// scripted-modem device and run on the device's channel thread. The figure
// includes the plug-in's loading, the statistics record and the channel's
// pick-up of the job; the disconnect between two rounds is not timed.
#include "support/ConnectionModuleSupport.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace {

class ConnectedSignal : public Connection::ConnectionEvent
{
public:
    void OnConnectionProgress(Connection::ConnectionStatus status, bool&) override
    {
        if (status != Connection::c_uStatusConnected)
            return;
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bConnected = true;
        m_Changed.notify_all();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bConnected = false;
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        return m_Changed.wait_for(l, std::chrono::seconds(10), [this] { return m_bConnected; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bConnected = false;
};

void BM_ConnectToStatus6(benchmark::State& state)
{
    kxtest::ConnectionDeviceEnvironment env;
    Connection::ConnectionModule module(env.Device());
    Toolkit::smart_ptr<ConnectedSignal, Toolkit::smart_ptr_policy> signal(new ConnectedSignal);
    module.AddListener(signal);
    for (auto _ : state) {
        signal->Reset();
        if (module.ConnectAsync(kxtest::ScriptProfile("2,3,5,6", "1000:100")) != 0 || !signal->Wait()) {
            state.SkipWithError("no connection");
            break;
        }
        state.PauseTiming();
        module.Disconnect();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConnectToStatus6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
