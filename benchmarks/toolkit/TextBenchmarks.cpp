// Regular expressions on AT reply patterns, FSStream records, and zip
// extraction beside the unzip tool. Figures are printed, not asserted.
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/data/FSStream.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Times three separate text and file jobs: regular expressions on modem replies, records written
// to and read back from an FSStream, and extraction of one large zip entry. The expressions are
// compiled before their loops, so only matching is measured. Both zip benchmarks share the archive
// that ZipFixture makes with the external zip tool, and report an error instead of a figure when
// that tool failed. TempFolder holds the files, and Run starts the external tools.
struct ReplyPattern
{
    const char* pattern;
    const char* reply;
    const char* group;
};

// The benchmark argument indexes this table, so DenseRange(0, 2) below has to follow the number of
// rows. In the last row `alpha` matches the empty text between two commas and `length` gives 24.
const ReplyPattern c_Patterns[] = {
    {"\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)", "+CSQ: 17,99", "rssi"},
    {"\\+COPS: (?<mode>\\d)(,(?<format>\\d),\"(?<oper>[^\"]*)\"(,(?<act>\\d))?)?", "+COPS: 0,0,\"Vodafone DE\",2",
     "oper"},
    {"\\+CMGL: (?<index>\\d+),(?<stat>\\d),(?<alpha>[^,]*),(?<length>\\d+)", "+CMGL: 3,1,,24", "length"},
};

void BM_RegExpMatchReply(benchmark::State& state)
{
    const ReplyPattern& p = c_Patterns[state.range(0)];
    const Toolkit::RegExp re{TString<char>(p.pattern)};
    const TString<char> reply(p.reply);
    const TString<char> group(p.group);
    for (auto _ : state) {
        Toolkit::MatchResultPtr m = re.Match(reply);
        // Looking the group up by name is part of the measured work, as a caller needs the value
        // and not just the match.
        benchmark::DoNotOptimize(m->m_Groups[group]->m_Value);
    }
    state.SetLabel(p.reply);
}
BENCHMARK(BM_RegExpMatchReply)->DenseRange(0, 2);

void BM_RegExpIsMatchFinalReply(benchmark::State& state)
{
    // The reply used here fits the last alternative, so OK and ERROR are ruled out first. The
    // anchors demand that the whole reply matches.
    const Toolkit::RegExp re{TString<char>("^(OK|ERROR|\\+CME ERROR: \\d+)$")};
    const TString<char> reply("+CME ERROR: 10");
    for (auto _ : state)
        benchmark::DoNotOptimize(re.IsMatch(reply));
}
BENCHMARK(BM_RegExpIsMatchFinalReply);

struct TempFolder
{
    TempFolder()
    {
        char name[] = "/tmp/kxbench.XXXXXX";
        path = mkdtemp(name) ? name : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_FSStreamRecords(benchmark::State& state)
{
    TempFolder dir;
    const TString<wchar_t> file(Toolkit::UTF8::ToUNICODE(dir.path + "/records"));
    const TString<wchar_t> name(L"Contact name \u00e9");
    const unsigned char photo[64] = {};
    for (auto _ : state) {
        {
            Toolkit::FSStream out(file, Toolkit::FSStream::write);
            for (unsigned int i = 0; i < 10000; ++i) {
                out.Write(name);
                out.Write(i);
                out.Write(photo, sizeof photo);
            }
        }
        Toolkit::FSStream in(file, Toolkit::FSStream::read);
        TString<wchar_t> text;
        unsigned int number = 0;
        unsigned char buffer[64];
        // The fields carry no names here, so they are read in the order and with the types they
        // were written: text, number, 64 bytes.
        for (unsigned int i = 0; i < 10000; ++i) {
            in.Read(text);
            in.Read(number);
            in.Read(buffer, sizeof buffer);
        }
        benchmark::DoNotOptimize(number);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FSStreamRecords)->Unit(benchmark::kMillisecond);

// Runs a program found through PATH with its standard output discarded, waits for it and returns
// its exit code, or -1 when it did not exit normally, for example when a signal ended it.
int Run(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers the child inherited from the benchmark.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One archive of 32 MB of half-compressible data, made once.
struct ZipFixture
{
    ZipFixture()
    {
        const size_t size = 32u << 20;
        std::string data(size, '\0');
        unsigned int x = 1;
        // Odd bytes are 'a' and even ones come from bits 16 to 23 of a generator whose unsigned
        // arithmetic wraps. For i = 0, x becomes 1103527590 and the byte is 0xC6.
        for (size_t i = 0; i < size; ++i) {
            x = x * 1103515245u + 12345u;
            data[i] = static_cast<char>((i & 1) ? 'a' : (x >> 16));
        }
        // The temporary stream is closed at the end of this statement, so the zip tool reads a
        // complete file.
        std::ofstream(dir.path + "/payload.bin", std::ios::binary) << data;
        bytes = size;
        ok = Run({"zip", "-q", "-j", dir.path + "/archive.zip", dir.path + "/payload.bin"}) == 0;
    }
    TempFolder dir;
    size_t bytes = 0;
    bool ok = false;
};

ZipFixture& Fixture()
{
    // Made by whichever zip benchmark runs first, before its loop; the folder goes when the
    // program ends.
    static ZipFixture fixture;
    return fixture;
}

void BM_ZipExtractArchiveZip(benchmark::State& state)
{
    ZipFixture& f = Fixture();
    if (!f.ok) {
        state.SkipWithError("zip tool failed");
        return;
    }
    for (auto _ : state) {
        // Opening the archive and listing its entries are timed too, since the unzip tool also has
        // to do both. The archive holds a single file, so the first entry is the payload.
        Toolkit::ArchiveZip zip;
        zip.Open(Toolkit::UTF8::ToUNICODE(f.dir.path + "/archive.zip"), true);
        Toolkit::ArchiveZip::EntryList entries;
        zip.EntriesList(entries, TString<wchar_t>(), Toolkit::ArchiveEntriesFlags::Files);
        TString<wchar_t> out(Toolkit::UTF8::ToUNICODE(f.dir.path + "/out.bin"));
        if (entries.empty() || !zip.UnZip(entries.begin()->second, out))
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_ZipExtractArchiveZip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipExtractUnzipTool(benchmark::State& state)
{
    ZipFixture& f = Fixture();
    if (!f.ok) {
        state.SkipWithError("zip tool failed");
        return;
    }
    // -o overwrites the file left by the previous pass without asking. The figure includes
    // starting the process.
    for (auto _ : state)
        if (Run({"unzip", "-o", "-q", f.dir.path + "/archive.zip", "-d", f.dir.path + "/unzipped"}) != 0)
            state.SkipWithError("unzip failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
// The work happens in a child process, which the CPU time of this thread would not show; hence
// real time.
BENCHMARK(BM_ZipExtractUnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
