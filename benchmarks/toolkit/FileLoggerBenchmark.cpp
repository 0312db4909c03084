// What a log statement costs its caller with the program's file logger
// installed (queue, lock, signal; the disk is the writer thread's), beside
// the null logger that drops everything. Figures are printed, not asserted.
#include "toolkit/FileLogger.h"
#include "toolkit/ILogger.h"
#include "toolkit/PathManager.h"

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

// A private temporary folder for the log, the program folders and the
// process logger holder, for the life of one benchmark.
class LoggerSetup
{
public:
    explicit LoggerSetup(bool fileLogger)
        : m_pPreviousLogger(ILogger::s_pInstance), m_pPreviousPaths(Toolkit::PathManager::s_pInstance)
    {
        static const bool s_bWx = wxInitialize();
        (void)s_bWx;
        char folder[] = "/tmp/kxbench.XXXXXX";
        m_Folder = mkdtemp(folder) ? folder : "/tmp";
        setenv("TMPDIR", m_Folder.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        Toolkit::PathManager::s_pInstance =
            new smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>(new Toolkit::PathManager);
        ILogger::s_pInstance = new smart_ptr<ILogger, Toolkit::smart_ptr_policy>(ILogger::Create());
        if (fileLogger)
            ILogger::SetLogger(smart_ptr<ILogger>(new Toolkit::FileLogger(Toolkit::LogInfo, L"bench", 0x500000)));
    }
    ~LoggerSetup()
    {
        delete ILogger::s_pInstance;
        ILogger::s_pInstance = m_pPreviousLogger;
        delete Toolkit::PathManager::s_pInstance;
        Toolkit::PathManager::s_pInstance = m_pPreviousPaths;
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }

private:
    // The holders other benchmarks installed, given back afterwards.
    smart_ptr<ILogger, Toolkit::smart_ptr_policy>* m_pPreviousLogger;
    smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>* m_pPreviousPaths;
    std::string m_Folder;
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
