// Target at_engine: the AT command engine reading a modem's bytes. The
// input is everything the modem sends, served as the serial transport
// serves it (one byte a read, each through the port dump; a read once the
// bytes are spent times out), while the engine runs a fixed series of
// commands with the default configuration and its unsolicited tokens: a
// query waiting for OK, a command whose first line ends it, a PIN, one
// waiting for the prompt and its body, one with errors it may retry, and
// last one that keeps reading. Properties: every command ends, with one of
// the engine's outcomes (0, 13, 14, 15); a reply line and an unsolicited
// line are never empty (the PDU line after one may be), never begin or end
// with CR or LF and never pass the line limit; an unsolicited reply has
// its token's first line and at most its PDU line after it. The time a
// run takes is the cost of its bytes: a line of nothing but line ends once
// cost time quadratic in its length.
#include "comcore/ATProtocol.h"
#include "comcore/ITransport.h"
#include "comcore/internal/ATLine.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTransports.h"

#include <cstdint>
#include <vector>

namespace {

struct Listener : ComCore::IProtocolEvent
{
    void OnUnsolicitedReply(const ComCore::UnsolicitedReply& reply) override { replies.push_back(reply); }
    std::vector<ComCore::UnsolicitedReply> replies;
};

// A PDU line after an unsolicited one is whatever line comes next, an empty
// one too.
void CheckLine(const TString<char>& line, bool mayBeEmpty = false)
{
    KX_FUZZ_CHECK(mayBeEmpty || !line.empty());
    if (line.empty())
        return;
    KX_FUZZ_CHECK(line.front() != '\r' && line.front() != '\n' && line.back() != '\r' && line.back() != '\n');
    KX_FUZZ_CHECK(line.size() <= ComCore::detail::c_MaxReplyLineLength);
}

ComCore::ATCommand Command(const char* text, const char* pattern, bool waitFinal, bool keepReading)
{
    return ComCore::ATCommand(text, pattern, 1000, 1000, waitFinal, keepReading, true, false);
}

void Run(ComCore::ATProtocol& protocol, ComCore::ATCommand& command)
{
    const bool done = protocol.SendCommand(command);
    const uint32_t code = protocol.error.code;
    KX_FUZZ_CHECK(done == (code == ComCore::ComErrorNone));
    KX_FUZZ_CHECK(code == ComCore::ComErrorNone || code == ComCore::ComErrorReplyMismatch ||
                  code == ComCore::ComErrorProtocolIO || code == ComCore::ComErrorReply);
    for (const auto& reply : command.replies)
        CheckLine(reply->line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    ComCore::ITransport::EnableStreamLogs(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Toolkit::smart_ptr<kxfuzz::StreamTransport> transport(new kxfuzz::StreamTransport(data, size));
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = transport;
    Toolkit::smart_ptr<Listener> listener(new Listener);
    protocol.AddListener(listener);
    KX_FUZZ_CHECK(protocol.Open());

    std::vector<ComCore::ATCommand> commands;
    commands.push_back(Command("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$", true, false));
    commands.push_back(Command("AT+CGMI", "", false, false));
    commands.push_back(Command("AT+CPIN=\"{pin}\"", "", true, false));
    commands.back().SetParam("pin", "1234");
    commands.push_back(Command("AT+CMGS=23", "", false, false));
    commands.push_back(Command("0011000B911326880736F40000A90AE8329BFD4697D9EC37\\x1A", "^\\+CMGS: (?<mr>\\d+)$",
                               true, false));
    commands.push_back(Command("AT+COPS=?", "^\\+COPS: .*$", true, false));
    commands.back().SetRetryOnErrorParameters(2, 0, {"14", "SIM busy"});
    commands.push_back(Command("AT+CMGL=4", "^\\+CMGL: (?<index>\\d+),", false, true));
    for (ComCore::ATCommand& command : commands)
        Run(protocol, command);

    for (const ComCore::UnsolicitedReply& reply : listener->replies) {
        KX_FUZZ_CHECK(reply.lines.size() == 1 || reply.lines.size() == 2);
        KX_FUZZ_CHECK(reply.token == ComCore::detail::ExtractToken(reply.lines.front()));
        CheckLine(reply.lines.front());
        if (reply.lines.size() == 2)
            CheckLine(reply.lines.back(), true);
    }
    protocol.Close();
    transport->FlushLog();
    return 0;
}
