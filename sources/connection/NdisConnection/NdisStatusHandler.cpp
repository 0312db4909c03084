#include "connection/NdisConnection/NdisStatusHandler.h"

namespace NdisConnection {

NdisStatusReader::NdisStatusReader(const Devices::ConnectionSettings& settings,
                                   std::function<bool(Connection::ConnectionStatus)> report,
                                   std::function<Connection::ConnectionStatus()> stored)
    : m_Patterns(settings.m_strConnectionStatus, settings.m_strConnectionStatusConnecting,
                 settings.m_strConnectionStatusConnected, settings.m_strConnectionStatusDisconnected,
                 settings.m_strConnectionStatusDisconnecting),
      m_Report(std::move(report)),
      m_Stored(std::move(stored))
{
}

void NdisStatusReader::UpdateConnectionStatus(const TString<char>& line)
{
    // Held while the status is reported: one line at a time, in order.
    Toolkit::MutexLocker lock(m_statusMutex);
    const Connection::ConnectionStatus status = m_Patterns.Classify(line, m_Stored());
    if (status != Connection::c_uStatusNone)
        m_Report(status);
}

NdisConnectionStatusEventHelper::NdisConnectionStatusEventHelper(StatusLineSink& operation,
                                                                 const Devices::ConnectionSettings& settings)
    : Devices::ProtocolUnsolicitedReplyEventHandler(settings.m_strConnectionStatusToken), m_operation(operation)
{
}

void NdisConnectionStatusEventHelper::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    if (!reply.GetLines().empty())
        m_operation.UpdateConnectionStatus(reply.GetLines().front());
}

} // namespace NdisConnection
