#include "connection/LinuxPPPConnection/ConnectOperationPPP.h"

#include "connection/LinuxPPPConnection/PppConnectionRun.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

namespace Connection {

DialupConnectionJob::DialupConnectionJob(ConnectionModule& module, ConnectionProfilePtr profile,
                                         DialupSession::Kind kind, const DialupPrograms& programs)
    : ConnectionJob(module, profile), m_Programs(programs),
      m_bUseSudo(m_Programs.SudoPresent()), m_pDialupProtocol(new ComCore::DialupProtocol),
      m_pSession(new DialupSession(kind, m_Programs, m_bUseSudo))
{
}

DialupConnectionJob::~DialupConnectionJob() {}

void DialupConnectionJob::GetStats(unsigned long long& received, unsigned long long& sent)
{
    uint64_t in = 0, out = 0;
    m_Counters.Read(m_pSession->InterfaceName(), in, out);
    received = in;
    sent = out;
}

void DialupConnectionJob::Cancel()
{
    CancelOperation();
    m_pSession->Cancel([this](ConnectionStatus status) { return UpdateStatus(status, true); });
}

DialupSession::Hooks DialupConnectionJob::Hooks()
{
    DialupSession::Hooks hooks;
    hooks.report = [this](ConnectionStatus status) { return UpdateStatus(status, true); };
    hooks.cancelRequested = [this] { return IsCancelRequested(); };
    hooks.storedStatus = [this] { return GetStatus(); };
    hooks.cause = [this](ConnectionCause cause) { SetEndCause(cause); };
    return hooks;
}

TString<wchar_t> DialupConnectionJob::PortPath() const
{
    return GetSlot() ? GetSlot()->m_strDevicePath : TString<wchar_t>();
}

ConnectOperationPPP::ConnectOperationPPP(ConnectionModule& module, ConnectionProfilePtr profile,
                                         const DialupPrograms& programs)
    : DialupConnectionJob(module, profile, DialupSession::Kind::Pppd, programs),
      m_pATProtocol(new ComCore::ATProtocol(GetParameters().GetCommunicationSettings().m_pATProtocolConfiguration))
{
    // The channel layers the AT protocol on the port; the dial-up protocol
    // sits above it, so opening it releases the port for pppd and closing it
    // takes the port back.
    m_pProtocol = m_pATProtocol;
    m_pDialupProtocol->lowerChannel = m_pATProtocol;
}

ConnectOperationPPP::~ConnectOperationPPP() {}

void ConnectOperationPPP::DoOperation()
{
    RunPppConnection(Hooks(), GetParameters(), *GetProfile(), PortPath(), *m_pATProtocol, *m_pDialupProtocol,
                     Session(), m_Programs, m_bUseSudo);
}

ConnectOperationWvDial::ConnectOperationWvDial(ConnectionModule& module, ConnectionProfilePtr profile,
                                               const DialupPrograms& programs)
    : DialupConnectionJob(module, profile, DialupSession::Kind::Wvdial, programs)
{
    m_pProtocol = m_pDialupProtocol;
}

ConnectOperationWvDial::~ConnectOperationWvDial() {}

void ConnectOperationWvDial::DoOperation()
{
    std::string folder;
    if (Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>())
        folder = Toolkit::UTF8::ToUTF8(paths->GetUserLocalDataDir());
    RunWvdialConnection(Hooks(), GetParameters(), *GetProfile(), PortPath(), folder, *m_pDialupProtocol, Session(),
                        m_Programs, m_bUseSudo);
}

} // namespace Connection
