// SMS library rates.
//
// Assembling a modem's store: 1,000 stored PDUs (300 parts of 100 three-part
// messages and 700 single messages, shuffled over the SIM and the device
// memory) turned into messages by the assembler, decoding included; with
// libgammu, the same PDUs decoded (GSM_DecodePDUFrame) and linked
// (GSM_LinkSMS) in the same run. Items per second are PDUs.
//
// The extended data of a 255-message SIM import, on a file of the build
// folder (on disk, not in memory): the first import records every message,
// a later one finds every record. Items per second are messages.
#include "SmsTestSupport.h"

#include "encoding/Pdu.h"
#include "sms/PduAssembler.h"
#include "sms/SmsAdapterExtender.h"
#include "toolkit/core/UTF8.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifdef KX_BENCH_GAMMU
#include <gammu.h>
#endif

using namespace Messages;

namespace {

// Builds SMS PDUs in memory and times two jobs on them: joining stored parts into messages, and
// fetching the extended data of an import. Store1000 makes one list that both assembling
// benchmarks read, so their rates describe the same input. SimImport makes the messages for the
// two extended-data benchmarks, which pass them to a SmsAdapterExtender set over NoAdapter and a
// WorkFile. Those two differ in the state of the file: one removes it before each pass, the other
// fills it once before its loop.
struct StoredPdu
{
    PduMemory memory;
    unsigned int index;
    std::string hex;
};

const std::vector<StoredPdu>& Store1000()
{
    // Built on the first call and kept for the process, so making the PDUs stays out of the loops
    // that time them.
    static const std::vector<StoredPdu> store = [] {
        std::vector<std::string> pdus;
        const std::wstring words = L"Parts of a longer message, cut where the sender's phone cut them. ";
        // Senders repeat every 40 messages while the reference m does not: messages 0, 40 and 80
        // all come from +33612345000 with references 0, 40 and 80. Sender alone is therefore not
        // enough to group the parts.
        for (int m = 0; m < 100; ++m)
            for (int part = 1; part <= 3; ++part)
                pdus.push_back(smstest::DeliverPdu(L"+3361234" + std::to_wstring(5000 + m % 40), words + std::to_wstring(part),
                                       m % 256, 3, part));
        // The three zeros stand where the loop above passes reference, part count and part number,
        // so these PDUs belong to no longer message.
        for (int s = 0; s < 700; ++s)
            pdus.push_back(smstest::DeliverPdu(L"+3362000" + std::to_wstring(1000 + s % 97), L"Single message " + std::to_wstring(s),
                                   0, 0, 0));
        // The constant seed gives the same order on each run with the same standard library, which
        // keeps the figures comparable.
        std::mt19937 random(46);
        std::shuffle(pdus.begin(), pdus.end(), random);
        std::vector<StoredPdu> stored;
        // Consecutive PDUs alternate between the memories and share a slot number: i = 0 is device
        // slot 1, i = 1 is SIM slot 1, i = 999 is SIM slot 500. Each pair of memory and index
        // occurs once.
        for (size_t i = 0; i < pdus.size(); ++i)
            stored.push_back({i % 2 ? SimMemory : DeviceMemory, static_cast<unsigned int>(i / 2 + 1), pdus[i]});
        return stored;
    }();
    return store;
}

void BM_AssembleStore1000(benchmark::State& state)
{
    const std::vector<StoredPdu>& store = Store1000();
    std::vector<PduPtr> pdus;
    // The Pdu objects are created before timing starts, and the same ones are added again in each
    // pass.
    for (const StoredPdu& s : store)
        pdus.push_back(Pdu::Create(s.memory, s.index, TString<char>(s.hex), ReceivedUnread));
    size_t messages = 0;
    for (auto _ : state) {
        // A new assembler for each pass, so that no part kept from the previous pass can join the
        // parts of this one.
        PduAssembler assembler;
        std::vector<SmsPtr> found;
        for (const PduPtr& pdu : pdus) {
            SmsPtr sms = assembler.AddPdu(pdu);
            // A message may come back for more than one of its parts, so it is kept once. With
            // each group of parts joined, the count is 100 + 700 = 800. The linear search is part
            // of the measured time.
            if (sms && std::find(found.begin(), found.end(), sms) == found.end())
                found.push_back(sms);
        }
        messages = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(pdus.size()));
}
BENCHMARK(BM_AssembleStore1000)->Unit(benchmark::kMillisecond);

#ifdef KX_BENCH_GAMMU

// GSM_LinkSMS takes a null-terminated list of messages (one decoded PDU
// each) and makes the linked messages in `out`, which it allocates.
void BM_Gammu_AssembleStore1000(benchmark::State& state)
{
    const std::vector<StoredPdu>& store = Store1000();
    std::vector<Encoding::Pdu> frames;
    for (const StoredPdu& s : store)
        frames.emplace_back(TString<char>(s.hex));
    // One element more than there are frames: the last stays null and ends the list for
    // GSM_LinkSMS. The messages come zeroed from calloc and are reused by all passes.
    std::vector<GSM_MultiSMSMessage*> in(frames.size() + 1, nullptr);
    for (size_t i = 0; i < frames.size(); ++i)
        in[i] = static_cast<GSM_MultiSMSMessage*>(std::calloc(1, sizeof(GSM_MultiSMSMessage)));
    std::vector<GSM_MultiSMSMessage*> out(frames.size() + 1, nullptr);
    size_t messages = 0;
    for (auto _ : state) {
        // Each message is reset and decoded again inside the timed loop, so the rate covers
        // decoding as well as linking.
        for (size_t i = 0; i < frames.size(); ++i) {
            in[i]->Number = 1;
            GSM_SetDefaultSMSData(&in[i]->SMS[0]);
            GSM_DecodePDUFrame(GSM_GetGlobalDebug(), &in[i]->SMS[0], frames[i].GetBytes(), frames[i].GetLength(),
                               nullptr, TRUE);
        }
        // The loop below stops at the first null entry, so the whole array is cleared before
        // linking fills it.
        std::fill(out.begin(), out.end(), nullptr);
        GSM_LinkSMS(GSM_GetGlobalDebug(), in.data(), out.data(), FALSE);
        messages = 0;
        for (GSM_MultiSMSMessage*& linked : out) {
            if (!linked)
                break;
            ++messages;
            // The linked messages are new allocations of this pass and are released here, within
            // the measured time; the inputs in `in` are separate and are freed after the loop.
            std::free(linked);
            linked = nullptr;
        }
    }
    for (GSM_MultiSMSMessage* m : in)
        std::free(m);
    state.counters["messages"] = static_cast<double>(messages);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(frames.size()));
}
BENCHMARK(BM_Gammu_AssembleStore1000)->Unit(benchmark::kMillisecond);

