// The connection library on real files in a temporary folder: the IMSI
// lookup among 1,000 operators, the sum of a billing period over 100,000
// statistics rows, and a live statistic's Update at poll rate, with the
// allocations it makes per call counted (it should make none).
#include "connection/ConnectionStatistic.h"
#include "connection/SQLProfilesAdapter.h"
#include "connection/SQLStatisticsAdapter.h"

#include "support/ConnectionTestSupport.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

namespace {

std::atomic<long long> g_Allocations(0);

} // namespace

// Not inlined: gcc would otherwise see this malloc's block reach the free
// below and take it for a mismatched pair.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Country 999, network codes 000 to 999; every other operator told apart by
// an IMSI range. One profile each.
void WriteOperators(kxtest::ConnectionFolders& folders)
{
    std::ostringstream sql;
    sql << "BEGIN;\n";
    for (int i = 0; i < 1000; ++i) {
        char code[12]; // room for any int, though i stays below 1000
        std::snprintf(code, sizeof code, "%03d", i);
        const int id = 20000 + i;
        sql << "INSERT INTO Operator VALUES (" << id << ", 'Operator " << i << "', '999', '" << code << "', "
            << (i % 2 ? std::string("'") + code + "000000000<" + code + "999999999'" : std::string("NULL"))
            << ");\n"
            << "INSERT INTO RasProfileInfo VALUES (" << id << ", 'u', 'p', NULL, NULL, NULL);\n"
            << "INSERT INTO UmtsEdgeGprsProfileInfo VALUES (" << id << ", 'apn" << i << "');\n"
            << "INSERT INTO ConnectionProfiles VALUES (" << id << ", " << id << ", 'Profile " << i << "', " << id
            << ", " << id << ", NULL, 1);\n";
    }
    sql << "COMMIT;\n";
    const std::string file = folders.ConfigFile("operators.sql");
    kxtest::WriteFile(file, sql.str());
    const std::string db = folders.ConfigFile("profils.db");
    kxtest::RunSql(db, ".read " + kxtest::SourceFile("data/profils/00-schema.sql"));
    kxtest::RunSql(db, ".read " + file);
}

void BM_ImsiLookup1000Operators(benchmark::State& state)
{
    kxtest::ConnectionFolders folders;
    WriteOperators(folders);
    Connection::SQLProfilesAdapter store;
    // A plain operator (found by the three-digit pass) and a ranged one.
    const unsigned long long imsis[] = {999500123456789ULL, 999501123456789ULL};
    size_t found = 0;
    int i = 0;
    for (auto _ : state) {
        Connection::ConnectionProfileList profiles;
        if (store.GetProfiles(imsis[i++ & 1], profiles) == 0)
            found += profiles.size();
    }
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ImsiLookup1000Operators)->Unit(benchmark::kMicrosecond);

void BM_GetStatisticBillingPeriodOf100kRows(benchmark::State& state)
{
    kxtest::ConnectionFolders folders;
    Connection::SQLStatisticsAdapter store;
    // Creates the table; then 100,000 rows, one a minute from 2011-01-01.
    Connection::ConnectionStatistic first(1, L"Modem", 2, L"Profile", true, Devices::NetworkTypeHsdpa, false, 60000,
                                          1000, 100, 10, 1, Toolkit::DateTime(2010, 1, 1, 0, 0, 0), 0, 0);
    store.RegisterStatistic(first);
    kxtest::RunSql(folders.UserFile("statistics.kxf"),
                   "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 99999) "
                   "INSERT INTO ConnectionStatistics SELECT datetime('2011-01-01', '+' || x || ' minutes'), '1', "
                   "'Modem', '2', 'Profile', 1, 2051, 60000, 1000 + x % 7, 100, 10 + x % 100, 1, 0, 30000, 20000 "
                   "FROM n;");
    const Toolkit::DateTime from(2011, 2, 15, 0, 0, 0), to(2011, 3, 14, 23, 59, 59);
    unsigned long long bytes = 0;
    for (auto _ : state) {
        Connection::ConnectionStatisticPtr sum;
        store.GetStatistic(sum, from, to);
        if (sum)
            bytes = sum->GetBytesIn();
    }
    state.counters["bytesIn"] = double(bytes);
}
BENCHMARK(BM_GetStatisticBillingPeriodOf100kRows)->Unit(benchmark::kMillisecond);

void BM_UpdateAtPollRate(benchmark::State& state)
{
    kxtest::TestClock clock;
    Connection::ConnectionStatistic statistic(1, L"Modem", 2, L"Profile", true, Devices::NetworkTypeHsdpa, false, 0,
                                              0, 0, 0, 0, Toolkit::DateTime(), 0, 0);
    statistic.BeginMonitoring();
    unsigned long long received = 0, sent = 0;
    const long long before = g_Allocations.load();
    for (auto _ : state) {
        clock.Advance(200);
        received += 150000;
        sent += 3000;
        statistic.Update(received, sent);
    }
    state.counters["allocations"] =
        benchmark::Counter(double(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["speedIn"] = double(statistic.GetCurrentSpeedIn());
}
BENCHMARK(BM_UpdateAtPollRate);

} // namespace
