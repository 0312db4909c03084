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
        if (ended || detail::IsPrompt(line, config.inputLineTerminator))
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
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(wire.data());
    const unsigned int length = static_cast<unsigned int>(wire.size());

    if (!Write(bytes, length, command.writeTimeout)) {
        error.SetError(ComErrorProtocolIO);
        return false;
    }
    if (!command.expectReply) {
        error.SetError(ComErrorNone);
        return true;
    }

    TString<char> line;
    for (;;) {
        if (!ReadLine(line, command.replyTimeout)) {
            error.SetError(ComErrorProtocolIO);
            return false;
        }
        // A body sent after a prompt ends with its own byte instead of "\x1A"
        // text: its echo is the wire text without that byte (or with it).
        if (line.empty() || IsEcho(command.text, line) || IsEcho(wire, line) ||
            IsEcho(TString<char>(wire.substr(0, wire.size() - 1)), line))
            continue;

        if (IsErrorReply(line)) {
            if (command.retryCount != 0 && command.IsErrorSupported(line)) {
                KX_LOG_INFO("ATProtocol::SendCommand Supported Error : " << detail::WireText(command.GetLogText())
                                                                         << " -> " << line << " retrying "
                                                                         << command.retryCount);
                --command.retryCount;
                Toolkit::Thread::Sleep(command.retryDelay);
                if (Write(bytes, length, command.writeTimeout))
                    continue;
            }
            KX_LOG_ERROR("ATProtocol::SendCommand Error : " << detail::WireText(command.GetLogText()) << " -> "
                                                            << line);
            error.SetError(ComErrorReply);
            return false;
        }

        TString<char> token;
        bool pduFollows = false, always = false;
        if (IsUnsolicitedCommand(line, token, pduFollows, always)) {
            TString<char> commandToken;
            GetToken(wire, commandToken);
            if (always || token.compare(0, commandToken.size(), commandToken) != 0) {
                KX_LOG_INFO("Unsolicited : " << token);
                UnsolicitedReply reply(token);
                reply.AddReplyLine(line);
                if (pduFollows) {
                    TString<char> pdu;
                    if (ReadLine(pdu, command.replyTimeout)) {
                        KX_LOG_INFO("Reading next line of unsolicited command " << token);
                        reply.AddReplyLine(pdu);
                    }
                }
                ForwardOrSendUnsolicitedReplyEvent(reply);
                continue;
            }
        }

        if (!command.waitFinalReply || !IsReplyEnd(line)) {
            command.AddLine(line);
            if (command.keepReading || command.waitFinalReply)
                continue;
        }
        if (command.IsReplyMatching()) {
            error.SetError(ComErrorNone);
            return true;
        }
        error.SetError(ComErrorReplyMismatch);
        return false;
    }
}

} // namespace ComCore
