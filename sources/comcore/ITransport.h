// A channel that touches a port: the base of the serial, network-interface
// and null transports. Holds the cancel flag that another thread sets to
// abort pending I/O, and the process-wide hex dump of port traffic (stream
// logs), buffered 16 bytes of one direction per log line.
//
// One thread uses a transport at a time; CancelIO may come from any thread
// and s_evtEnableLogs may be switched from any thread.
#pragma once

#include "comcore/IChannel.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>
#include <sstream>

namespace ComCore {

class KX_EXPORT ITransport : public IChannel
{
public:
    explicit ITransport(const TString<wchar_t>& portPath);
    // Flushes the dump when stream logs are on; closes nothing.
    virtual ~ITransport();

    const TString<wchar_t>& GetPortPath() const { return portPath; }

    // Any thread: makes pending and later reads and writes fail with code
    // 16 until the transport is opened again from open count 0.
    void CancelIO();
    void ResetIO();
    bool IsIOCanceled();

    // Set means: dump all port traffic.
    static Toolkit::EventObject s_evtEnableLogs;
    static void EnableStreamLogs(bool enable);

    // Adds traffic to the dump; `written` true for bytes going out.
    void DumpStream(const unsigned char* data, unsigned int length, bool written);
    // Logs the pending bytes as one dump line.
    void FlushLog();

protected:
    // Called by CancelIO once the flag is set, on the cancelling thread: a
    // transport whose I/O sleeps in the kernel wakes it here.
    virtual void OnCancelIO() {}

    bool dumpDirection;
    std::wostringstream dumpLine;
    unsigned int pendingCount;
    unsigned char pendingBytes[16];
    Toolkit::EventObject cancelEvent;
    TString<wchar_t> portPath;

private:
    // Pending bytes that belong to a secret (shown as "**").
    uint16_t m_SecretMask;
    // Reads after a secret write (its echo) are masked until the next
    // ordinary write.
    bool m_bSecretTraffic;
};

} // namespace ComCore
