// What a log statement costs its caller with the program's file logger
// installed (queue, lock, signal; the disk is the writer thread's), beside
// the null logger that drops everything. Figures are printed, not asserted.
#include "toolkit/system/FileLogger.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"

#include "support/ScopedEnv.h"
#include "support/SingletonScope.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Toolkit::ILogger;
using Toolkit::smart_ptr;

// A private temporary folder, removed with everything in it.
struct BenchFolder
{
    BenchFolder()
    {
        char folder[] = "/tmp/kxbench.XXXXXX";
        path = mkdtemp(folder) ? folder : "/tmp";
    }
    ~BenchFolder()
    {
        std::error_code ec;
        if (path != "/tmp")
            std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

Toolkit::PathManager* MakePaths()
{
    static const bool s_bWx = wxInitialize();
    (void)s_bWx;
    return new Toolkit::PathManager;
}

// A private temporary folder for the log, the program folders and the
// process logger holder, for the life of one benchmark; the environment
// and the holders other benchmarks installed come back afterwards.
class LoggerSetup
{
public:
    explicit LoggerSetup(bool fileLogger)
    {
        if (fileLogger)
            ILogger::SetLogger(smart_ptr<ILogger>(new Toolkit::FileLogger(Toolkit::LogInfo, L"bench", 0x500000)));
    }

private:
    BenchFolder m_Folder;
    kxtest::ScopedEnv m_Tmp{"TMPDIR", m_Folder.path.c_str()};
    kxtest::ScopedEnv m_Runtime{"XDG_RUNTIME_DIR", nullptr};
    kxtest::SingletonScope<Toolkit::PathManager> m_Paths{MakePaths()};
    kxtest::SingletonScope<ILogger> m_Logger{ILogger::Create()};
};

void LogStatements(benchmark::State& state)
{
    const TString<wchar_t> port(L"/dev/ttyUSB2");
    int i = 0;
    for (auto _ : state)
        KX_LOG_INFO("Command sent on " << port << " : AT+CSQ, attempt " << ++i);
    state.SetItemsProcessed(state.iterations());
}

std::unique_ptr<LoggerSetup> g_pSetup;

void BM_LogStatementToFileLogger(benchmark::State& state)
{
    LogStatements(state);
}
BENCHMARK(BM_LogStatementToFileLogger)
    ->Setup([](const benchmark::State&) { g_pSetup.reset(new LoggerSetup(true)); })
    ->Teardown([](const benchmark::State&) { g_pSetup.reset(); })
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

void BM_LogStatementToNullLogger(benchmark::State& state)
{
    LogStatements(state);
}
BENCHMARK(BM_LogStatementToNullLogger)
    ->Setup([](const benchmark::State&) { g_pSetup.reset(new LoggerSetup(false)); })
    ->Teardown([](const benchmark::State&) { g_pSetup.reset(); });

} // namespace
