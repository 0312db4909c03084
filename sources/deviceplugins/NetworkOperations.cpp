#include "deviceplugins/NetworkOperations.h"

#include "comcore/ATProtocol.h"
#include "deviceplugins/NetworkReplies.h"
#include "deviceplugins/SimReplies.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

namespace Devices {

namespace {

// The protocol open for one course; closed on every path.
class OpenProtocol
{
public:
    explicit OpenProtocol(ComCore::ATProtocol& protocol) : m_Protocol(protocol), m_bOpen(protocol.Open()) {}
    ~OpenProtocol()
    {
        if (m_bOpen)
            m_Protocol.Close();
    }
    bool IsOpen() const { return m_bOpen; }

private:
    ComCore::ATProtocol& m_Protocol;
    bool m_bOpen;
};

bool Send(ComCore::ATProtocol& protocol, const ATCommandPtr& command, ReplyFields* fields = nullptr)
{
    if (!protocol.SendCommand(*command)) {
        KX_LOG_WARNING(__func__ << ": " << command->GetLogText() << " failed with " << protocol.error.code);
        return false;
    }
    if (fields)
        *fields = ReplyFields::FromFirstReply(*command);
    return true;
}

uint32_t SendOnly(ComCore::ATProtocol& protocol, const ATCommandPtr& command)
{
    return Send(protocol, command) ? NetworkJobDone : NetworkJobCommunicationFailure;
}

// A change the modem may still carry out when it went out unanswered: that
// is told apart from a refusal, so the caller reads back what came of it.
// One not sent because the modem does not answer (a port error without the
// mark) is told the same way: the read-back shows that nothing changed.
uint32_t SendChange(ComCore::ATProtocol& protocol, const ATCommandPtr& command)
{
    if (Send(protocol, command))
        return NetworkJobDone;
    const bool silent = command->IsUnanswered() || protocol.error.code == ComCore::ComErrorProtocolIO;
    return silent ? NetworkJobUnanswered : NetworkJobCommunicationFailure;
}

void RestoreOperatorFormat(ComCore::ATProtocol& protocol, const ATCmdSettings& commands)
{
    ATCommandPtr format = commands.GetCommand(ATCmdId::SetOperatorFormat);
    if (!format)
        return;
    format->SetParam(c_strCode, "3");
    format->SetParam(c_strFormat, "0");
    Send(protocol, format);
}

// Gives the modem time to settle after a mode change: identity queries
// until one is answered.
void Settle(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, unsigned int delay)
{
    for (unsigned int attempt = 0; attempt < c_uSettleAttempts; ++attempt) {
        ATCommandPtr query = commands.GetCommand(ATCmdId::CIMI);
        if (!query)
            return;
        if (Send(protocol, query))
            return;
        Toolkit::Thread::Sleep(delay);
    }
}

} // namespace

uint32_t RunGetMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                    uint32_t& mode)
{
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::GetNetworkMode);
    ATCommandPtr flightQuery = commands.GetCommand(ATCmdId::GetPersistentFlightMode);
    ReplyFields reply;
    if (flightQuery) {
        bool flight = false;
        if (!Send(protocol, flightQuery, &reply) || !ReadPersistentFlightModeReply(model, reply, flight))
            return NetworkJobCommunicationFailure;
        if (flight) {
            mode = NetworkModeFlight;
            return NetworkJobDone;
        }
    }
    if (!query)
        return NetworkJobCommandMissing;
    if (!Send(protocol, query, &reply))
        return NetworkJobCommunicationFailure;
    return ReadNetworkModeReply(model, reply, mode);
}

uint32_t RunSetMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                    uint32_t mode, unsigned int settleDelay)
{
    ATCommandPtr persistent = commands.GetCommand(ATCmdId::SetPersistentFlightMode);
    SetModePlan plan;
    if (PlanSetMode(model, mode, !persistent.IsNull(), plan) != NetworkJobDone)
        return NetworkJobNotDone;
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    if (plan.sendPersistent) {
        persistent->SetParam(c_strMode, plan.persistentNumber);
        const uint32_t sent = SendChange(protocol, persistent);
        if (plan.persistentOnly || sent != NetworkJobDone)
            return sent;
    }
    uint32_t result = NetworkJobCommandMissing;
    ATCommandPtr command = commands.GetCommand(ATCmdId::SetNetworkMode);
    if (command) {
        command->SetParam(c_strMode, plan.modeNumber);
        result = SendChange(protocol, command);
    }
    Settle(protocol, commands, settleDelay);
    return result;
}

