// The device core's latencies on the scripted modem: a job from queueing to
// its start on a channel that holds its port, jobs per second through one
// channel, an unsolicited reply from the job thread to its handler, and a
// posted device event to its listener. The threads wake on events; the
// channel keeps a 100 ms pause after every job, which bounds the jobs per
// second.
#include "support/ChannelFixtures.h"
#include "device/DeviceManager.h"
#include "support/SingletonScope.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

// Times hand-overs between threads: a stamp is taken just before work is handed over and a second
// one in the callback that receives it. ModemChannel gives the two job benchmarks a channel on a
// scripted port, while the two event benchmarks drive a dispatcher or a device manager directly
// and wait for a flag. BM_JobsPerSecondPerChannel alone uses no stamps and counts jobs against
// wall time.
typedef std::chrono::steady_clock Clock;

// An AT job that notes when the channel started it.
class StampedJob : public devtest::CommandJob
{
public:
    explicit StampedJob(const Devices::Parameters& p) : devtest::CommandJob(p, "AT+CSQ") {}
    void OnOperationStarted() override { m_Started = Clock::now(); }
    // Written when the channel starts the job, and read by the benchmark only after Wait has
    // returned.
    Clock::time_point m_Started;
};

struct ModemChannel
{
    ModemChannel() : parameters(devtest::StandardParameters(1000, 1000)), events(new Devices::ProtocolEventsManager())
    {
        // The port table must know port 1 before CreateSlot asks for it; both calls use the same
        // port number and the same 0x10000.
        ports.Serial(1, modem.Path(), 0x10000);
        channel = Devices::CommunicationChannelPtr(new Devices::CommunicationChannel(*parameters, 0, events));
        channel->CreateSlot(1, 0x10000);
    }
    // The channel is let go first, while the modem, port table, parameters and events manager it
    // was built on still exist.
    ~ModemChannel() { channel = Devices::CommunicationChannelPtr(); }

    kxtest::ScriptedModem modem;
    devtest::PortTable ports;
    devtest::ParametersPtr parameters;
    Devices::ProtocolEventsManagerPtr events;
    Devices::CommunicationChannelPtr channel;
};

void BM_JobQueuedToStarted(benchmark::State& state)
{
    ModemChannel m;
    for (auto _ : state) {
        Toolkit::smart_ptr<StampedJob> job(new StampedJob(*m.parameters));
        const Clock::time_point queued = Clock::now();
        m.channel->AddOperation(job, false);
        job->Wait();
        // Wait returns at the end of the job, but only the span up to its start is reported, so
        // the AT exchange itself is left out.
        state.SetIterationTime(std::chrono::duration<double>(job->m_Started - queued).count());
    }
}
BENCHMARK(BM_JobQueuedToStarted)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_JobsPerSecondPerChannel(benchmark::State& state)
{
    ModemChannel m;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Toolkit::smart_ptr<StampedJob>> jobs;
        for (int i = 0; i < count; ++i) {
            jobs.emplace_back(new StampedJob(*m.parameters));
            m.channel->AddOperation(jobs.back(), false);
        }
        // Waiting for the last job alone relies on the channel running the jobs in the order they
        // were queued.
        jobs.back()->Wait();
    }
    // With 20 jobs there are 19 pauses of 100 ms between them, at least 1.9 s, so the rate cannot
    // pass about 10.5 jobs per second. The rate uses wall time because of UseRealTime; this thread
    // mostly sleeps, and its CPU time would say little.
    state.counters["jobs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JobsPerSecondPerChannel)->Arg(20)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

class StampHandler : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    StampHandler() : Devices::ProtocolUnsolicitedReplyEventHandler("CMTI") {}
    void DoEvent(const ComCore::UnsolicitedReply&) override
    {
        // The stamp is stored before the atomic flag, so a thread that sees the flag set also sees
        // the finished stamp. StampListener keeps the same order.
        m_At = Clock::now();
        m_bDone = true;
    }
    Clock::time_point m_At;
    std::atomic<bool> m_bDone{false};
};

void BM_UnsolicitedReplyToHandler(benchmark::State& state)
{
    Devices::ProtocolEventsManager dispatcher;
    Toolkit::smart_ptr<StampHandler> handler(new StampHandler);
    dispatcher.AddEventHandler(handler);
    ComCore::UnsolicitedReply reply("CMTI");
    reply.AddReplyLine("+CMTI: \"SM\",1");
    for (auto _ : state) {
        // Cleared before the reply is sent; otherwise the loop would end at once on the previous
        // round's flag and subtract from an old stamp.
        handler->m_bDone = false;
        const Clock::time_point sent = Clock::now();
        dispatcher.OnUnsolicitedReply(reply);
        // The 100 microsecond polling step delays only this loop, not the result, which comes from
        // the handler's own stamp.
        while (!handler->m_bDone)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        state.SetIterationTime(std::chrono::duration<double>(handler->m_At - sent).count());
    }
}
BENCHMARK(BM_UnsolicitedReplyToHandler)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

class StampListener : public Devices::DeviceEvent
{
public:
    void OnDeviceUpdated(Devices::Device&) override
    {
        m_At = Clock::now();
        m_bDone = true;
    }
    Clock::time_point m_At;
    std::atomic<bool> m_bDone{false};
};

class BenchManager : public Devices::DeviceManager
{
public:
    // Puts a device straight into the manager's map, under the manager's own lock and without
    // probing a port. A device with the same uid would be replaced.
    void Register(Devices::DevicePtr d)
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        m_mapDevices[d->GetUid()] = d;
    }
};

void BM_EventPostToListener(benchmark::State& state)
{
    BenchManager* manager = new BenchManager;
    kxtest::SingletonScope<Devices::DeviceManager> scope(manager);
    Devices::DevicePtr device(new Devices::Device(1));
    manager->Register(device);
    Toolkit::smart_ptr<StampListener> listener(new StampListener);
    manager->AddListener(listener);
    for (auto _ : state) {
        listener->m_bDone = false;
        const Clock::time_point posted = Clock::now();
        manager->SendDeviceEventDeviceUpdated(*device);
        while (!listener->m_bDone)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        state.SetIterationTime(std::chrono::duration<double>(listener->m_At - posted).count());
    }
    // Taken off the manager while the manager is still in place; the listener and the scope end
    // only after this.
    manager->RemoveListener(listener);
}
BENCHMARK(BM_EventPostToListener)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
