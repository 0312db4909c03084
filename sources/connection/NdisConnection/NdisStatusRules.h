// How the NDIS job reads the modem: a status line against the model's
// patterns, and the interface's link readings. Both are pure, so the job's
// thread and the unsolicited-reply thread can share them.
#pragma once

#include "connection/ConnectionTypes.h"
#include "toolkit/data/regExp/RegExp.h"

#include <functional>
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

// The wait for the modem's disconnection report after the stop command.
// Each round: ended when the status is final; given up when the AT channel
// is lost or the system sleeps and the model need not be waited for;
// otherwise a pause and one link reading. Bounded: after `limitMs` the wait
// gives up, logged, instead of polling for ever.
class DisconnectionWait
{
public:
    enum class Outcome
    {
        Reported,
        ChannelLost,
        Asleep,
        GaveUp
    };

    struct Checks
    {
        std::function<bool()> ended;        // the stored status is 8 or above 9
        std::function<bool()> channelLost;  // no dedicated channel and no AT port left
        std::function<bool()> skipAsleep;   // asleep, and the model says not to wait
        std::function<void()> pollLink;     // one UpdateConnectionState
    };

    static const unsigned int c_uLimitMs = 30000;

    static Outcome Run(const Checks& checks, unsigned int pauseMs = 500, unsigned int limitMs = c_uLimitMs);
};

} // namespace NdisConnection
