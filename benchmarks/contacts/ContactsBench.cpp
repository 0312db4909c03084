// A 250-entry UCS-2 phonebook read by the SIM plug-in on its whole road
// (range read, and one index at a time), each beside the bare engine work
// it stands on over the same kind of port: one round trip of the same
// 250-line reply, and 250 plain "AT" round trips. And the cache's number
// lookup among 1,000 contacts.
#include "contacts/DeviceSimContactsAdapterLib/SimContactsRoad.h"

#include "comcore/ATProtocol.h"
#include "comcore/SerialTransport.h"
#include "support/SerialPty.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Contacts;
typedef Data::IDataAdapter<Contact>::Items Items;

const char* const c_Names[] = {"Σοφία", "Дмитрий", "Zoë", "王小明", "Renée"};

void Fill250(kxtest::ModemState& st)
{
    for (int i = 1; i <= 250; ++i)
        st.phonebook[i] = kxtest::ModemState::Contact{"+336" + std::to_string(10000000 + i), 145,
                                                       std::string(c_Names[i % 5]) + " " + std::to_string(i)};
    st.charset = "UCS2";
}

void RoadImport(benchmark::State& state, const wchar_t* model)
{
    pbtest::SimContactsRoad road;
    road.modem.WithState(Fill250);
    Devices::DevicePtr device = road.Plug(model);
    PersistentContactAdapterPtr cache = device ? road.Cache(device) : PersistentContactAdapterPtr();
    ContactAdapterPtr inner = cache ? cache->GetAdapter() : ContactAdapterPtr();
    if (!inner || inner->CheckInit() != Data::DataOk) {
        state.SkipWithError("no phonebook adapter");
        return;
    }
    for (auto _ : state) {
        Items items;
        if (inner->DoImport(items) != Data::DataOk || items.size() != 250) {
            state.SkipWithError("import failed");
            break;
        }
    }
}

void BM_SimImport250Range(benchmark::State& state)
{
    RoadImport(state, L"KX-PB");
}
BENCHMARK(BM_SimImport250Range)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SimImport250OneIndex(benchmark::State& state)
{
    RoadImport(state, L"KX-PB-ONE");
}
BENCHMARK(BM_SimImport250OneIndex)->UseRealTime()->Unit(benchmark::kMillisecond);

// The bare engine on its own port: `rounds` commands per iteration, the
// text's "%" replaced by the round's number from 1.
void EngineRounds(benchmark::State& state, const std::string& text, const std::string& pattern, int rounds)
{
    kxtest::ScriptedModem modem;
    modem.WithState(Fill250);
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(modem.WPath(), kxtest::RawConfiguration());
    if (!protocol.Open()) {
        state.SkipWithError("port not opened");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            std::string line = text;
            const size_t mark = line.find('%');
            if (mark != std::string::npos)
                line.replace(mark, 1, std::to_string(i + 1));
            ComCore::ATCommand command(line, pattern, 5000, 1000, true, false, true, false);
            if (!protocol.SendCommand(command)) {
                state.SkipWithError("command failed");
                break;
            }
        }
    }
    protocol.Close();
}

void BM_EngineOneRead250Lines(benchmark::State& state)
{
    EngineRounds(state, "AT+CPBR=1,250", "^\\+CPBR: (?<id>\\d+),\"(?<tel>[^\"]*)\",(?<type>\\d+),\"(?<name>[^\"]*)\"", 1);
}
BENCHMARK(BM_EngineOneRead250Lines)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Engine250PlainAT(benchmark::State& state)
{
    EngineRounds(state, "AT", "", 250);
}
BENCHMARK(BM_Engine250PlainAT)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the one-index read costs the engine alone: the same 250 reads.
void BM_Engine250SingleReads(benchmark::State& state)
{
    EngineRounds(state, "AT+CPBR=%", "^\\+CPBR: (?<id>\\d+),\"(?<tel>[^\"]*)\",(?<type>\\d+),\"(?<name>[^\"]*)\"", 250);
}
BENCHMARK(BM_Engine250SingleReads)->UseRealTime()->Unit(benchmark::kMillisecond);

class Book : public ContactAdapter
{
public:
    Data::DataAdapterError DoImport(Items& out) override
    {
        out = items;
        return Data::DataOk;
    }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoClear() override { return Data::DataOk; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataOk; }
    Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        used = total = items.size();
        return Data::DataOk;
    }
    Data::DataAdapterError InitializeAdapter() override { return Data::DataOk; }
    Items items;
};

void BM_NumberLookup1000(benchmark::State& state)
{
    Toolkit::smart_ptr<Book, Toolkit::smart_ptr_policy> book(new Book);
    for (int i = 0; i < 1000; ++i) {
        ContactPtr c = Contact::Create();
        c->GetName()->FullName = L"Contact " + std::to_wstring(i);
        c->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(L"+33 6 " + std::to_wstring(10000000 + i))));
        book->items.push_back(c);
    }
    PersistentContactAdapter cache(Devices::DevicePtr(), book);
    Items out;
    cache.DoImport(out);
    int i = 0;
    for (auto _ : state) {
        ContactPtr found = cache.GetContactWithPhoneNumber(L"06" + std::to_wstring(10000000 + (i++ % 1000)));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NumberLookup1000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
