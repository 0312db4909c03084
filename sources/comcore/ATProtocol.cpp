#include "comcore/ATProtocol.h"

#include "comcore/internal/ATLine.h"
#include "comcore/internal/SecretTraffic.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace ComCore {

namespace {

// Getting back in step: the modem must send a final result within
// c_uAnswerMs of the probe (or of its last byte before any result), or it
// is taken as still stopped. Once every
// result it owes came, it must keep quiet c_uQuietMs (an extra result then
// was counted as owed wrongly: dropped, and the quiet starts again). A
// result still owed once the modem answered and then kept quiet c_uLostMs
// is lost: the modem never read its command (it dropped it while it
// stalled). All of it ends by c_uAnswerMs + c_uLostMs whatever comes.
const unsigned int c_uAnswerMs = 2000;
const unsigned int c_uQuietMs = 200;
const unsigned int c_uLostMs = 3000;

typedef std::chrono::steady_clock Clock;

// ESC first: it ends a text entry a command left open (the prompt of
// +CMGS or +CMGW, whose body would otherwise swallow what follows), and a
// modem in command state ignores it. Then the probe: Q0 V1 give back the
// verbose result codes this engine reads to a modem another program left
// quiet (Q1) or numeric (V0); whatever it answers shows that it listens.
const char* const c_Probe = "ATQ0V1";

TString<char> ResyncWire()
{
    TString<char> wire(1, static_cast<char>(detail::c_Esc));
    wire += c_Probe;
    wire += "\r";
    return wire;
}

// Time as getting back in step counts it: what the clock says, or more
// when the transport reported that much silence (a port that times a read
// out early still stands for its whole time-out).
class ResyncClock
{
public:
    long long Now() const { return std::max(Elapsed(), m_Silent); }
    void Silent(long long from, unsigned int ms) { m_Silent = std::max(m_Silent, from + ms); }

private:
    long long Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_Start).count();
    }
    Clock::time_point m_Start = Clock::now();
    long long m_Silent = 0;
};

} // namespace

ATProtocol::ATProtocol(Toolkit::smart_ptr<ATProtocolConfiguration> config)
    : configuration(config ? config : Toolkit::smart_ptr<ATProtocolConfiguration>(new ATProtocolConfiguration()))
{
}

bool ATProtocol::ReadLine(TString<char>& line, unsigned int timeout)
{
    line.clear();
    const ATProtocolConfiguration& config = *configuration;
    // A device that streams bytes without a line end may not grow the line
    // without limit: past the limit the line is dropped up to its end.
    bool discarding = false;
    for (;;) {
        unsigned char byte = 0;
        unsigned int count = 0;
        if (!Read(&byte, 1, count, timeout))
            return false;
        line.push_back(static_cast<char>(byte));
        const bool ended = detail::EndsWith(line, config.lineTerminator);
        if (discarding) {
            if (ended) {
                KX_LOG_ERROR("ATProtocol::ReadLine discarded a reply line longer than "
                             << detail::c_MaxReplyLineLength << " bytes");
                discarding = false;
                line.clear();
            } else {
                line.erase(0, line.size() - 1); // what may start the line end
            }
            continue;
        }
        if (ended)
            break;
        detail::DropRepeatedLeadingLineEnd(line);
        // With at most one line end before the text, finding the prompt
        // looks at no more than three bytes.
        if (detail::IsPrompt(line, config.inputLineTerminator))
            break;
        if (line.size() >= detail::c_MaxReplyLineLength) {
            discarding = true;
            line.erase(0, line.size() - 1);
        }
    }
    detail::TrimLineEnds(line);
    return true;
}

bool ATProtocol::IsReplyEnd(const TString<char>& line) const
{
    return configuration->finalReplies.count(line) != 0;
}

bool ATProtocol::IsErrorReply(const TString<char>& line) const
{
    try {
        return configuration->errorPattern->IsMatch(line);
    } catch (Toolkit::RegExpExceptionPtr& e) {
        KX_LOG_ERROR("ATProtocol::IsErrorReply regex exception : " << e->m_Message);
        return false;
    }
}

void ATProtocol::GetToken(const TString<char>& line, TString<char>& token) const
{
    token = detail::ExtractToken(line);
}

