// AT round trips over a pseudo-terminal with the scripted modem, beside a
// bare echo loop on the same kind of port (the limit the engine and the
// modem cannot beat), the delivery latency of unsolicited replies, and the
// reply bytes read per second: a modem flooding line ends beside an
// ordinary reply of the same size.
#include "comcore/ATProtocol.h"
#include "comcore/SerialTransport.h"
#include "support/ScriptedModem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

ComCore::SerialTransportConfiguration Raw()
{
    ComCore::SerialTransportConfiguration c;
    c.override = true;
    c.speeds = {B115200};
    c.readTotalTimeoutConstant = 2000;
    return c;
}

// The engine on the real transport to `modem`, one `command` (its reply
// waited for to the final OK) per iteration.
void SendEachIteration(benchmark::State& state, kxtest::ScriptedModem& modem, const char* command,
                       const char* pattern)
{
    auto transport = ComCore::SerialTransport::CreateInstance(modem.WPath(), Raw());
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = transport;
    if (!protocol.Open()) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        ComCore::ATCommand c(command, pattern, 5000, 1000, true, false, true, false);
        if (!protocol.SendCommand(c)) {
            state.SkipWithError("command failed");
            break;
        }
    }
    protocol.Close();
}

// One AT command and its OK per iteration, echo on, through the real
// transport and engine.
void BM_ATRoundTrip(benchmark::State& state)
{
    kxtest::ScriptedModem modem;
    SendEachIteration(state, modem, "AT+CSQ", "^\\+CSQ: (?<rssi>\\d+)");
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ATRoundTrip)->UseRealTime();

// The same bytes (command out, echo and reply back) through a bare echo on
// the master side: no engine, no modem logic.
void BM_RawEchoLoop(benchmark::State& state)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    char name[128];
    ptsname_r(master, name, sizeof name);
    int slave = open(name, O_RDWR | O_NOCTTY);
    termios tio;
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);

    const std::string command = "AT+CSQ\r";
    const std::string answer = "AT+CSQ\r\r\n+CSQ: 20,99\r\n\r\nOK\r\n";
    std::atomic<bool> stop(false);
    std::thread peer([&] {
        std::string got;
        char buf[256];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0)
                continue;
            got.append(buf, static_cast<size_t>(n));
            if (got.size() >= command.size()) {
                got.clear();
                ssize_t w = write(master, answer.data(), answer.size());
                (void)w;
            }
        }
    });
    char buf[256];
    for (auto _ : state) {
        ssize_t w = write(slave, command.data(), command.size());
        (void)w;
        size_t have = 0;
        while (have < answer.size()) {
            ssize_t n = read(slave, buf, sizeof buf);
            if (n <= 0)
                break;
            have += static_cast<size_t>(n);
        }
    }
    stop = true;
    peer.join();
    close(slave);
    close(master);
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawEchoLoop)->UseRealTime();

struct Stamp : ComCore::IProtocolEvent
{
    void OnUnsolicitedReply(const ComCore::UnsolicitedReply&) override { at = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point at;
};

// From the moment the modem writes an unsolicited line in the middle of a
// reply to the moment the listener has it.
void BM_UnsolicitedLatency(benchmark::State& state)
{
    kxtest::ScriptedModem::Options options;
    options.echo = false;
    kxtest::ScriptedModem modem(options);
    std::chrono::steady_clock::time_point sentAt;
    modem.On("AT+CSQ", kxtest::ModemReply()
                           .Line("+CSQ: 20,99")
                           .Do([&sentAt](kxtest::ModemState&) { sentAt = std::chrono::steady_clock::now(); })
                           .Unsolicited("+CMTI: \"SM\",1")
                           .Ok());
    auto transport = ComCore::SerialTransport::CreateInstance(modem.WPath(), Raw());
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = transport;
    Toolkit::smart_ptr<Stamp> stamp(new Stamp);
    protocol.AddListener(stamp);
    if (!protocol.Open()) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        ComCore::ATCommand c("AT+CSQ", "", 2000, 1000, true, false, true, false);
        if (!protocol.SendCommand(c)) {
            state.SkipWithError("command failed");
            break;
        }
        std::chrono::steady_clock::time_point sent;
        modem.WithState([&](kxtest::ModemState&) { sent = sentAt; });
        state.SetIterationTime(std::chrono::duration<double>(stamp->at - sent).count());
    }
    protocol.Close();
}
BENCHMARK(BM_UnsolicitedLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// 256 KiB of reply through the real transport and engine per iteration:
// `reply` is what the modem answers, OK last; bytes per second come out.
void BM_ReplyBytes(benchmark::State& state, const std::string& reply)
{
    kxtest::ScriptedModem::Options options;
    options.echo = false;
    kxtest::ScriptedModem modem(options);
    modem.On("AT+BYTES", kxtest::ModemReply().Raw(reply));
    SendEachIteration(state, modem, "AT+BYTES", "");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

const size_t c_uReplyBytes = 256 * 1024;

// Nothing but one kind of line end, then the final reply.
std::string LineEnds(char end)
{
    return std::string(c_uReplyBytes, end) + "\r\nOK\r\n";
}

// Phonebook entries as a modem lists them, as many as make the same size.
std::string OrdinaryReply()
{
    std::string reply;
    for (int i = 1; reply.size() < c_uReplyBytes; ++i)
        reply += "\r\n+CPBR: " + std::to_string(i) + ",\"+15551234567\",145,\"Contact " + std::to_string(i) + "\"\r\n";
    return reply + "\r\nOK\r\n";
}

BENCHMARK_CAPTURE(BM_ReplyBytes, line_feeds, LineEnds('\n'))->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplyBytes, carriage_returns, LineEnds('\r'))->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplyBytes, ordinary_reply, OrdinaryReply())->UseRealTime()->Unit(benchmark::kMillisecond);
