// Target connection_lines: what the data connections read from outside
// programs and the modem: pppd's and wvdial's output, cut into lines as
// the dial-up jobs cut it, and the modem's NDIS status lines read with the
// NDIS test modem's patterns from the sample database. The input is the
// programs' output; each of its lines is also an NDIS status line, read
// against every stored status.
// Properties: a line handed over is never empty and holds only the
// printable characters the reader keeps; pppd's line gives one of its
// statuses, and the interface with status 5 is "ppp" (in any case, as the
// pattern reads it) and digits;
// wvdial's gives one of its statuses and stops the job exactly after 7, 11
// and 15; an NDIS line gives 0, 3, 6, 7, 8, 10 or 12, and (the model's
// numbered form) never connecting or connected while disconnecting.
#include "connection/LinuxPPPConnection/DialupOutput.h"
#include "connection/NdisConnection/NdisStatusRules.h"
#include "fuzz/FuzzModem.h"

#include <cstdint>
#include <string>

using namespace Connection;

namespace {

void CheckPppLine(const PppOutputPatterns& ppp, const std::string& line)
{
    std::string interfaceName;
    const ConnectionStatus status = ppp.Classify(line, interfaceName);
    KX_FUZZ_CHECK(status == c_uStatusNone || status == c_uStatusInitializing || status == c_uStatusDialing ||
                  status == c_uStatusAuthenticating || status == c_uStatusDisconnecting ||
                  status == c_uStatusFailedInitializing);
    if (status != c_uStatusAuthenticating)
        return;
    KX_FUZZ_CHECK(interfaceName.size() >= 4);
    for (size_t i = 0; i < 3; ++i)
        KX_FUZZ_CHECK(interfaceName[i] == 'p' || interfaceName[i] == 'P');
    for (size_t i = 3; i < interfaceName.size(); ++i)
        KX_FUZZ_CHECK(interfaceName[i] >= '0' && interfaceName[i] <= '9');
}

void CheckWvdialLine(const WvdialOutputPatterns& wvdial, const std::string& line)
{
    bool goOn = true;
    const ConnectionStatus status = wvdial.Classify(line, goOn);
    const bool stops = status == c_uStatusDisconnecting || status == c_uStatusFailedInitializing ||
                       status == c_uStatusRejected;
    KX_FUZZ_CHECK(goOn == !stops);
    KX_FUZZ_CHECK(status == c_uStatusNone || status == c_uStatusInitializing || status == c_uStatusDialing ||
                  status == c_uStatusAuthenticating || status == c_uStatusConnected || stops);
}

void CheckNdisLine(const NdisConnection::NdisStatusPatterns& ndis, const std::string& line)
{
    for (ConnectionStatus stored : {c_uStatusStarted, c_uStatusDialing, c_uStatusConnected, c_uStatusDisconnecting}) {
        const ConnectionStatus status = ndis.Classify(line, stored);
        KX_FUZZ_CHECK(status == c_uStatusNone || status == c_uStatusDialing || status == c_uStatusConnected ||
                      status == c_uStatusDisconnecting || status == c_uStatusEnded || status == c_uStatusFailed ||
                      status == c_uStatusFailedDialing);
        if (stored == c_uStatusDisconnecting)
            KX_FUZZ_CHECK(status != c_uStatusDialing && status != c_uStatusConnected);
    }
}

const NdisConnection::NdisStatusPatterns& NdisPatterns()
{
    static const Devices::ConnectionSettings& settings =
        kxfuzz::SampleModel(L"KX-NDIS").GetConnectionSettings();
    static const NdisConnection::NdisStatusPatterns patterns(
        settings.m_strConnectionStatus, settings.m_strConnectionStatusConnecting,
        settings.m_strConnectionStatusConnected, settings.m_strConnectionStatusDisconnected,
        settings.m_strConnectionStatusDisconnecting);
    return patterns;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    NdisPatterns();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PppOutputPatterns ppp;
    static const WvdialOutputPatterns wvdial;
    for (bool afterChat : {false, true}) {
        DialupLineReader reader(afterChat);
        for (size_t i = 0; i < size; ++i) {
            if (!reader.Feed(data[i]))
                continue;
            const std::string& line = reader.Line();
            KX_FUZZ_CHECK(!line.empty());
            for (char c : line)
                KX_FUZZ_CHECK(c >= 32 && c <= 125);
            CheckPppLine(ppp, line);
            CheckWvdialLine(wvdial, line);
        }
    }
    for (const std::string& line : kxfuzz::Split(std::string(reinterpret_cast<const char*>(data), size), '\n'))
        CheckNdisLine(NdisPatterns(), line);
    return 0;
}