bool ATProtocol::IsUnsolicitedCommand(const TString<char>& line, TString<char>& token, bool& pduFollows,
                                      bool& always) const
{
    GetToken(line, token);
    auto it = configuration->unsolicitedTokens.find(token);
    if (it != configuration->unsolicitedTokens.end()) {
        pduFollows = it->second;
        always = false;
        return true;
    }
    it = configuration->alwaysUnsolicitedTokens.find(token);
    if (it != configuration->alwaysUnsolicitedTokens.end()) {
        pduFollows = it->second;
        always = true;
        return true;
    }
    return false;
}

bool ATProtocol::SendCommand(ATCommand& command)
{
    command.Clear();
    if (!command.GetRefusedParam().empty()) {
        KX_LOG_ERROR("ATProtocol::SendCommand refused : " << command.GetLogText() << " : the value of parameter "
                                                          << command.GetRefusedParam()
                                                          << " would change the command");
        error.SetError(ComErrorInvalidParameter);
        return false;
    }
    const TString<char> wire = detail::WireText(command.text);
    IChannel* port = Port();
    // A body goes into the text entry its prompt opened; anything else
    // there would be taken as the body.
    const bool body = detail::ClosesTextEntry(wire);
    const bool intoEntry = port && port->textEntryOpen && !port->outOfStep;
    if (!(body && intoEntry) && !GetBackInStep(command.writeTimeout)) {
        KX_LOG_WARNING("ATProtocol::SendCommand " << command.GetLogText()
                                                  << " not sent: the modem does not answer since a command ended "
                                                     "without its reply");
        error.SetError(ComErrorProtocolIO);
        return false;
    }
    // The stream dump masks the traffic of a command that carries a secret.
    detail::SecretTrafficScope secret(command.IsSensitive());
    if (!WriteWire(wire, command.writeTimeout)) {
        // A write is never cut after its last byte: the modem holds at most
        // the start of a line, which the probe's line completes.
        LoseStep(command, 0);
        error.SetError(ComErrorProtocolIO);
        return false;
    }
    if (port && body)
        port->textEntryOpen = false;
    if (!command.expectReply) {
        error.SetError(ComErrorNone);
        return true;
    }
    return ReadReply(command, wire);
}

IChannel* ATProtocol::Port() const
{
    Toolkit::smart_ptr<IChannel> channel = lowerChannel;
    for (;;) {
        Toolkit::smart_ptr<IProtocol> protocol = channel.DynamicCast<IProtocol>();
        if (!protocol || !protocol->lowerChannel)
            return channel.get();
        channel = protocol->lowerChannel;
    }
}

void ATProtocol::LoseStep(const ATCommand& command, unsigned int owed)
{
    IChannel* port = Port();
    if (!port)
        return;
    if (!port->outOfStep)
        KX_LOG_INFO("ATProtocol::SendCommand " << command.GetLogText()
                                               << " ended without its reply: the next command gets back in step first");
    if (command.IsSensitive())
        port->outOfStepSecret = true;
    port->owedFinals += owed;
    port->outOfStep = true;
}

bool ATProtocol::GetBackInStep(unsigned int writeTimeout)
{
    IChannel* port = Port();
    if (!port || (!port->outOfStep && !port->textEntryOpen))
        return true;
    // What is left over may be the echo or the reply of a secret.
    detail::SecretTrafficScope secret(port->outOfStepSecret);
    const TString<char> wire = ResyncWire();
    const bool entry = port->textEntryOpen;
    if (!WriteWire(wire, writeTimeout)) {
        port->outOfStep = true;
        return false;
    }
    port->outOfStep = true;
    port->textEntryOpen = false;
    // The probe owes its result; a text entry its ESC closed may answer
    // too (counted: a result too many only costs the wait for a lost one).
    port->owedFinals += entry ? 2 : 1;
    size_t dropped = 0;
    unsigned int lost = 0;
    if (!DropUpToOwedFinals(*port, wire, dropped, lost))
        return false;
    if (lost != 0)
        KX_LOG_WARNING("ATProtocol::SendCommand the modem answered but " << lost
                                                                         << " final results it owed never came: "
                                                                            "taken as lost");
    KX_LOG_INFO("ATProtocol::SendCommand back in step with the modem, " << dropped << " late lines dropped");
    port->owedFinals = 0;
    port->outOfStep = false;
    port->outOfStepSecret = false;
    return true;
}

