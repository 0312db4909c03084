// Reading a one-line operator list (+COPS=?) as a scan returns it: cutting
// it into entries, and the whole read with the model's entry pattern (one
// pattern match per entry).
#include "deviceplugins/OperatorReplies.h"
#include "toolkit/data/regExp/RegExp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const c_Entry =
    "^(?<status>\\d+),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>[^\"]*)\"(?:,(?<act>\\d+))?$";

// `count` entries in the shapes of a real scan: long and short names, some
// in UCS-2, 5- and 6-digit codes, access technologies, an empty entry and
// the trailing lists of modes and formats.
std::string OperatorList(int count)
{
    std::string text = "+COPS: ";
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ",";
        if (i % 7 == 6) {
            text += "()";
            continue;
        }
        const std::string code = std::to_string(20801 + i) + (i % 3 == 0 ? "0" : "");
        const std::string name = i % 5 == 4 ? "004F007200610006E0067" : "Operator " + std::to_string(i) + " (EU)";
        text += "(" + std::to_string(i % 4) + ",\"" + name + "\",\"OP" + std::to_string(i) + "\",\"" + code + "\"," +
                std::to_string(i % 3) + ")";
    }
    return text + ",,(0,1,2,3,4),(0,1,2)";
}

void BM_SplitOperatorList(benchmark::State& state)
{
    const TString<char> text(OperatorList(static_cast<int>(state.range(0))));
    size_t entries = 0;
    for (auto _ : state) {
        std::vector<TString<char>> cut = Devices::SplitOperatorList(text);
        entries += cut.size();
        benchmark::DoNotOptimize(cut);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["entries_per_s"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitOperatorList)->Arg(4)->Arg(16)->Arg(64);

void BM_ReadOperatorList(benchmark::State& state)
{
    const TString<char> text(OperatorList(static_cast<int>(state.range(0))));
    const Toolkit::smart_ptr<Toolkit::RegExp> pattern(new Toolkit::RegExp(TString<char>(c_Entry)));
    size_t operators = 0;
    for (auto _ : state) {
        std::vector<Devices::OperatorInfo> list = Devices::ReadCOPSList(text, pattern);
        operators += list.size();
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["operators_per_s"] = benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadOperatorList)->Arg(4)->Arg(16)->Arg(64);

} // namespace
