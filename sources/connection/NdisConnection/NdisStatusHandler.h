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

// The handler of the device's dispatcher (and of the job's own channel's).
// A dispatcher holds its handler while it runs it, so a line may still be
// handled when the job ends: Detach waits for it and stops every later
// one, and a handler made by Create keeps the plug-in's file loaded for as
// long as any holder keeps the handler.
class NdisConnectionStatusEventHelper : public Devices::ProtocolUnsolicitedReplyEventHandler
{
public:
    NdisConnectionStatusEventHelper(StatusLineSink& operation, const Devices::ConnectionSettings& settings);

    // A handler holding the file its code was loaded from (nothing to hold
    // when that is the program itself).
    static Toolkit::smart_ptr<NdisConnectionStatusEventHelper, Toolkit::smart_ptr_policy>
    Create(StatusLineSink& operation, const Devices::ConnectionSettings& settings);

    // On a dispatcher's thread: the reply's first line to the operation,
    // unless it was detached.
    void DoEvent(const ComCore::UnsolicitedReply& reply) override;
    // From the job's thread, before the operation goes: returns once no line
    // is being handled; no line reaches the operation afterwards.
    void Detach();

private:
    Toolkit::Mutex m_Lock;
    StatusLineSink* m_pOperation;
};

} // namespace NdisConnection
