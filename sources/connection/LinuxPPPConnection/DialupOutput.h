// What the dial-up jobs make of their child's output: bytes become lines
// (printable ASCII kept, CR or LF ends a line that has content, and so does
// the start of another writer's line, below), and lines of pppd's or
// wvdial's messages become connection statuses.
#pragma once

#include "connection/ConnectionTypes.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/data/regExp/RegExp.h"

#include <string>

namespace Connection {

// chat -V echoes what the modem sends, but stops reading at the match of
// its last expect: the modem's last line ("CONNECT", or the "NO CARRIER" it
// aborts on) has no line end, and chat's report ("chat:  <date> CONNECT
// ...") or pppd's next message is written straight after it on the same
// pipe. In pppd's output (`afterChat`) those texts start a line of their
// own; wvdial dials without chat, its lines are taken as they come.
class DialupLineReader
{
public:
    explicit DialupLineReader(bool afterChat = false) : m_bAfterChat(afterChat) {}

    // One byte of output; true when it completed a line, then in Line()
    // until the next byte.
    bool Feed(unsigned char byte);
    const std::string& Line() const { return m_Line; }

private:
    // True when the line ends with a text that starts a line, after some
    // text of an earlier one: that text is moved to m_Next.
    bool SplitAtLineStart();

    bool m_bAfterChat;
    std::string m_Line;
    std::string m_Next;
    bool m_bComplete = false;
};

// pppd's lines: "Initializing modem" 2, "Modem initialized" 3, "interface
// pppN" (any case) 5 with the name, "Connection terminated" 7, "NOT
// SUPPORTED NOW" 11; the first that matches decides, 0 when none does.
class PppOutputPatterns
{
public:
    PppOutputPatterns();
    ConnectionStatus Classify(const std::string& line, std::string& interfaceName) const;

private:
    Toolkit::RegExp m_Initializing;
    Toolkit::RegExp m_Initialized;
    Toolkit::RegExp m_Interface;
    Toolkit::RegExp m_Terminated;
    Toolkit::RegExp m_NotSupported;
};

// wvdial's messages, in this order: "Initializing modem" 2, "Modem
// initialized" 3, "CONNECT" 5, "Pid of pppd" 6, "Disconnecting" 7, "Bad init
// string" 11, "terminated by peer" 15, "Modem not responding" 11; 0 when
// none. `goOn` is false after 7, 11 and 15.
class WvdialOutputPatterns
{
public:
    ConnectionStatus Classify(const std::string& line, bool& goOn) const;
};

// What "sudo -n" writes when no rule lets the user run the command without
// a password ("a password is required", "Sorry, user ... is not allowed to
// execute ...", "... is not in the sudoers file", "... may not run sudo"),
// or when its rules want a terminal ("sorry, you must have a tty to run
// sudo", the requiretty default), in the C locale the dial-up child runs
// sudo in.
bool IsSudoRefusal(const std::string& line);
// What sudo writes when it cannot start the program itself ("sudo: pppd:
// command not found", "sudo: unable to execute /usr/sbin/pppd: Permission
// denied").
bool IsSudoProgramMissing(const std::string& line);

// pppd's exit status (its manual page, EXIT STATUS) as the cause of a
// connection's end, and the reason the log gives. 0 (the link ended at the
// peer's request) has no cause; a status pppd does not document is a
// failure of the program.
struct ProgramEnd
{
    ConnectionCause cause;
    const char* reason;
};
ProgramEnd PppdExitCause(int status);

// wvdial's line when its pppd ended: "The PPP daemon has died: <reason>
// (exit code = <status>)". The status; -1 for any other line.
int WvdialPppdExitStatus(const std::string& line);

// The final status a dial-up job reports for an end of `cause`: the stage
// the cause belongs to (12 the call, 13 the authentication, 11 the port),
// else 10.
ConnectionStatus StatusOfCause(ConnectionCause cause);

} // namespace Connection
