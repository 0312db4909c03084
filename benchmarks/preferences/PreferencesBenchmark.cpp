// Preferences on real files in a temporary folder: Set and Get of 1,000 keys
// in one dictionary, and two threads writing one file through their own
// connections (the keys either thread lost are printed as a counter).
#include "preferences/Dictionary.h"
#include "toolkit/core/UTF8.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Preferences::Dictionary;
using Preferences::DictionaryPtr;

namespace {

const int c_iKeys = 1000;

class BenchDir
{
public:
    BenchDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kxbench.XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            throw std::runtime_error("mkdtemp failed");
        m_Path = buf.data();
    }
    ~BenchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TString<wchar_t> File(const std::string& name) const { return Toolkit::UTF8::ToUNICODE(m_Path + "/" + name); }

private:
    std::string m_Path;
};

std::vector<TString<char> > Keys(const char* prefix, int count)
{
    std::vector<TString<char> > keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(TString<char>(prefix) + TString<char>(i));
    return keys;
}

void BM_Set1000Keys(benchmark::State& state)
{
    BenchDir dir;
    const std::vector<TString<char> > keys = Keys("key", c_iKeys);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DictionaryPtr d = Dictionary::Open(dir.File("set" + std::to_string(round++) + ".kxf"), "Bench", true);
        state.ResumeTiming();
        for (int i = 0; i < c_iKeys; ++i)
            if (!d->Set(keys[i], i))
                state.SkipWithError("Set failed");
    }
    state.SetItemsProcessed(state.iterations() * c_iKeys);
}
BENCHMARK(BM_Set1000Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Get1000Keys(benchmark::State& state)
{
    BenchDir dir;
    const std::vector<TString<char> > keys = Keys("key", c_iKeys);
    DictionaryPtr d = Dictionary::Open(dir.File("get.kxf"), "Bench", true);
    for (int i = 0; i < c_iKeys; ++i)
        d->Set(keys[i], i);
    for (auto _ : state) {
        for (int i = 0; i < c_iKeys; ++i) {
            int value = -1;
            if (!d->Get(keys[i], value) || value != i)
                state.SkipWithError("Get failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * c_iKeys);
}
BENCHMARK(BM_Get1000Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration: a new file, two threads opening the same dictionary on it
// and writing keys of their own through separate connections.
void BM_TwoThreadsWritingOneFile(benchmark::State& state)
{
    BenchDir dir;
    const int perThread = static_cast<int>(state.range(0));
    const std::vector<TString<char> > keysA = Keys("a", perThread);
    const std::vector<TString<char> > keysB = Keys("b", perThread);
    long long lost = 0, failed = 0;
    int round = 0;
    for (auto _ : state) {
        const TString<wchar_t> path = dir.File("two" + std::to_string(round++) + ".kxf");
        std::atomic<int> failures(0);
        auto writer = [&](const std::vector<TString<char> >& keys) {
            DictionaryPtr d = Dictionary::Open(path, "Shared", true);
            if (!d) {
                failures += static_cast<int>(keys.size());
                return;
            }
            for (int i = 0; i < perThread; ++i)
                if (!d->Set(keys[i], i))
                    ++failures;
        };
        std::thread a(writer, std::cref(keysA)), b(writer, std::cref(keysB));
        a.join();
        b.join();

        state.PauseTiming();
        std::set<TString<char> > stored;
        DictionaryPtr check = Dictionary::Open(path, "Shared", false);
        if (check)
            check->GetAllKeys(stored);
        lost += 2LL * perThread - static_cast<long long>(stored.size());
        failed += failures.load();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * perThread);
    state.counters["keys_lost"] = static_cast<double>(lost);
    state.counters["failed_writes"] = static_cast<double>(failed);
}
BENCHMARK(BM_TwoThreadsWritingOneFile)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