uint32_t RunGetSelectionMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                             uint32_t& selection, uint32_t& acquisition)
{
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::GetNetworkSelectionMode);
    if (!query)
        return NetworkJobCommandMissing;
    ReplyFields reply;
    if (!Send(protocol, query, &reply))
        return NetworkJobCommunicationFailure;
    return ReadSelectionModeReply(model, reply, selection, acquisition);
}

uint32_t RunSetSelectionMode(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const InfoSettings& model,
                             uint32_t selection, uint32_t acquisition)
{
    SelectionPlan plan;
    if (PlanSelectionMode(model, selection, acquisition, plan) != NetworkJobDone)
        return NetworkJobNotDone;
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr command = commands.GetCommand(ATCmdId::SetNetworkSelectionMode);
    if (!command)
        return NetworkJobCommandMissing;
    const bool hasOrder = command->SetParam("acqorder", plan.acquisitionNumber);
    command->SetParam(c_strMode, plan.ModeText(hasOrder));
    return SendOnly(protocol, command);
}

uint32_t RunGetOperator(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, OperatorInfo& op, bool& made)
{
    made = false;
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::COPS_Q);
    ATCommandPtr format = commands.GetCommand(ATCmdId::SetOperatorFormat);
    if (!query)
        return NetworkJobCommandMissing;
    made = true;
    ReplyFields reply;
    if (!Send(protocol, query, &reply))
        return OperatorFromCOPS(nullptr, op);
    COPSAnswer answer = COPSAnswer::Read(reply);
    if (answer.WantsLongName(!format.IsNull())) {
        format->SetParam(c_strCode, "3");
        format->SetParam(c_strFormat, "0");
        if (Send(protocol, format) && Send(protocol, query, &reply))
            answer.TakeLongName(reply);
    }
    return OperatorFromCOPS(&answer, op);
}

uint32_t RunGetOperatorsList(ComCore::ATProtocol& protocol, const ATCmdSettings& commands,
                             std::vector<OperatorInfo>& list)
{
    list.clear();
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::GetOperatorsList);
    if (!query)
        return NetworkJobCommandMissing;
    if (!Send(protocol, query))
        return NetworkJobCommunicationFailure;
    if (query->replies.size() > 1) {
        for (const ComCore::ATCommand::ATReplyPtr& line : query->replies)
            list.push_back(OperatorFromListEntry(ReplyFields::FromReply(*line)));
        return NetworkJobDone;
    }
    const TString<char> text = query->replies.empty() ? TString<char>() : query->replies.front()->GetLine();
    const RegExpPtr entry = commands.GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepOperatorData);
    if (!entry)
        return NetworkJobCommandMissing;
    list = ReadCOPSList(text, entry);
    return NetworkJobDone;
}

uint32_t RunSetOperator(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const OperatorInfo* op)
{
    TString<char> ext;
    if (op && !PrepareOperatorSelection(op->numericCode, op->accessTechnology, ext))
        return NetworkJobNotDone;
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr command = commands.GetCommand(op ? ATCmdId::SetOperatorManual : ATCmdId::SetAutomaticOperator);
    if (!command)
        return NetworkJobCommandMissing;
    if (op) {
        command->SetParam(c_strCode, op->numericCode);
        command->SetParam(c_strExtended, ext);
    }
    const uint32_t result = SendChange(protocol, command);
    RestoreOperatorFormat(protocol, commands);
    return result;
}

uint32_t RunGetICCID(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, TString<wchar_t>& iccid)
{
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::GetICCID);
    if (!query)
        return NetworkJobCommandMissing;
    ReplyFields reply;
    if (!Send(protocol, query, &reply))
        return NetworkJobCommunicationFailure;
    return ReadICCID(reply, iccid);
}

uint32_t RunGetMSISDN(ComCore::ATProtocol& protocol, const ATCmdSettings& commands, const TString<char>& acceptedNames,
                      TString<wchar_t>& msisdn)
{
    OpenProtocol open(protocol);
    if (!open.IsOpen())
        return NetworkJobCommunicationFailure;
    ATCommandPtr query = commands.GetCommand(ATCmdId::GetMSISDN);
    if (!query)
        return NetworkJobCommandMissing;
    ReplyFields reply;
    if (!Send(protocol, query, &reply))
        return NetworkJobCommunicationFailure;
    return ReadCNUM(reply, acceptedNames, msisdn);
}

} // namespace Devices
