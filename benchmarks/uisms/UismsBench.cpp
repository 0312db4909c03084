// SMS UI rates.
//
// Grouping a store: 1,000 received messages from 100 numbers (each number
// written in its international and its national form, half each) handed to
// a conversation list controller as the SMS library reports them
// (OnDataCreated: lookup by number, new conversation or join, recount),
// without a device, so no contact is looked up. The same store on a
// scripted modem beside a 250-entry SIM phonebook (the 100 numbers and 150
// others), both read once into their caches: a new controller's
// Synchronize, which groups the messages and matches every conversation
// with its contact ("share_of_decoding": its time over the decoding's;
// "grouping_share": the same less its two reads from the caches, the store
// and the contacts, timed beside it; the target is under 0.10). Beside them, decoding the same 1,000 PDUs with
// libKX_Encoding's decoder, the work the SMS library does before any of
// this. Items per second are messages.
#include "SmsUiRoad.h"

#include "contacts/ContactsModule.h"
#include "contacts/PersistentContactAdapters.h"

#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Store()
{
    static const std::vector<std::string> pdus = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i) {
            const int n = i % 100;
            const std::wstring local = std::to_wstring(612340000 + n);
            const std::wstring sender = (i / 100) % 2 ? L"0" + local : L"+33" + local;
            smstest::Stamp stamp;
            stamp.minute = i % 60;
            stamp.second = (i / 60) % 60;
            out.push_back(smstest::DeliverPdu(sender, L"Message number " + std::to_wstring(i), 0, 0, 0, stamp));
        }
        return out;
    }();
    return pdus;
}

std::vector<Messages::SmsPtr> Messages1000()
{
    std::vector<Messages::SmsPtr> messages;
    for (const std::string& hex : Store()) {
        Messages::PduPtr pdu =
            Messages::Pdu::Create(Messages::SimMemory, 1, TString<char>(hex), Messages::PduStatus(1));
        Messages::DecoderPtr decoder(new Encoding::PduDecoder);
        decoder->Decode(pdu->m_pPdu, false, false);
        messages.push_back(Messages::Sms::Create(pdu, decoder));
    }
    return messages;
}

double s_dDecodeSeconds = 0;

void BM_Decode1000(benchmark::State& state)
{
    std::vector<Messages::PduPtr> pdus;
    for (const std::string& hex : Store())
        pdus.push_back(Messages::Pdu::Create(Messages::SimMemory, 1, TString<char>(hex), Messages::PduStatus(1)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Messages::PduPtr& pdu : pdus) {
            Encoding::PduDecoder decoder;
            benchmark::DoNotOptimize(decoder.Decode(pdu->m_pPdu, false, false));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // Seconds per round, for the shares below.
    if (state.iterations() > 0)
        s_dDecodeSeconds = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Decode1000)->Unit(benchmark::kMillisecond);

void BM_Group1000From100Numbers(benchmark::State& state)
{
    const std::vector<Messages::SmsPtr> messages = Messages1000();
    for (auto _ : state) {
        UISMS::SMSThreadAdapterController controller(Devices::DevicePtr(), Messages::PersistentSmsAdapterPtr(),
                                                     L"");
        for (const Messages::SmsPtr& sms : messages)
            controller.OnDataCreated(sms);
        if (controller.getRowCount() != 100)
            state.SkipWithError("the messages did not make 100 conversations");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Group1000From100Numbers)->Unit(benchmark::kMillisecond);

// The contact of store number n, in its national form; the phonebook's 150
// other entries are numbers no message comes from.
std::string PhonebookNumber(int n)
{
    return "0" + std::to_string(612340000 + n);
}

void BM_Synchronize1000With250Contacts(benchmark::State& state)
{
    Contacts::LibModule contacts;
    contacts.Initialize();
    {
        uismstest::SmsUiRoad road;
        road.modem.WithState([](kxtest::ModemState& st) {
            st.SmsCapacity("SM") = 1000;
            for (int i = 1; i <= 250; ++i)
                st.phonebook[i] = kxtest::ModemState::Contact{
                    i <= 100 ? PhonebookNumber(i - 1) : "0" + std::to_string(700000000 + i), 129,
                    "Contact " + std::to_string(i)};
        });
        for (size_t i = 0; i < Store().size(); ++i)
            road.Store("SM", static_cast<int>(i + 1), Store()[i]);
        UISMS::SMSThreadAdapterControllerPtr first;
        if (road.Plug(L"KX-SMSAT", uismstest::c_SmsPort | Detection::FeatureSimPhonebook))
            first = road.Controller();
        // The first pass reads both stores from the modem into their caches.
        if (!first || !first->Synchronize() || first->getRowCount() != 100) {
            state.SkipWithError("the store did not make 100 conversations");
            contacts.Release();
            return;
        }
        size_t named = 0;
        for (const UISMS::SMSThreadPtr& thread : first->GetThreads())
            named += thread && thread->m_pContact ? 1 : 0;
        if (named != 100) {
            state.SkipWithError(("only " + std::to_string(named) + " conversations found their contact").c_str());
            contacts.Release();
            return;
        }
        // Beside the whole Synchronize, the two reads it starts with, each
        // from its cache: the store, and the contacts (every PIM source
        // looked for, the SIM phonebook). What is left is the grouping
        // and the contact matching.
        Toolkit::smart_ptr<Contacts::PersistentContactAdapters> book =
            Toolkit::Instance<Contacts::PersistentContactAdapters>();
        using Clock = std::chrono::steady_clock;
        std::chrono::duration<double> whole{0}, store{0}, phonebook{0};
        for (auto _ : state) {
            UISMS::SMSThreadAdapterController controller(road.device, first->GetAdapter(), L"");
            const auto t0 = Clock::now();
            if (!controller.Synchronize() || controller.getRowCount() != 100)
                state.SkipWithError("the cached store did not make 100 conversations");
            const auto t1 = Clock::now();
            UISMS::SMSThreadAdapterController::Items messages;
            first->GetAdapter()->DoImport(messages);
            const auto t2 = Clock::now();
            book->InitAndImportAllPim();
            Data::IDataAdapter<Contacts::Contact>::Items scratch;
            if (Contacts::PersistentContactAdapterPtr sim = book->GetAdapter(road.device)) {
                Data::IDataAdapter<Contacts::Contact>& inner = *sim;
                if (inner.CheckInit() == Data::DataOk)
                    inner.DoImport(scratch);
            }
            const auto t3 = Clock::now();
            whole += t1 - t0;
            store += t2 - t1;
            phonebook += t3 - t2;
        }
        state.SetItemsProcessed(state.iterations() * 1000);
        if (s_dDecodeSeconds > 0 && state.iterations() > 0) {
            const double n = static_cast<double>(state.iterations());
            state.counters["share_of_decoding"] = whole.count() / n / s_dDecodeSeconds;
            state.counters["grouping_share"] = (whole - store - phonebook).count() / n / s_dDecodeSeconds;
            state.counters["store_read_ms"] = store.count() / n * 1000;
            state.counters["contacts_read_ms"] = phonebook.count() / n * 1000;
        }
    }
    contacts.Release();
}
BENCHMARK(BM_Synchronize1000With250Contacts)->Unit(benchmark::kMillisecond);

} // namespace
