// The synchronous AT command engine. SendCommand writes a command to the
// lower channel (normally a serial transport), reads the answer line by
// line, skips the echo, retries on listed error replies, hands unsolicited
// lines to the listeners of the lowest protocol without letting them
// disturb the command, collects the reply lines into the command and checks
// them against its pattern.
//
// After a command ended without its reply (a time-out...) the modem may
// still answer it: the next command on the port first gets the dialogue
// back in step, and fails unsent while the modem does not answer. So does
// any command but a message body while the modem waits for one.
//
// Runs on the caller's thread and blocks until the command ends; one
// thread at a time per protocol and port. Another thread stops a running
// command only through the transport's CancelIO.
#pragma once

#include "comcore/ATCommand.h"
#include "comcore/ATProtocolConfiguration.h"
#include "comcore/IProtocol.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace ComCore {

class KX_EXPORT ATProtocol : public IProtocol
{
public:
    // A null configuration gives the default one.
    explicit ATProtocol(Toolkit::smart_ptr<ATProtocolConfiguration> config);
    virtual ~ATProtocol() {}

    // True exactly when the code is 0 afterwards. Codes: 13 reply does not
    // match, or has more lines than the engine takes (the first of them
    // stay in the command), 14 write or read failed (the transport keeps
    // the cause), or the port is out of step and the modem still does not
    // answer (nothing sent), 15 error reply, 17 a refused placeholder value
    // (nothing sent).
    bool SendCommand(ATCommand& command);
    // One line through Read, one byte at a time; `timeout` applies to each
    // byte. A line ends at the line terminator, or is a prompt when it holds
    // nothing but the input terminator. CR and LF are trimmed at both ends.
    bool ReadLine(TString<char>& line, unsigned int timeout);
    // When the port is out of step or left in a message body: ESC and a
    // probe, then everything the modem sends is dropped (its own lines go
    // to the listeners) until every final result it still owes came. True
    // when the port is in step (at once when it was); false when the modem
    // does not answer in time: the port stays out of step. Takes a few
    // seconds at most, whatever the modem sends.
    bool GetBackInStep(unsigned int writeTimeout);

    bool IsEcho(const TString<char>& command, const TString<char>& line) const { return line == command; }
    bool IsReplyEnd(const TString<char>& line) const;
    // Matches the error pattern; a pattern error is logged and gives false.
    bool IsErrorReply(const TString<char>& line) const;
    void GetToken(const TString<char>& line, TString<char>& token) const;
    // True when the line's token is one of the configuration's unsolicited
    // tokens; `pduFollows` and `always` are then set.
    bool IsUnsolicitedCommand(const TString<char>& line, TString<char>& token, bool& pduFollows, bool& always) const;

    Toolkit::smart_ptr<ATProtocolConfiguration> configuration;

private:
    // The steps of SendCommand: the wire text written; the reply read line
    // by line until it ends; a listed error reply answered by writing the
    // command again (true when it was); an unsolicited line passed to the
    // listeners (true when the line was one); the rest of a reply past the
    // line limit read and dropped (false, code 13).
    bool WriteWire(const TString<char>& wire, unsigned int timeout);
    bool ReadReply(ATCommand& command, const TString<char>& wire);
    bool DropLongReply(ATCommand& command, const TString<char>& wire);
    bool RetryAfterError(ATCommand& command, const TString<char>& wire, const TString<char>& line);
    bool ForwardIfUnsolicited(const TString<char>& wire, const TString<char>& line, unsigned int timeout);
    // Back in step after a command that ended without its reply (see
    // IChannel::outOfStep): the port marked, with the final results the
    // command still owes (0 when none can come: a write cut short, a
    // numeric result read), and the mark cleared once they all came.
    IChannel* Port() const;
    void LoseStep(const ATCommand& command, unsigned int owed);
    // True once the owed results came, or once the modem answered and then
    // kept quiet so long that what is still owed is lost (a command the
    // modem never read); `lost` counts those.
    bool DropUpToOwedFinals(IChannel& port, const TString<char>& wire, size_t& dropped, unsigned int& lost);
};

} // namespace ComCore