// Each byte is read with a time-out up to the next moment a decision is
// due, so that neither lines nor a stream without line end hold it past
// its limits; the owed count stays on the port when it fails, for the
// next try.
bool ATProtocol::DropUpToOwedFinals(IChannel& port, const TString<char>& wire, size_t& dropped, unsigned int& lost)
{
    ResyncClock clock;
    detail::ResyncLineSplitter splitter;
    std::unique_ptr<UnsolicitedReply> awaitingPdu;
    long long lastByte = 0;
    bool answered = false;
    auto forward = [this](UnsolicitedReply& reply) { ForwardOrSendUnsolicitedReplyEvent(reply); };
    auto take = [&](const TString<char>& line, bool numeric) {
        if (awaitingPdu) {
            awaitingPdu->AddReplyLine(line);
            forward(*awaitingPdu);
            awaitingPdu.reset();
            return;
        }
        TString<char> token, probeToken;
        bool pduFollows = false, always = false;
        GetToken(wire, probeToken);
        if (!numeric && IsUnsolicitedCommand(line, token, pduFollows, always) &&
            detail::IsUnsolicitedDuringCommand(token, probeToken, always)) {
            KX_LOG_INFO("Unsolicited : " << token);
            std::unique_ptr<UnsolicitedReply> reply(new UnsolicitedReply(token));
            reply->AddReplyLine(line);
            if (pduFollows)
                awaitingPdu = std::move(reply);
            else
                forward(*reply);
        } else if (numeric || IsReplyEnd(line) || IsErrorReply(line)) {
            answered = true;
            // Past the count the result answers nothing owed: dropped.
            if (port.owedFinals != 0)
                --port.owedFinals;
        } else if (line != c_Probe) {
            ++dropped;
        }
    };
    TString<char> line;
    bool numeric = false;
    for (;;) {
        const long long now = clock.Now();
        // A modem that sends, if no result yet (the rest of a long late
        // reply), is not stopped: it has c_uAnswerMs from its last byte.
        long long due = port.owedFinals == 0 ? lastByte + c_uQuietMs
                        : answered           ? lastByte + c_uLostMs
                                             : std::max<long long>(c_uAnswerMs, lastByte + c_uAnswerMs);
        due = std::min<long long>(due, c_uAnswerMs + c_uLostMs);
        if (now >= due) {
            if (splitter.Quiet(line, numeric)) {
                take(line, numeric);
                continue;
            }
            if (awaitingPdu)
                forward(*awaitingPdu);
            if (!answered || now >= c_uAnswerMs + c_uLostMs)
                return false;
            lost = port.owedFinals;
            return true;
        }
        unsigned char byte = 0;
        unsigned int count = 0;
        const unsigned int wait = static_cast<unsigned int>(due - now);
        if (!Read(&byte, 1, count, wait)) {
            if (error.code != ComErrorTimeout)
                return false;
            clock.Silent(now, wait);
            continue;
        }
        lastByte = clock.Now();
        if (splitter.Add(byte, line, numeric))
            take(line, numeric);
    }
}

bool ATProtocol::WriteWire(const TString<char>& wire, unsigned int timeout)
{
    return Write(reinterpret_cast<const unsigned char*>(wire.data()), static_cast<unsigned int>(wire.size()),
                 timeout);
}

