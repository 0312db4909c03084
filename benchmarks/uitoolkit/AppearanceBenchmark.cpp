// Appearance packs: one graphic from a zip of 200 entries, string lookups,
// opening a folder and a zip pack, and one long string line.
#include "uitoolkit/PackFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Packs in a temporary appearances folder, made once per process.
struct Packs
{
    Packs()
    {
        kxtest::PackFiles files;
        for (int c = 0; c < 2; ++c) {
            std::string table;
            for (int i = 0; i < 500; ++i)
                table += "LB_KEY_" + std::to_string(i) + " \"Text number " + std::to_string(i) + "\"\n";
            files[std::string("strings.") + (c ? "fr" : "en") + "/strings.txt"] = table;
        }
        const std::string png = kxtest::PngBytes(16, 16);
        for (int i = 0; i < 200; ++i)
            files["graphics/i" + std::to_string(i) + ".png"] = png;
        fixture.FolderPack("folder.ar", files);
        fixture.ZipPack("zip.ar", files);
    }
    void Open(const wchar_t* pack)
    {
        UIKit::Appearance::CmdLine_OptionAppearance = pack;
        fixture.Appearance().Init();
    }
    kxtest::PackFixture fixture;
};

Packs& Shared()
{
    static Packs packs;
    return packs;
}

void BM_LoadGraphicFromZipOf200(benchmark::State& state)
{
    Packs& p = Shared();
    p.Open(L"zip");
    for (auto _ : state)
        benchmark::DoNotOptimize(p.fixture.Appearance().LoadGraphic(L"i150.png"));
}
BENCHMARK(BM_LoadGraphicFromZipOf200)->Unit(benchmark::kMillisecond);

void BM_GetStr(benchmark::State& state)
{
    Packs& p = Shared();
    p.Open(L"folder");
    std::vector<TString<char>> keys;
    for (int i = 0; i < 500; i += 7)
        keys.push_back("LB_KEY_" + std::to_string(i));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(&p.fixture.Appearance().GetStr(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetStr);

void BM_AppearanceInit(benchmark::State& state)
{
    Packs& p = Shared();
    const wchar_t* pack = state.range(0) ? L"zip" : L"folder";
    state.SetLabel(state.range(0) ? "zip pack" : "folder pack");
    for (auto _ : state)
        p.Open(pack);
}
BENCHMARK(BM_AppearanceInit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// One string line at the line bound whose key characters run long: linear
// in the line (a pattern search took seconds on it).
void BM_ParseLongStringLine(benchmark::State& state)
{
    kxtest::WxScope wx;
    UIKit::Appearance appearance;
    const TString<wchar_t> line(std::wstring(65535, L'a') + L"\"");
    for (auto _ : state)
        appearance.ParseStringsDefinitions(line);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_ParseLongStringLine)->Unit(benchmark::kMicrosecond);
