// How the NDIS job reads the modem: a status line against the model's
// patterns, and the interface's link readings. Both are pure, so the job's
// thread and the unsolicited-reply thread can share them.
#pragma once

#include "connection/ConnectionTypes.h"
#include "toolkit/regExp/RegExp.h"

#include <string>

namespace NdisConnection {

// The model's status patterns ("ConnectionStatus" with its group "status",
// or the four per-status ones). A pattern that does not compile is logged
// and matches nothing.
class NdisStatusPatterns
{
public:
    NdisStatusPatterns(const std::string& status, const std::string& connecting, const std::string& connected,
                       const std::string& disconnected, const std::string& disconnecting);

    // The status a line stands for, given the job's stored status: 3, 6, 7,
    // 8 or 12; 0 when it changes nothing (connecting or connected while
    // disconnecting, in the numbered form); 10 for a line no pattern takes
    // (logged "Invalid status received from device").
    Connection::ConnectionStatus Classify(const std::string& line, Connection::ConnectionStatus stored) const;

private:
    Toolkit::RegExp m_Status;
    Toolkit::RegExp m_Connecting;
    Toolkit::RegExp m_Connected;
    Toolkit::RegExp m_Disconnected;
    Toolkit::RegExp m_Disconnecting;
};

// True when `pattern` matches `text`; a pattern that does not compile is
// logged and matches nothing. With `result`, the match is left there.
bool MatchStatusPattern(const Toolkit::RegExp& pattern, const std::string& text,
                        Toolkit::MatchResultPtr* result = nullptr);

// Link readings of the interface: the connection counts as lost at the
// fifth down reading in a row; an up reading starts the count again.
class LinkDownCounter
{
public:
    // One reading; true when it ends the connection.
    bool Reading(bool down)
    {
        if (!down) {
            m_uDown = 0;
            return false;
        }
        if (m_uDown <= 3) {
            ++m_uDown;
            return false;
        }
        return true;
    }
    unsigned int Count() const { return m_uDown; }

private:
    unsigned int m_uDown = 0;
};

} // namespace NdisConnection
