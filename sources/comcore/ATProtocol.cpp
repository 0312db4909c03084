#include "comcore/ATProtocol.h"

#include "comcore/internal/ATLine.h"
#include "comcore/internal/SecretTraffic.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <chrono>

namespace ComCore {

namespace {

// Once a command ended without its reply, what the modem still sends is
// dropped until it has kept quiet this long (the transport waits in steps
// of 100 ms: 200 ms), long enough for the rest of a reply in flight.
const unsigned int c_uQuietMs = 100;
// How long getting back in step waits for the modem's OK, stale lines
// before it included: a modem that answers nothing within it is still
// stopped, and the command is not sent.
const unsigned int c_uResyncMs = 2000;

typedef std::chrono::steady_clock Clock;

// ESC first: it ends a text entry a command left open (the prompt of
// +CMGS or +CMGW, whose body would otherwise swallow what follows), and a
// modem in command state ignores it. Then AT, whose OK shows that the
// modem answers again.
TString<char> ResyncWire()
{
    TString<char> wire(1, static_cast<char>(detail::c_Esc));
    wire += "AT\r";
    return wire;
}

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
    if (!GetBackInStep(command)) {
        error.SetError(ComErrorProtocolIO);
        return false;
    }
    // The stream dump masks the traffic of a command that carries a secret.
    detail::SecretTrafficScope secret(command.IsSensitive());
    const TString<char> wire = detail::WireText(command.text);
    if (!WriteWire(wire, command.writeTimeout)) {
        LoseStep(command);
        error.SetError(ComErrorProtocolIO);
        return false;
    }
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

void ATProtocol::LoseStep(const ATCommand& command)
{
    IChannel* port = Port();
    if (!port)
        return;
    if (!port->outOfStep)
        KX_LOG_INFO("ATProtocol::SendCommand " << command.GetLogText()
                                               << " ended without its reply: the next command gets back in step first");
    if (command.IsSensitive())
        port->outOfStepSecret = true;
    port->outOfStep = true;
}

// Before a command on a port out of step: ESC and AT, then every line up
// to the modem's OK and its silence after it is dropped (unsolicited ones
// go to the listeners), so that no late reply answers this command. False
// when the modem gave no OK in time: the command is not sent and the port
// stays out of step for the next one.
bool ATProtocol::GetBackInStep(const ATCommand& command)
{
    IChannel* port = Port();
    if (!port || !port->outOfStep)
        return true;
    // What is left over may be the echo or the reply of a secret.
    detail::SecretTrafficScope secret(port->outOfStepSecret);
    const TString<char> wire = ResyncWire();
    size_t dropped = 0;
    if (!WriteWire(wire, command.writeTimeout) || !DropUpToQuietOk(wire, dropped)) {
        KX_LOG_WARNING("ATProtocol::SendCommand " << command.GetLogText()
                                                  << " not sent: the modem does not answer since a command ended "
                                                     "without its reply");
        return false;
    }
    KX_LOG_INFO("ATProtocol::SendCommand back in step with the modem, " << dropped << " late lines dropped");
    port->outOfStep = false;
    port->outOfStepSecret = false;
    return true;
}

bool ATProtocol::DropUpToQuietOk(const TString<char>& wire, size_t& dropped)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::milliseconds(c_uResyncMs);
    // A modem that answers but never keeps quiet is no better.
    const Clock::time_point end = deadline + std::chrono::milliseconds(c_uResyncMs);
    detail::ReplyLineCounter counter;
    bool answered = false;
    TString<char> line;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if ((!answered && now >= deadline) || now >= end)
            return false;
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        const unsigned int wait = answered || left < 1 ? c_uQuietMs : static_cast<unsigned int>(left);
        if (!ReadLine(line, wait))
            return answered;
        if (!counter.Add(line))
            return false;
        if (detail::IsEchoLine("AT", wire, line) || ForwardIfUnsolicited(wire, line, c_uResyncMs))
            continue;
        // The last OK counts: one before it may be a late one.
        answered = IsReplyEnd(line) && !IsErrorReply(line);
        if (!answered)
            ++dropped;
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
            if (command.waitFinalReply || !command.keepReading) {
                LoseStep(command);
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
        LoseStep(command);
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
    LoseStep(command);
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
