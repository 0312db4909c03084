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

bool IsSudoRefusal(const std::string& line)
{
    static const char* const c_texts[] = {"a password is required", "is not allowed to execute",
                                          "is not in the sudoers file", "may not run sudo"};
    for (const char* text : c_texts)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace Connection