#endif

// The decorator's inner adapter is not used by the store.
class NoAdapter : public SmsAdapter
{
public:
    Data::DataAdapterError InitializeAdapter() override { return Data::DataOk; }
    Data::DataAdapterError DoImport(Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoClear() override { return Data::DataOk; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataOk; }
    // Reports success without writing the two counts, so a caller keeps whatever values it passed
    // in.
    Data::DataAdapterError DoGetDataCount(unsigned long long&, unsigned long long&) override { return Data::DataOk; }
    Data::DataAdapterError DoGetDataCount(SmsMemory, unsigned long long&, unsigned long long&) override
    {
        return Data::DataOk;
    }
    Data::DataAdapterError DoEnableReceivedSmsMonitoring(bool) override { return Data::DataOk; }
};

// 255 messages of a full SIM, as an import gives them.
SmsAdapterExtender::Items SimImport()
{
    // Each PDU is a message of its own, from +33610000001 in slot 1 to +33610000255 in slot 255.
    // The result of AddPdu goes into the list directly, which relies on a single PDU giving its
    // message at once.
    PduAssembler assembler;
    SmsAdapterExtender::Items items;
    for (unsigned int i = 1; i <= 255; ++i)
        items.push_back(assembler.AddPdu(Pdu::Create(
            SimMemory, i,
            TString<char>(smstest::DeliverPdu(L"+336" + std::to_wstring(10000000 + i), L"Stored message " + std::to_wstring(i), 0,
                                  0, 0)),
            ReceivedRead)));
    return items;
}

// A file of the build folder's, gone with the object.
class WorkFile
{
public:
    // The process id in the name keeps benchmark programs running at the same time off each
    // other's file.
    WorkFile() : m_strPath(std::string(KX_BENCH_WORK_DIR) + "/sms-extended-" + std::to_string(::getpid()) + ".kxf")
    {
        ::mkdir(KX_BENCH_WORK_DIR, 0755);
        // An earlier process with the same id may have left a file behind; removing it makes the
        // object start with none. The "-journal" companion goes too, so that it cannot be taken
        // for part of a new file.
        Remove();
    }
    ~WorkFile() { Remove(); }
    void Remove() const
    {
        ::unlink(m_strPath.c_str());
        ::unlink((m_strPath + "-journal").c_str());
    }
    TString<wchar_t> WPath() const { return Toolkit::UTF8::ToUNICODE(TString<char>(m_strPath)); }

private:
    std::string m_strPath;
};

void BM_ExtendedDataFirstImport255(benchmark::State& state)
{
    const SmsAdapterExtender::Items messages = SimImport();
    // Declared before the extender, so it is destroyed after it and the file is removed last.
    WorkFile file;
    SmsAdapterExtender extender(SmsAdapterPtr(new NoAdapter), file.WPath(), "208150123456789");
    for (auto _ : state) {
        // Removing the file and copying the list are kept out of the measured time. Without the
        // removal, only the first pass would be a first import.
        state.PauseTiming();
        file.Remove();
        SmsAdapterExtender::Items items = messages;
        state.ResumeTiming();
        if (!extender.GetExtendedData(items))
            state.SkipWithError("the store failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(messages.size()));
}
BENCHMARK(BM_ExtendedDataFirstImport255)->Unit(benchmark::kMillisecond);

void BM_ExtendedDataLaterImport255(benchmark::State& state)
{
    const SmsAdapterExtender::Items messages = SimImport();
    WorkFile file;
    SmsAdapterExtender extender(SmsAdapterPtr(new NoAdapter), file.WPath(), "208150123456789");
    SmsAdapterExtender::Items first = messages;
    // Records the messages before the loop starts, so that the timed passes find them in the file.
    extender.GetExtendedData(first);
    for (auto _ : state) {
        // `messages` is const, so each pass works on its own list. Unlike in the first-import
        // benchmark, this copy is timed.
        SmsAdapterExtender::Items items = messages;
        if (!extender.GetExtendedData(items))
            state.SkipWithError("the store failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(messages.size()));
}
BENCHMARK(BM_ExtendedDataLaterImport255)->Unit(benchmark::kMillisecond);

} // namespace
