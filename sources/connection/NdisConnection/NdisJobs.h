// The two AT jobs of an NDIS connection: the start job sets the PDP context
// (CGDCONT_S), the credentials when the model has SetNdisContext, and
// activates it (ActivateNdisConnection "state" 1); the stop job deactivates
// it (DeactivateNdisConnection, or ActivateNdisConnection "state" 0). The
// activation's and deactivation's reply lines go to the operation's status
// reading. Profile values are checked before any of them enters an AT text:
// by the profile's rules and by the AT core's own, for every command of the
// job, before the first is sent.
#pragma once

#include "connection/ConnectionProfile.h"
#include "device/CommunicationJob.h"
#include "device/configuration/Parameters.h"

#include <cstdint>

namespace NdisConnection {

// What the jobs hand their reply lines to: the connection operation.
class StatusLineSink
{
public:
    virtual ~StatusLineSink() {}
    virtual void UpdateConnectionStatus(const TString<char>& line) = 0;
};

// Result of a job.
const int c_iNdisJobNotRun = 0;         // not run to its end (yet)
const int c_iNdisJobDone = 1;           // every command succeeded, lines handed on
const int c_iNdisJobMissingCommand = 2; // a needed command is not in the model's table; nothing sent
const int c_iNdisJobFailed = 3;         // a command failed; the ones after it were not sent
const int c_iNdisJobRefusedValue = 4;   // a profile value was refused (logged by name); nothing sent

// What the connection does after its start job ended with `result` (and
// the AT protocol's `errorCode` of a failed command): follow the
// connection, follow it only to stop it (the port failed under a command:
// the context may be up), or end at once with a failure, nothing to stop.
enum class AfterStartJob
{
    Follow,
    Stop,
    FailedInitializing,
    FailedDialing,
};
AfterStartJob AfterStart(int result, int errorCode);

class NdisStartConnection : public Devices::ATCommunicationJob
{
public:
    NdisStartConnection(StatusLineSink& operation, const Devices::Parameters& parameters,
                        const Connection::ConnectionProfile& profile);

    void DoOperation() override;

    int GetResult() const { return m_result; }
    uint16_t GetPortNumber() const { return m_portNumber; }
    // The AT protocol's code of the failed command (14: the port failed).
    int GetErrorCode() const { return m_errorCode; }

private:
    bool Send(ComCore::ATCommand& command);

    StatusLineSink& m_operation;
    int m_result;
    Devices::ATCommandPtr m_pContextCommand;
    Devices::ATCommandPtr m_pSetContextCommand;
    Devices::ATCommandPtr m_pActivateCommand;
    uint16_t m_portNumber;
    int m_errorCode;
};

class NdisStopConnection : public Devices::ATCommunicationJob
{
public:
    NdisStopConnection(StatusLineSink& operation, const Devices::Parameters& parameters);

    void DoOperation() override;

    int GetResult() const { return m_result; }

private:
    StatusLineSink& m_operation;
    int m_result;
    Devices::ATCommandPtr m_pActivateCommand;
    Devices::ATCommandPtr m_pDeactivateCommand;
};

} // namespace NdisConnection
