// The SMS AT plug-in on a real device over the scripted modem (its test
// models): importing 100 stored SMS, listed and slot by slot, from the
// import's first command at the modem (and, apart, with the wait for the
// channel before it), beside as many plain AT round trips through the same
// kind of port in the same run (the import should cost at most 1.5 times
// those); and the way of a new
// message from its +CMTI to the cache's OnDataCreated (bound: one
// keep-alive period, 200 ms for these models, plus three round trips),
// median and maximum.
#include "SmsAdapterLib/SmsATFixture.h"

#include "comcore/ATProtocol.h"
#include "comcore/SerialTransport.h"
#include "sms/PersistentSmsAdapter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <termios.h>

namespace {

using namespace Messages;

const std::wstring c_Sender = L"+33612345678";

void Capacities(kxtest::ModemState& st)
{
    st.SmsCapacity("SM") = 60;
    st.SmsCapacity("ME") = 60;
}

void Fill100(smsattest::SmsAT& at)
{
    for (int i = 1; i <= 60; ++i)
        at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"SIM message " + std::to_wstring(i)));
    for (int i = 1; i <= 40; ++i)
        at.Store("ME", i, smstest::DeliverPdu(c_Sender, L"device message " + std::to_wstring(i)));
}

// When the first SMS command of an import reached the modem (a keep-alive
// "AT" of the channel may come before it); false when none did.
bool FirstSmsCommandAt(const std::vector<kxtest::ReceivedByte>& received, std::chrono::steady_clock::time_point& at)
{
    for (size_t i = 0; i + 3 < received.size(); ++i)
        if (received[i].byte == 'A' && received[i + 1].byte == 'T' && received[i + 2].byte == '+' &&
            received[i + 3].byte == 'C') {
            at = received[i].at;
            return true;
        }
    return false;
}

// The import's own time runs from its first command at the modem to the
// end of DoImport: the dialogue, beside the round trips below. Before it
// the job may wait for the channel's pause after its last job (100 ms, a
// gap devices may need between two jobs; the keep-alive's job comes every
// 200 ms on these models): wall_ms is DoImport's whole time, that wait
// included.
void Import100(benchmark::State& state, const wchar_t* model)
{
    smsattest::SmsAT at(model, Capacities);
    if (!at.adapter || at.Init() != Data::DataOk) {
        state.SkipWithError("no adapter");
        return;
    }
    Fill100(at);
    std::vector<double> walls;
    for (auto _ : state) {
        at.modem.ClearRecord();
        smsattest::Items items;
        const auto called = std::chrono::steady_clock::now();
        const Data::DataAdapterError result = at.adapter->DoImport(items);
        const auto ended = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point first;
        if (result != Data::DataOk || items.size() != 100 || !FirstSmsCommandAt(at.modem.Received(), first)) {
            const std::string why = "import failed: " + smsattest::Hex(result) + ", " + std::to_string(items.size());
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - first).count());
        walls.push_back(std::chrono::duration<double, std::milli>(ended - called).count());
    }
    if (!walls.empty()) {
        std::sort(walls.begin(), walls.end());
        state.counters["wall_ms"] = walls[walls.size() / 2];
    }
}

void BM_Import100Listed(benchmark::State& state)
{
    Import100(state, L"KX-SMSAT");
}
BENCHMARK(BM_Import100Listed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_Import100SlotBySlot(benchmark::State& state)
{
    Import100(state, L"KX-SMSAT-ONE");
}
BENCHMARK(BM_Import100SlotBySlot)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// 100 AT round trips (command, echo, reply, OK) through the real transport
// and engine: what a slot-by-slot import cannot beat.
void BM_ATRoundTrip(benchmark::State& state)
{
    kxtest::ScriptedModem modem;
    ComCore::SerialTransportConfiguration raw;
    raw.override = true;
    raw.speeds = {B115200};
    raw.readTotalTimeoutConstant = 2000;
    auto transport = ComCore::SerialTransport::CreateInstance(modem.WPath(), raw);
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = transport;
    if (!protocol.Open()) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            ComCore::ATCommand c("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+)", 2000, 1000, true, false, true, false);
            if (!protocol.SendCommand(c)) {
                state.SkipWithError("command failed");
                break;
            }
        }
    }
    protocol.Close();
}
BENCHMARK(BM_ATRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

class CreatedClock : public Data::IDataAsyncEvent<Sms>
{
public:
    void OnDataCreated(SmsPtr) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_uCreated;
        m_Changed.notify_all();
    }
    bool WaitFor(unsigned int count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_uCreated >= count; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    unsigned int m_uCreated = 0;
};

// From the modem's +CMTI to the cache's OnDataCreated.
void BM_CmtiToCacheCreated(benchmark::State& state)
{
    smsattest::SmsAT at(L"KX-SMSAT", [](kxtest::ModemState& st) { st.SmsCapacity("SM") = 1000; });
    if (!at.adapter) {
        state.SkipWithError("no adapter");
        return;
    }
    // Wired to its source as the SMS library's registry wires it.
    PersistentSmsAdapterPtr cache(new PersistentSmsAdapter(at.device, SmsAdapterPtr(at.adapter)));
    at.adapter->Data::IDataAdapter<Sms>::AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(cache));
    at.adapter->Data::IDataAdapter<Sms>::AddListener(Toolkit::smart_ptr<Data::IDataProgression<Sms>>(cache));
    at.adapter->SmsAdapter::AddListener(SmsEventPtr(cache));
    Toolkit::smart_ptr<CreatedClock, Toolkit::smart_ptr_policy> clock(new CreatedClock);
    cache->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(clock));
    smsattest::Items items;
    if (cache->CheckInit() != Data::DataOk || cache->DoImport(items) != Data::DataOk) {
        state.SkipWithError("cache not ready");
        return;
    }
    std::vector<double> ms;
    unsigned int n = 0;
    for (auto _ : state) {
        const std::string pdu = smstest::DeliverPdu(c_Sender, L"arrival " + std::to_wstring(n));
        const auto start = std::chrono::steady_clock::now();
        at.modem.DeliverSms(pdu);
        if (!clock->WaitFor(++n)) {
            state.SkipWithError("no OnDataCreated within 10 s");
            break;
        }
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
    cache->RemoveListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(clock));
}
BENCHMARK(BM_CmtiToCacheCreated)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
