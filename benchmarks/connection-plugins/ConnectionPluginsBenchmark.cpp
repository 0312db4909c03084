// The connection plug-ins' per-line and per-poll work: a dial-up output line
// to its status (pppd's and wvdial's), an NDIS status line, and the byte
// counters of the ppp interface read from a counters table of 200
// interfaces, parsed in memory and read from a file.
#include "connection/LinuxPPPConnection/DialupOutput.h"
#include "connection/LinuxPPPConnection/InterfaceCounters.h"
#include "connection/NdisConnection/NdisStatusRules.h"

#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

const char* c_pppdLines[] = {
    "Serial connection established.", "Using interface ppp0",       "Connect: ppp0 <--> /dev/ttyUSB0",
    "local  IP address 10.64.64.1",   "remote IP address 10.64.64.2", "Connection terminated.",
};

void BM_PppdLineToStatus(benchmark::State& state)
{
    Connection::PppOutputPatterns patterns;
    std::string name;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(patterns.Classify(c_pppdLines[i], name));
        i = (i + 1) % (sizeof c_pppdLines / sizeof c_pppdLines[0]);
    }
}
BENCHMARK(BM_PppdLineToStatus);

void BM_WvdialLineToStatus(benchmark::State& state)
{
    Connection::WvdialOutputPatterns patterns;
    bool goOn = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(patterns.Classify("--> Carrier detected.  Starting PPP immediately.", goOn));
}
BENCHMARK(BM_WvdialLineToStatus);

void BM_NdisStatusLine(benchmark::State& state)
{
    NdisConnection::NdisStatusPatterns patterns("\\^NDISSTAT: *(?<status>[^,]*)", "", "", "", "");
    for (auto _ : state)
        benchmark::DoNotOptimize(patterns.Classify("^NDISSTAT: 1,,,\"IPV4\"", 3));
}
BENCHMARK(BM_NdisStatusLine);

std::string Table(int interfaces)
{
    std::string t = "Inter-|   Receive                                                |  Transmit\n"
                    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop "
                    "fifo colls carrier compressed\n";
    for (int i = 0; i < interfaces - 1; ++i)
        t += "  veth" + std::to_string(i) +
             ": 123456789  100000    0    0    0     0          0         0 987654321  200000    0    0    0     0 "
             "      0          0\n";
    t += "  ppp0: 4242  1 0 0 0 0 0 0 2424 1 0 0 0 0 0 0\n";
    return t;
}

void BM_GetStats200InterfacesParse(benchmark::State& state)
{
    const std::string table = Table(200);
    uint64_t in = 0;
    uint64_t out = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Connection::ParseInterfaceCounters(table, "ppp0", in, out));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_GetStats200InterfacesParse);

void BM_GetStats200InterfacesFile(benchmark::State& state)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("dev"), Table(200));
    Connection::InterfaceCountersReader reader(dir.File("dev"));
    uint64_t in = 0;
    uint64_t out = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Read("ppp0", in, out));
}
BENCHMARK(BM_GetStats200InterfacesFile);

} // namespace
