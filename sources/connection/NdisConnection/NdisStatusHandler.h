// The NDIS job's reading of the modem's status lines, from three kinds of
// threads (the device's unsolicited-reply dispatcher, the AT channel running
// the start and stop jobs, a dedicated channel's dispatcher), one line at a
// time: the line's status (NdisStatusPatterns) is reported through the
// job's UpdateStatus. The handler passes the first line of each unsolicited
// reply with the model's status token.
#pragma once

#include "connection/NdisConnection/NdisJobs.h"
#include "connection/NdisConnection/NdisStatusRules.h"
#include "device/ProtocolEventsManager.h"
#include "toolkit/core/Mutex.h"

#include <functional>

namespace NdisConnection {

class NdisStatusReader : public StatusLineSink
{
public:
    // `report`: the job's UpdateStatus(n, true); `stored`: its stored status.
    NdisStatusReader(const Devices::ConnectionSettings& settings,
                     std::function<bool(Connection::ConnectionStatus)> report,
                     std::function<Connection::ConnectionStatus()> stored);

    void UpdateConnectionStatus(const TString<char>& line) override;

private:
    NdisStatusPatterns m_Patterns;
    std::function<bool(Connection::ConnectionStatus)> m_Report;
    std::function<Connection::ConnectionStatus()> m_Stored;
    Toolkit::Mutex m_statusMutex;
};

class NdisConnectionStatusEventHelper : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    NdisConnectionStatusEventHelper(StatusLineSink& operation, const Devices::ConnectionSettings& settings);
    void DoEvent(const ComCore::UnsolicitedReply& reply) override;

private:
    StatusLineSink& m_operation;
};

} // namespace NdisConnection
