/*
 * Turns modem status lines into connection states and waits, with a time limit, for a
 * disconnection to show. Classify works in one of two modes: a single pattern whose "status" group
 * holds a number, or separate patterns tried one after another. Both modes go through
 * MatchStatusPattern, which turns a pattern error into a plain mismatch. Run knows nothing of the
 * job itself: it sees the state only through the callbacks in Checks.
 */
#include "connection/NdisConnection/NdisStatusRules.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <chrono>

namespace NdisConnection {

using namespace Connection;

namespace {

// The numbers the model's "status" group gives.
const uint32_t c_uModemDisconnected = 0;
const uint32_t c_uModemConnected = 1;
const uint32_t c_uModemConnecting = 2;
const uint32_t c_uModemConnectionFailed = 3;

} // namespace

bool MatchStatusPattern(const Toolkit::RegExp& pattern, const std::string& text, Toolkit::MatchResultPtr* result)
{
    try {
        Toolkit::MatchResultPtr m = pattern.Match(TString<char>(text));
        if (result)
            *result = m;
        // A count of 0 still means a match; a negative count is what signals none.
        return m->m_Count >= 0;
    } catch (const Toolkit::smart_ptr<Toolkit::RegExpException>&) {
        KX_LOG_ERROR("Status pattern does not compile: " << pattern.GetPattern().c_str());
        return false;
    }
}

NdisStatusPatterns::NdisStatusPatterns(const std::string& status, const std::string& connecting,
                                       const std::string& connected, const std::string& disconnected,
                                       const std::string& disconnecting)
    : m_Status(TString<char>(status)),
      m_Connecting(TString<char>(connecting)),
      m_Connected(TString<char>(connected)),
      m_Disconnected(TString<char>(disconnected)),
      m_Disconnecting(TString<char>(disconnecting))
{
}

ConnectionStatus NdisStatusPatterns::Classify(const std::string& line, ConnectionStatus stored) const
{
    // A non-empty numbered pattern switches the other four off: a line it does not take goes
    // straight to the error at the end.
    if (!m_Status.GetPattern().empty()) {
        Toolkit::MatchResultPtr m;
        if (MatchStatusPattern(m_Status, line, &m)) {
            Toolkit::GroupCollection::GroupPtr g = m->m_Groups[TString<char>("status")];
            if (!g.IsNull()) {
                switch (g->m_Value.ToUint32()) {
                case c_uModemDisconnected:
                    return c_uStatusEnded;
                case c_uModemConnected:
                    // A late "connected" must not undo a stop in progress: number 1 gives
                    // c_uStatusConnected, but c_uStatusNone while the stored status is
                    // c_uStatusDisconnecting.
                    return stored == c_uStatusDisconnecting ? c_uStatusNone : c_uStatusConnected;
                case c_uModemConnecting:
                    return stored == c_uStatusDisconnecting ? c_uStatusNone : c_uStatusDialing;
                case c_uModemConnectionFailed:
                    return c_uStatusFailedDialing;
                default:
                    break;
                }
            }
        }
    } else if (MatchStatusPattern(m_Connecting, line)) {
        return c_uStatusDialing;
    } else if (MatchStatusPattern(m_Connected, line)) {
        return c_uStatusConnected;
    } else if (MatchStatusPattern(m_Disconnected, line)) {
        return c_uStatusEnded;
    } else if (!m_Disconnecting.GetPattern().empty() && MatchStatusPattern(m_Disconnecting, line)) {
        // The emptiness test above matters because an empty expression would match whatever line
        // got this far.
        return c_uStatusDisconnecting;
    }
    KX_LOG_ERROR("Invalid status received from device");
    return c_uStatusFailed;
}

DisconnectionWait::Outcome DisconnectionWait::Run(const Checks& checks, unsigned int pauseMs, unsigned int limitMs)
{
    // The steady clock keeps the limit right when the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        // The report is tested first, so it wins over a lost channel or a passed deadline, and
        // even a limit of 0 gets one look at the status.
        if (checks.ended())
            return Outcome::Reported;
        if (checks.channelLost()) {
            KX_LOG_INFO("Com channel lost, we cannot read notification");
            return Outcome::ChannelLost;
        }
        if (checks.skipAsleep()) {
            KX_LOG_INFO("Disconnection workaround, we do not wait operation result");
            return Outcome::Asleep;
        }
        if (std::chrono::steady_clock::now() >= end) {
            KX_LOG_WARNING("No disconnection report from the device after " << limitMs << " ms, giving up");
            return Outcome::GaveUp;
        }
        // With the defaults, 500 ms pauses under a 30000 ms limit give at most about 60 rounds.
        // The link is read after the pause, so ended() sees its effect before the deadline is
        // tested again.
        Toolkit::Thread::Sleep(pauseMs);
        checks.pollLink();
    }
}

} // namespace NdisConnection
