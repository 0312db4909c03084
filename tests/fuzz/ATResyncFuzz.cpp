// Target at_resync: getting back in step on a port out of step, reading a
// modem's bytes. The first byte of the input says what the port owes (its
// low two bits: the final results still owed; bit 2: a message body's
// prompt left open); the rest is everything the modem sends, served as the
// serial transport serves it (one byte a read; a read once the bytes are
// spent times out, standing for its whole time-out). Properties: getting
// back in step ends; in step, nothing is owed any more and no text entry is
// open; not in step, the port stays marked; an unsolicited reply met on the
// way has its token's first line and at most its PDU line after it, its
// lines never empty (the PDU line may be), never begin or end with CR or
// LF and never pass the line limit; the command after it ends with one of
// the engine's outcomes.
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

void CheckLine(const TString<char>& line, bool mayBeEmpty)
{
    KX_FUZZ_CHECK(mayBeEmpty || !line.empty());
    if (line.empty())
        return;
    KX_FUZZ_CHECK(line.front() != '\r' && line.front() != '\n' && line.back() != '\r' && line.back() != '\n');
    KX_FUZZ_CHECK(line.size() <= ComCore::detail::c_MaxReplyLineLength);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Toolkit::smart_ptr<kxfuzz::StreamTransport> transport(new kxfuzz::StreamTransport(data + 1, size - 1));
    transport->outOfStep = true;
    transport->owedFinals = data[0] & 3u;
    transport->textEntryOpen = (data[0] & 4u) != 0;
    ComCore::ATProtocol protocol(nullptr);
    protocol.lowerChannel = transport;
    Toolkit::smart_ptr<Listener> listener(new Listener);
    protocol.AddListener(listener);
    KX_FUZZ_CHECK(protocol.Open());

    if (protocol.GetBackInStep(1000)) {
        KX_FUZZ_CHECK(!transport->outOfStep && transport->owedFinals == 0 && !transport->textEntryOpen);
    } else {
        KX_FUZZ_CHECK(transport->outOfStep);
    }
    for (const ComCore::UnsolicitedReply& reply : listener->replies) {
        KX_FUZZ_CHECK(reply.lines.size() == 1 || reply.lines.size() == 2);
        KX_FUZZ_CHECK(reply.token == ComCore::detail::ExtractToken(reply.lines.front()));
        CheckLine(reply.lines.front(), false);
        if (reply.lines.size() == 2)
            CheckLine(reply.lines.back(), true);
    }

    ComCore::ATCommand csq("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$", 1000, 1000, true, false, true, false);
    const bool done = protocol.SendCommand(csq);
    const uint32_t code = protocol.error.code;
    KX_FUZZ_CHECK(done == (code == ComCore::ComErrorNone));
    KX_FUZZ_CHECK(code == ComCore::ComErrorNone || code == ComCore::ComErrorReplyMismatch ||
                  code == ComCore::ComErrorProtocolIO || code == ComCore::ComErrorReply);
    protocol.Close();
    return 0;
}
