#include "connection/NdisConnection/NdisJobs.h"

#include "comcore/CommunicationError.h"
#include "connection/ProfileValues.h"
#include "toolkit/core/UTF8.h"

namespace NdisConnection {

AfterStartJob AfterStart(int result, int errorCode)
{
    switch (result) {
    case c_iNdisJobDone:
        return AfterStartJob::Follow;
    case c_iNdisJobFailed:
        return errorCode == ComCore::ComErrorProtocolIO ? AfterStartJob::Stop : AfterStartJob::FailedDialing;
    case c_iNdisJobRefusedValue:
        // A profile value that may not enter an AT text: nothing was sent.
        return AfterStartJob::FailedInitializing;
    default:
        return AfterStartJob::FailedDialing;
    }
}

namespace {

std::string Utf8(const TString<wchar_t>& text)
{
    return Toolkit::UTF8::ToUTF8(text);
}

// "0" without a user, "1" with user and password, "2" with a user alone.
const char* AuthenticationType(const std::string& user, const std::string& password)
{
    if (user.empty())
        return "0";
    return password.empty() ? "2" : "1";
}

} // namespace

NdisStartConnection::NdisStartConnection(StatusLineSink& operation, const Devices::Parameters& parameters,
                                         const Connection::ConnectionProfile& profile)
    : Devices::ATCommunicationJob(parameters.GetCommunicationSettings(), 0),
      m_operation(operation),
      m_result(c_iNdisJobNotRun),
      m_portNumber(0),
      m_errorCode(0)
{
    const Devices::ATCmdSettings& table = parameters.GetATCmdSettings();
    m_pContextCommand = table.GetCommand(Devices::ATCmdId::CGDCONT_S);
    m_pSetContextCommand = table.GetCommand(Devices::ATCmdId::SetNdisContext);
    m_pActivateCommand = table.GetCommand(Devices::ATCmdId::ActivateNdisConnection);
    if (m_pContextCommand.IsNull() || m_pActivateCommand.IsNull()) {
        m_result = c_iNdisJobMissingCommand;
        return;
    }
    Connection::ProfileValues values;
    values.apn = Utf8(profile.GetAPN());
    values.user = Utf8(profile.GetUser());
    values.password = Utf8(profile.GetPassword());
    if (Connection::RefusedProfileValue(values)) {
        m_result = c_iNdisJobRefusedValue;
        return;
    }
    const TString<char> context(parameters.GetConnectionSettings().m_uContext);
    m_pContextCommand->SetParam("context", context);
    m_pContextCommand->SetParam("apn", values.apn);
    m_pActivateCommand->SetParam("cid", context);
    m_pActivateCommand->SetParam("state", "1");
    if (!m_pSetContextCommand.IsNull()) {
        m_pSetContextCommand->SetParam("user", values.user);
        m_pSetContextCommand->SetParam("pwd", values.password);
        m_pSetContextCommand->SetParam("cid", context);
        m_pSetContextCommand->SetParam("auth", AuthenticationType(values.user, values.password));
    }
    // The AT core refuses a value its command cannot carry (logged by the
    // parameter's name) only when that command is sent: checked here for
    // all three, so nothing goes out before a later one would be refused.
    for (const Devices::ATCommandPtr& command : {m_pContextCommand, m_pSetContextCommand, m_pActivateCommand})
        if (!command.IsNull() && !command->GetRefusedParam().empty())
            m_result = c_iNdisJobRefusedValue;
}

bool NdisStartConnection::Send(ComCore::ATCommand& command)
{
    if (m_pATProtocol->SendCommand(command))
        return true;
    m_errorCode = static_cast<int>(m_pATProtocol->error.code);
    m_result = c_iNdisJobFailed;
    return false;
}

void NdisStartConnection::DoOperation()
{
    if (m_result != c_iNdisJobNotRun)
        return;
    if (!m_pSlot.IsNull())
        m_portNumber = m_pSlot->m_uPort;
    if (!m_pATProtocol->Open()) {
        m_errorCode = static_cast<int>(m_pATProtocol->error.code);
        m_result = c_iNdisJobFailed;
        return;
    }
    if (Send(*m_pContextCommand) && (m_pSetContextCommand.IsNull() || Send(*m_pSetContextCommand)) &&
        Send(*m_pActivateCommand)) {
        for (const ComCore::ATCommand::ATReplyPtr& reply : m_pActivateCommand->replies)
            m_operation.UpdateConnectionStatus(reply->GetLine());
        m_result = c_iNdisJobDone;
    }
    m_pATProtocol->Close();
}

NdisStopConnection::NdisStopConnection(StatusLineSink& operation, const Devices::Parameters& parameters)
    : Devices::ATCommunicationJob(parameters.GetCommunicationSettings(), 0),
      m_operation(operation),
      m_result(c_iNdisJobNotRun)
{
    const Devices::ATCmdSettings& table = parameters.GetATCmdSettings();
    m_pActivateCommand = table.GetCommand(Devices::ATCmdId::ActivateNdisConnection);
    m_pDeactivateCommand = table.GetCommand(Devices::ATCmdId::DeactivateNdisConnection);
    Devices::ATCommandPtr command = m_pDeactivateCommand.IsNull() ? m_pActivateCommand : m_pDeactivateCommand;
    if (command.IsNull()) {
        m_result = c_iNdisJobMissingCommand;
        return;
    }
    command->SetParam("cid", TString<char>(parameters.GetConnectionSettings().m_uContext));
    command->SetParam("state", "0");
}

void NdisStopConnection::DoOperation()
{
    if (m_result != c_iNdisJobNotRun)
        return;
    ComCore::ATCommand& command = m_pDeactivateCommand.IsNull() ? *m_pActivateCommand : *m_pDeactivateCommand;
    if (!m_pATProtocol->Open()) {
        m_result = c_iNdisJobFailed;
        return;
    }
    if (m_pATProtocol->SendCommand(command)) {
        for (const ComCore::ATCommand::ATReplyPtr& reply : command.replies)
            m_operation.UpdateConnectionStatus(reply->GetLine());
        m_result = c_iNdisJobDone;
    } else {
        m_result = c_iNdisJobFailed;
    }
    m_pATProtocol->Close();
}

} // namespace NdisConnection
