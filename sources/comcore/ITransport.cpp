#include "comcore/ITransport.h"

#include "comcore/internal/SecretTraffic.h"
#include "comcore/internal/StreamDump.h"
#include "toolkit/core/ILogger.h"

namespace ComCore {

Toolkit::EventObject ITransport::s_evtEnableLogs(false, false);

ITransport::ITransport(const TString<wchar_t>& path)
    : dumpDirection(false), pendingCount(0), pendingBytes(), cancelEvent(false, false), portPath(path),
      m_SecretMask(0), m_bSecretTraffic(false)
{
}

ITransport::~ITransport()
{
    if (s_evtEnableLogs.Wait(0))
        FlushLog();
}

void ITransport::CancelIO()
{
    cancelEvent.Signal();
    OnCancelIO();
}

void ITransport::ResetIO()
{
    cancelEvent.Reset();
}

bool ITransport::IsIOCanceled()
{
    return cancelEvent.Wait(0);
}

void ITransport::EnableStreamLogs(bool enable)
{
    if (enable)
        s_evtEnableLogs.Signal();
    else
        s_evtEnableLogs.Reset();
}

void ITransport::DumpStream(const unsigned char* data, unsigned int length, bool written)
{
    // Tracked even while dumping is off, so that switching it on between a
    // secret command and its echo shows no secret.
    bool secret = detail::SecretTrafficScope::IsActive();
    if (written)
        m_bSecretTraffic = secret;
    else
        secret = secret || m_bSecretTraffic;
    if (!s_evtEnableLogs.Wait(0))
        return;
    if (written != dumpDirection) {
        if (pendingCount != 0)
            FlushLog();
        dumpDirection = written;
    }
    for (unsigned int i = 0; i < length; ++i) {
        if (secret)
            m_SecretMask = static_cast<uint16_t>(m_SecretMask | (1u << pendingCount));
        pendingBytes[pendingCount++] = data[i];
        if (pendingCount == 16)
            FlushLog();
    }
}

void ITransport::FlushLog()
{
    dumpLine << detail::FormatDumpLine(portPath, dumpDirection, pendingBytes, pendingCount, m_SecretMask);
    TString<wchar_t> line(dumpLine.str());
    KX_LOG_INFO(line);
    dumpLine.str(std::wstring());
    dumpLine.clear();
    pendingCount = 0;
    m_SecretMask = 0;
}

} // namespace ComCore