bool ATProtocol::ReadReply(ATCommand& command, const TString<char>& wire)
{
    TString<char> line;
    detail::ReplyLineCounter counter;
    for (;;) {
        if (!ReadLine(line, command.replyTimeout)) {
            // Silence is how a command that keeps reading without a final
            // reply ends; any other command may still get its answer.
            // A modem in numeric mode (V0) did answer, in a form this
            // engine does not read: nothing more is owed, but the probe
            // gets it back to verbose results.
            if (command.waitFinalReply || !command.keepReading) {
                LoseStep(command, detail::EndsInNumericFinal(line) ? 0 : 1);
                command.SetUnanswered(true);
            }
            error.SetError(ComErrorProtocolIO);
            return false;
        }
        if (!counter.Add(line))
            return DropLongReply(command, wire);
        if (detail::IsEchoLine(command.text, wire, line))
            continue;
        if (IsErrorReply(line)) {
            if (RetryAfterError(command, wire, line))
                continue;
            if (!command.IsPolled())
                KX_LOG_ERROR("ATProtocol::SendCommand Error : " << command.GetLogText() << " -> " << line);
            else if (command.Refusals().Tell(command.GetLogText(), line))
                KX_LOG_INFO("ATProtocol::SendCommand Error : "
                            << command.GetLogText() << " -> " << line
                            << " (told again once it is answered or refused otherwise)");
            error.SetError(ComErrorReply);
            return false;
        }
        if (ForwardIfUnsolicited(wire, line, command.replyTimeout))
            continue;
        if (line == configuration->inputLineTerminator) {
            if (IChannel* port = Port())
                port->textEntryOpen = true;
        }
        switch (detail::AfterReplyLine(command.waitFinalReply, command.keepReading, IsReplyEnd(line))) {
        case detail::ReplyLineStep::Add:
            command.AddLine(line);
            continue;
        case detail::ReplyLineStep::AddAndEnd:
            command.AddLine(line);
            break;
        case detail::ReplyLineStep::End:
            break;
        }
        if (command.IsReplyMatching()) {
            error.SetError(ComErrorNone);
            if (command.IsPolled())
                command.Refusals().Answered(command.GetLogText());
            return true;
        }
        error.SetError(ComErrorReplyMismatch);
        return false;
    }
}

// Past the line limit the command fails; the rest of its reply is read and
// dropped up to its end, or the modem's silence, so that the next command
// starts on a clean port. For at most as many lines again: a modem that
// never stops may not hold the command either.
bool ATProtocol::DropLongReply(ATCommand& command, const TString<char>& wire)
{
    KX_LOG_ERROR("ATProtocol::SendCommand " << command.GetLogText() << " : reply longer than "
                                            << detail::c_MaxReplyLines
                                            << " lines, the command fails and the rest of it is dropped");
    TString<char> line;
    detail::ReplyLineCounter counter;
    bool ended = false;
    while (!ended && ReadLine(line, command.replyTimeout) && counter.Add(line)) {
        if (detail::IsEchoLine(command.text, wire, line))
            continue;
        if (IsErrorReply(line)) {
            ended = true;
            continue;
        }
        if (ForwardIfUnsolicited(wire, line, command.replyTimeout))
            continue;
        ended = detail::AfterReplyLine(command.waitFinalReply, command.keepReading, IsReplyEnd(line)) !=
                detail::ReplyLineStep::Add;
    }
    // Cut short by silence or by the second limit: the rest may still come.
    if (!ended)
        LoseStep(command, 1);
    error.SetError(ComErrorReplyMismatch);
    return false;
}

bool ATProtocol::RetryAfterError(ATCommand& command, const TString<char>& wire, const TString<char>& line)
{
    if (command.retryCount == 0 || !command.IsErrorSupported(line))
        return false;
    KX_LOG_INFO("ATProtocol::SendCommand Supported Error : " << command.GetLogText() << " -> "
                                                             << line << " retrying " << command.retryCount);
    --command.retryCount;
    Toolkit::Thread::Sleep(command.retryDelay);
    if (WriteWire(wire, command.writeTimeout))
        return true;
    LoseStep(command, 0);
    return false;
}

// A line the modem sent on its own in the middle of the reply goes to the
// listeners of the lowest protocol, with its PDU line when one follows.
bool ATProtocol::ForwardIfUnsolicited(const TString<char>& wire, const TString<char>& line, unsigned int timeout)
{
    TString<char> token;
    bool pduFollows = false, always = false;
    if (!IsUnsolicitedCommand(line, token, pduFollows, always))
        return false;
    TString<char> commandToken;
    GetToken(wire, commandToken);
    if (!detail::IsUnsolicitedDuringCommand(token, commandToken, always))
        return false;
    KX_LOG_INFO("Unsolicited : " << token);
    UnsolicitedReply reply(token);
    reply.AddReplyLine(line);
    if (pduFollows) {
        TString<char> pdu;
        if (ReadLine(pdu, timeout)) {
            KX_LOG_INFO("Reading next line of unsolicited command " << token);
            reply.AddReplyLine(pdu);
        }
    }
    ForwardOrSendUnsolicitedReplyEvent(reply);
    return true;
}

} // namespace ComCore
