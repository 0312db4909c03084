// The connection jobs of the PPP plug-in. ConnectOperationPPP sets the PDP
// context on its port and runs pppd with chat on it; ConnectOperationWvDial
// hands the port to wvdial instead (no factory makes it: a caller builds it
// directly). Both run their whole attempt in DoOperation (RunPppConnection,
// RunWvdialConnection) and give the port back to AT use at the end.
#pragma once

#include "comcore/ATProtocol.h"
#include "comcore/DialupProtocol.h"
#include "connection/ConnectionJob.h"
#include "connection/LinuxPPPConnection/DialupPrograms.h"
#include "connection/LinuxPPPConnection/DialupSession.h"
#include "connection/LinuxPPPConnection/InterfaceCounters.h"

namespace Connection {

// What the two jobs share: the dial-up protocol, the programs, the session
// of the run and the counters.
class DialupConnectionJob : public ConnectionJob
{
public:
    DialupConnectionJob(ConnectionModule& module, ConnectionProfilePtr profile, DialupSession::Kind kind,
                        const DialupPrograms& programs);
    virtual ~DialupConnectionJob();

    virtual Detection::Features GetFeatures() const { return Detection::FeatureConnection; }
    // The bytes of the run's own interface once it is named, else of the
    // first ppp interface listed.
    virtual void GetStats(unsigned long long& received, unsigned long long& sent);

    // From any thread: requests the cancel and signals the child while it
    // runs (reporting 7); nothing is signalled before the run or after it.
    void Cancel();

protected:
    DialupSession::Hooks Hooks();
    TString<wchar_t> PortPath() const;
    DialupSession& Session() { return *m_pSession; }

    DialupPrograms m_Programs;
    bool m_bUseSudo;
    Toolkit::smart_ptr<ComCore::DialupProtocol> m_pDialupProtocol;

private:
    std::unique_ptr<DialupSession> m_pSession;
    InterfaceCountersReader m_Counters;
};

class ConnectOperationPPP : public DialupConnectionJob
{
public:
    // `programs`: where pppd and sudo are (the entry takes them from the
    // module's program paths).
    ConnectOperationPPP(ConnectionModule& module, ConnectionProfilePtr profile,
                        const DialupPrograms& programs = DialupPrograms());
    virtual ~ConnectOperationPPP();

    virtual void DoOperation();

private:
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
};

class ConnectOperationWvDial : public DialupConnectionJob
{
public:
    ConnectOperationWvDial(ConnectionModule& module, ConnectionProfilePtr profile,
                           const DialupPrograms& programs = DialupPrograms());
    virtual ~ConnectOperationWvDial();

    virtual void DoOperation();
};

} // namespace Connection
