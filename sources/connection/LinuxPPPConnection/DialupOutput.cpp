#include "connection/LinuxPPPConnection/DialupOutput.h"

#include <cstring>

namespace Connection {

namespace {

// What chat's report and pppd's messages after its connect script begin
// with; none of them is a modem's reply.
const char* const c_LineStarts[] = {"chat:  ", "Connect script failed", "Serial connection established",
                                    "Terminating on signal"};

} // namespace

bool DialupLineReader::Feed(unsigned char byte)
{
    if (m_bComplete) {
        m_Line.swap(m_Next);
        m_Next.clear();
        m_bComplete = false;
    }
    if (byte == '\n' || byte == '\r') {
        m_bComplete = !m_Line.empty();
        return m_bComplete;
    }
    if (byte < 32 || byte > 125)
        return false;
    m_Line.push_back(static_cast<char>(byte));
    m_bComplete = m_bAfterChat && SplitAtLineStart();
    return m_bComplete;
}

bool DialupLineReader::SplitAtLineStart()
{
    for (const char* start : c_LineStarts) {
        const size_t n = std::strlen(start);
        if (m_Line.size() > n && m_Line.compare(m_Line.size() - n, n, start) == 0) {
            m_Next = m_Line.substr(m_Line.size() - n);
            m_Line.resize(m_Line.size() - n);
            return true;
        }
    }
    return false;
}

PppOutputPatterns::PppOutputPatterns()
    : m_Initializing(TString<char>("Initializing modem")),
      m_Initialized(TString<char>("Modem initialized")),
      m_Interface(TString<char>("(?i)interface[ \\t]*(?<interface>(ppp[0-9]+)|(PPP[0-9]+))")),
      m_Terminated(TString<char>("Connection terminated")),
      m_NotSupported(TString<char>("NOT SUPPORTED NOW"))
{
}

ConnectionStatus PppOutputPatterns::Classify(const std::string& line, std::string& interfaceName) const
{
    const TString<char> text(line);
    if (m_Initializing.IsMatch(text))
        return c_uStatusInitializing;
    if (m_Initialized.IsMatch(text))
        return c_uStatusDialing;
    Toolkit::MatchResultPtr m = m_Interface.Match(text);
    if (m->m_Count >= 0) {
        Toolkit::GroupCollection::GroupPtr g = m->m_Groups[TString<char>("interface")];
        if (g.IsNull())
            g = m->m_Groups[1];
        interfaceName = g.IsNull() ? std::string() : std::string(g->m_Value);
        return c_uStatusAuthenticating;
    }
    if (m_Terminated.IsMatch(text))
        return c_uStatusDisconnecting;
    if (m_NotSupported.IsMatch(text))
        return c_uStatusFailedInitializing;
    return c_uStatusNone;
}

ConnectionStatus WvdialOutputPatterns::Classify(const std::string& line, bool& goOn) const
{
    // Plain texts found anywhere in the line, case-sensitively.
    static const struct
    {
        const char* text;
        ConnectionStatus status;
        bool goOn;
    } c_rules[] = {
        {"Initializing modem", c_uStatusInitializing, true},
        {"Modem initialized", c_uStatusDialing, true},
        {"CONNECT", c_uStatusAuthenticating, true},
        {"Pid of pppd", c_uStatusConnected, true},
        {"Disconnecting", c_uStatusDisconnecting, false},
        {"Bad init string", c_uStatusFailedInitializing, false},
        {"terminated by peer", c_uStatusRejected, false},
        {"Modem not responding", c_uStatusFailedInitializing, false},
    };
    goOn = true;
    for (const auto& r : c_rules) {
        if (line.find(r.text) != std::string::npos) {
            goOn = r.goOn;
            return r.status;
        }
    }
    return c_uStatusNone;
}

namespace {

template <size_t N>
bool ContainsAny(const std::string& line, const char* const (&texts)[N])
{
    for (const char* text : texts)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool IsSudoRefusal(const std::string& line)
{
    static const char* const c_texts[] = {"a password is required", "is not allowed to execute",
                                          "is not in the sudoers file", "may not run sudo",
                                          "you must have a tty"};
    return ContainsAny(line, c_texts);
}

bool IsSudoProgramMissing(const std::string& line)
{
    static const char* const c_texts[] = {"command not found", "unable to execute"};
    return line.compare(0, 5, "sudo:") == 0 && ContainsAny(line, c_texts);
}

ProgramEnd PppdExitCause(int status)
{
    static const ProgramEnd c_ends[] = {
        {c_uCauseNone, "the link ended at the peer's request"},                                      // 0
        {c_uCauseProgramFailed, "a fatal error"},                                                    // 1
        {c_uCauseNotPermitted, "it refused its options (run without the rights they need?)"},       // 2
        {c_uCauseNotPermitted, "it is not setuid-root and was not run by root"},                     // 3
        {c_uCauseProgramMissing, "the kernel has no PPP support"},                                   // 4
        {c_uCauseProgramFailed, "a signal from another program ended it"},         // 5
        {c_uCausePort, "the serial port is locked by another program"},                              // 6
        {c_uCausePort, "the serial port could not be opened"},                                       // 7
        {c_uCauseNoAnswer, "the connect script failed (the call was not answered)"},                 // 8
        {c_uCauseProgramFailed, "the pty command failed"},                                           // 9
        {c_uCauseNoAnswer, "the PPP negotiation failed (the network did not accept the call)"},      // 10
        {c_uCauseAuthentication, "the peer failed to authenticate itself"},                          // 11
        {c_uCauseLineCut, "the link was idle too long"},                                             // 12
        {c_uCauseLineCut, "the connect time limit was reached"},                                     // 13
        {c_uCauseProgramFailed, "callback was negotiated"},                                          // 14
        {c_uCauseLineCut, "the peer stopped answering echo requests (the line was cut)"},            // 15
        {c_uCauseLineCut, "the modem hung up (the line was cut)"},                                   // 16
        {c_uCauseProgramFailed, "a loopback was detected on the serial line"},                       // 17
        {c_uCauseProgramFailed, "the init script failed"},                                           // 18
        {c_uCauseAuthentication, "the network refused the user or the password"},                    // 19
    };
    if (status >= 0 && static_cast<size_t>(status) < sizeof(c_ends) / sizeof(c_ends[0]))
        return c_ends[status];
    if (status == 126 || status == 127)
        return {c_uCauseProgramMissing, "the program could not be started"};
    return {c_uCauseProgramFailed, "a status pppd does not document"};
}

int WvdialPppdExitStatus(const std::string& line)
{
    static const char c_died[] = "The PPP daemon has died";
    static const char c_code[] = "(exit code = ";
    if (line.find(c_died) == std::string::npos)
        return -1;
    const size_t at = line.rfind(c_code);
    if (at == std::string::npos)
        return -1;
    size_t i = at + sizeof(c_code) - 1;
    int status = 0;
    size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 4; ++i, ++digits)
        status = status * 10 + (line[i] - '0');
    if (digits == 0 || i >= line.size() || line[i] != ')')
        return -1;
    return status;
}

ConnectionStatus StatusOfCause(ConnectionCause cause)
{
    switch (cause) {
    case c_uCauseNoAnswer:
        return c_uStatusFailedDialing;
    case c_uCauseAuthentication:
        return c_uStatusFailedAuthenticating;
    case c_uCausePort:
        return c_uStatusFailedInitializing;
    default:
        return c_uStatusFailed;
    }
}

} // namespace Connection
