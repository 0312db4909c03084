#include "deviceplugins/InformationCycle.h"

#include "comcore/ATProtocol.h"
#include "toolkit/core/ILogger.h"

namespace Devices {

namespace {

ATCommandPtr OperatorFormat(const ATCmdSettings& commands, const char* format)
{
    ATCommandPtr command = commands.GetCommand(ATCmdId::SetOperatorFormat);
    if (command) {
        command->SetParam(c_strCode, "3");
        command->SetParam(c_strFormat, format);
    }
    return command;
}

} // namespace

InformationCycle::InformationCycle(const ATCmdSettings& commands, const InfoSettings& model)
    : m_Model(model), m_bTriggerRegistered(false), m_bFirstCycleDone(false), m_uProbeTimeouts(0),
      m_uOperatorChanges(0)
{
    m_pCIND = commands.GetCommand(ATCmdId::CIND_Q);
    m_pCBC = commands.GetCommand(ATCmdId::CBC_Q);
    m_pCSQ = commands.GetCommand(ATCmdId::CSQ);
    m_pCOPS = commands.GetCommand(ATCmdId::COPS_Q);
    m_pXCOPSList = commands.GetCommand(ATCmdId::XCOPS_L);
    for (const char* type : {"9", "6", "4", "2"}) {
        ATCommandPtr query = commands.GetCommand(ATCmdId::XCOPS_S);
        if (!query)
            continue;
        query->SetParam("type", type);
        m_XCOPSNames.push_back(query);
    }
    m_pCREG = commands.GetCommand(ATCmdId::CREG_Q);
    m_pGetNetworkType = commands.GetCommand(ATCmdId::GetNetworkType);
    m_pAlphanumericFormat = OperatorFormat(commands, "0");
    m_pNumericFormat = OperatorFormat(commands, "2");
    m_pGetNetworkMode = commands.GetCommand(ATCmdId::GetNetworkMode);
    m_pGetNetworkSelectionMenu = commands.GetCommand(ATCmdId::GetNetworkSelectionMenu);
    m_pGetPersistentFlightMode = commands.GetCommand(ATCmdId::GetPersistentFlightMode);
    m_pActivateUnsolDevInfo = commands.GetCommand(ATCmdId::ActivateUnsolDevInfo);
    m_pGetNetworkSelectionMode = commands.GetCommand(ATCmdId::GetNetworkSelectionMode);
}

bool InformationCycle::HasExtendedNames() const
{
    return m_pXCOPSList && !m_XCOPSNames.empty() && m_XCOPSNames.front();
}

bool InformationCycle::Send(ComCore::ATProtocol& protocol, const ATCommandPtr& command, ReplyFields* fields)
{
    if (!protocol.SendCommand(*command))
        return false;
    if (fields)
        *fields = ReplyFields::FromFirstReply(*command);
    return true;
}

InformationCycle::Step InformationCycle::OnFailure(ComCore::ATProtocol& protocol,
                                                   const std::function<bool()>& cancelRequested) const
{
    const bool cancel = cancelRequested && cancelRequested();
    if (AfterFailedCommand(protocol.error.code, cancel) == CycleStep::GoOn)
        return GoOn;
    KX_LOG_INFO(__func__ << ": information cycle ended early (" << (cancel ? "cancelled" : "no answer") << ")");
    return Abort;
}

void InformationCycle::ProbeExtendedNames(ComCore::ATProtocol& protocol)
{
    if (!m_pXCOPSList) {
        m_bFirstCycleDone = true;
        return;
    }
    const bool answered = Send(protocol, m_pXCOPSList);
    switch (AfterExtendedNamesProbe(answered, protocol.error.code, m_uProbeTimeouts)) {
    case ExtendedNamesProbe::Keep:
        m_bFirstCycleDone = true;
        break;
    case ExtendedNamesProbe::Drop:
        KX_LOG_WARNING(__func__ << ": no extended operator names on this modem");
        m_pXCOPSList = ATCommandPtr();
        if (!m_XCOPSNames.empty())
            m_XCOPSNames.front() = ATCommandPtr();
        m_bFirstCycleDone = true;
        break;
    case ExtendedNamesProbe::Retry:
        KX_LOG_WARNING(__func__ << ": extended operator names not answered, asked again next cycle");
        break;
    }
}

void InformationCycle::SetOperator(const OperatorInfo& op)
{
    if (op == m_Operator)
        return;
    m_Operator = op;
    ++m_uOperatorChanges;
}

InformationCycle::Step InformationCycle::ReadOperator(ComCore::ATProtocol& protocol,
                                                      const std::function<bool()>& cancelRequested)
{
    if (!m_pCOPS)
        return GoOn;

    bool numericRead = false;
    TString<char> numericCode;
    ReplyFields reply;
    if (m_pNumericFormat && Send(protocol, m_pNumericFormat) && Send(protocol, m_pCOPS, &reply)) {
        OperatorInfo op = m_Operator;
        if (ReadCOPSNumeric(reply, op, numericCode) == OperatorChange::Replace) {
            SetOperator(op);
            numericRead = true;
        }
    }

    if (m_pAlphanumericFormat)
        Send(protocol, m_pAlphanumericFormat);
    const bool answered = Send(protocol, m_pCOPS, &reply);
    OperatorInfo op = m_Operator;
    if (ReadCOPSAlphanumeric(answered ? &reply : nullptr, numericRead, numericCode, op) == OperatorChange::Replace)
        SetOperator(op);

    // Extended names only once the modem has answered their list query.
    if (!m_bFirstCycleDone || !HasExtendedNames())
        return GoOn;
    for (const ATCommandPtr& query : m_XCOPSNames) {
        if (!query)
            continue;
        if (Send(protocol, query, &reply)) {
            TString<char> name;
            if (!ReadXCOPSName(reply, name))
                continue;
            OperatorInfo renamed = m_Operator;
            renamed.name = name;
            SetOperator(renamed);
            return GoOn;
        }
        const bool cancel = cancelRequested && cancelRequested();
        switch (AfterFailedExtendedName(protocol.error.code, cancel)) {
        case ExtendedNameFailure::NextQuery:
            continue;
        case ExtendedNameFailure::EndStep:
            return GoOn;
        case ExtendedNameFailure::Abort:
            return Abort;
        }
    }
    return GoOn;
}

InformationCycle::Outcome InformationCycle::Run(ComCore::ATProtocol& protocol,
                                                const std::function<bool()>& cancelRequested,
                                                const std::function<bool()>& registerRefreshTrigger)
{
    if (!protocol.Open())
        return NotOpened;
    auto abort = [&protocol]() {
        protocol.Close();
        return Aborted;
    };

    if (!m_bTriggerRegistered && !m_Model.m_strRefreshToken.empty() && registerRefreshTrigger &&
        registerRefreshTrigger()) {
        m_bTriggerRegistered = true;
        if (m_pActivateUnsolDevInfo)
            Send(protocol, m_pActivateUnsolDevInfo);
    }
    if (!m_bFirstCycleDone)
        ProbeExtendedNames(protocol);

    UnknownValues unknown;
    ReplyFields reply;
    if (m_pCIND) {
        if (Send(protocol, m_pCIND, &reply))
            ReadCIND(m_Model, reply, m_Values, unknown);
        else if (OnFailure(protocol, cancelRequested) == Abort)
            return abort();
    }

    for (InfoQuery q = NextInfoQuery(unknown, InfoQuery::Indicators); q != InfoQuery::None;
         q = NextInfoQuery(unknown, q)) {
        bool read = false;
        switch (q) {
        case InfoQuery::Battery:
            if (!m_pCBC)
                continue;
            read = Send(protocol, m_pCBC, &reply);
            if (read)
                ReadCBC(reply, m_Values, unknown);
            break;
        case InfoQuery::Signal:
            if (!m_pCSQ)
                continue;
            read = Send(protocol, m_pCSQ, &reply);
            if (read && !ReadCSQ(m_Model, reply, m_Values, unknown)) {
                KX_LOG_WARNING(__func__ << ": signal reply without its value: " << m_pCSQ->GetLogText());
                read = false;
            }
            break;
        case InfoQuery::Registration:
            if (!m_pCREG)
                continue;
            read = Send(protocol, m_pCREG, &reply);
            if (read && !ReadCREG(reply, m_Values, unknown)) {
                KX_LOG_WARNING(__func__ << ": registration reply without its status: " << m_pCREG->GetLogText());
                read = false;
            }
            break;
        case InfoQuery::NetworkType:
            if (!m_pGetNetworkType)
                continue;
            read = Send(protocol, m_pGetNetworkType, &reply);
            if (read)
                ReadNetworkType(m_Model, reply, m_Values, unknown);
            else
                unknown.networkType = m_Values.networkType == NetworkTypeUnknown;
            break;
        case InfoQuery::Indicators:
        case InfoQuery::None:
            continue;
        }
        if (!read && OnFailure(protocol, cancelRequested) == Abort)
            return abort();
    }

    bool flight = false;
    if (m_pGetPersistentFlightMode) {
        if (Send(protocol, m_pGetPersistentFlightMode, &reply))
            flight = ReadPersistentFlightMode(m_Model, reply, m_Values);
        else if (OnFailure(protocol, cancelRequested) == Abort)
            return abort();
    }
    if (!flight && m_pGetNetworkMode) {
        if (Send(protocol, m_pGetNetworkMode, &reply))
            ReadCFUN(m_Model, reply, m_Values);
        else if (OnFailure(protocol, cancelRequested) == Abort)
            return abort();
    }
    if (m_pGetNetworkSelectionMode) {
        if (Send(protocol, m_pGetNetworkSelectionMode, &reply))
            ReadNetworkSelectionMode(m_Model, reply, m_Values);
        else if (OnFailure(protocol, cancelRequested) == Abort)
            return abort();
    }
    if (!m_pGetNetworkSelectionMenu) {
        m_Values.networkSelectionMenu = 1;
    } else if (Send(protocol, m_pGetNetworkSelectionMenu, &reply)) {
        ReadNetworkSelectionMenu(reply, m_Values);
    } else {
        const bool cancel = cancelRequested && cancelRequested();
        switch (AfterFailedSelectionMenu(protocol.error.code, cancel)) {
        case SelectionMenuFailure::DropQuery:
            KX_LOG_WARNING(__func__ << ": the modem has no network selection menu query, not asked again");
            m_pGetNetworkSelectionMenu = ATCommandPtr();
            m_Values.networkSelectionMenu = 1;
            break;
        case SelectionMenuFailure::Abort:
            return abort();
        case SelectionMenuFailure::GoOn:
            break;
        }
    }

    if (ReadOperator(protocol, cancelRequested) == Abort)
        return abort();
    if (unknown.networkType)
        m_Values.networkType = NetworkTypeOfOperator(m_Operator);
    if (unknown.registration)
        m_Values.registration = RegistrationOfService(m_Values, m_Operator.name);

    protocol.Close();
    return Completed;
}

} // namespace Devices
