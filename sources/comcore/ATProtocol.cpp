#include "comcore/ATProtocol.h"

#include "comcore/internal/ATLine.h"
#include "comcore/internal/SecretTraffic.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

namespace ComCore {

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
    // The stream dump masks the traffic of a command that carries a secret.
    detail::SecretTrafficScope secret(command.IsSensitive());
    const TString<char> wire = detail::WireText(command.text);
    if (!WriteWire(wire, command.writeTimeout)) {
        error.SetError(ComErrorProtocolIO);
        return false;
    }
    if (!command.expectReply) {
        error.SetError(ComErrorNone);
        return true;
    }
    return ReadReply(command, wire);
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
    while (ReadLine(line, command.replyTimeout) && counter.Add(line)) {
        if (detail::IsEchoLine(command.text, wire, line))
            continue;
        if (IsErrorReply(line))
            break;
        if (ForwardIfUnsolicited(wire, line, command.replyTimeout))
            continue;
        if (detail::AfterReplyLine(command.waitFinalReply, command.keepReading, IsReplyEnd(line)) !=
            detail::ReplyLineStep::Add)
            break;
    }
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
    return WriteWire(wire, command.writeTimeout);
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
