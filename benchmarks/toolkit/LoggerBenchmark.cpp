// Logger: lines per second through the logging interface into a logger that
// keeps nothing, for admitted and for filtered statements, from one and from
// several threads.
#include "toolkit/core/ILogger.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

class SinkLogger : public Toolkit::ILogger
{
public:
    explicit SinkLogger(Toolkit::LogSeverity level) : ILogger(level) {}
    void Write(const TString<wchar_t>& line) override { m_Chars += line.size(); }
    std::atomic<size_t> m_Chars{0};
};

// Installed once, before any benchmark thread logs.
void Install()
{
    static bool installed = [] {
        Toolkit::smart_ptr<Toolkit::ILogger> logger(new SinkLogger(Toolkit::LogInfo));
        if (!Toolkit::ILogger::s_pInstance)
            Toolkit::ILogger::s_pInstance = new Toolkit::smart_ptr<Toolkit::ILogger>(logger);
        else
            Toolkit::ILogger::SetLogger(logger);
        return true;
    }();
    (void)installed;
}

void BM_LoggerLines(benchmark::State& state)
{
    Install();
    const std::wstring path = L"/usr/ArdentoneQuorrel/lib/plugins";
    int i = 0;
    for (auto _ : state)
        KX_LOG_INFO("Loaded plug-in " << path << " number " << ++i << " at " << static_cast<void*>(&i));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerLines)->Threads(1)->Threads(4)->UseRealTime();

// Statements above the logger's level (detailed traces).
void BM_LoggerFilteredLines(benchmark::State& state)
{
    Install();
    int i = 0;
    for (auto _ : state)
        KX_LOG(Toolkit::LogTrace, "detail " << ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerFilteredLines);

} // namespace
