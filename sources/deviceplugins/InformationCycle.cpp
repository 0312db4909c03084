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
    // Asked every cycle: a query the modem cannot answer is told once.
    for (ATCommandPtr* command : {&m_pCIND, &m_pCBC, &m_pCSQ, &m_pCOPS, &m_pXCOPSList, &m_pCREG, &m_pGetNetworkType,
                                  &m_pAlphanumericFormat, &m_pNumericFormat, &m_pGetNetworkMode,
                                  &m_pGetNetworkSelectionMenu, &m_pGetPersistentFlightMode,
                                  &m_pGetNetworkSelectionMode})
        if (*command)
            (*command)->SetPolled(true);
    for (const ATCommandPtr& query : m_XCOPSNames)
        query->SetPolled(true);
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

// Numeric code first (it names the network even when the modem gives no
// name), then the name in the alphanumeric format.
void InformationCycle::ReadOperatorCodes(Pass& pass)
{
    bool numericRead = false;
    TString<char> numericCode;
    if (m_pNumericFormat && Send(pass.protocol, m_pNumericFormat) && Send(pass.protocol, m_pCOPS, &pass.reply)) {
        OperatorInfo op = m_Operator;
        if (ReadCOPSNumeric(pass.reply, op, numericCode) == OperatorChange::Replace) {
            SetOperator(op);
            numericRead = true;
        }
    }

    if (m_pAlphanumericFormat)
        Send(pass.protocol, m_pAlphanumericFormat);
    const bool answered = Send(pass.protocol, m_pCOPS, &pass.reply);
    OperatorInfo op = m_Operator;
    if (ReadCOPSAlphanumeric(answered ? &pass.reply : nullptr, numericRead, numericCode, op) ==
        OperatorChange::Replace)
        SetOperator(op);
}

// The extended name queries in type order, until one gives a name.
InformationCycle::Step InformationCycle::ReadExtendedName(Pass& pass)
{
    for (const ATCommandPtr& query : m_XCOPSNames) {
        if (!query)
            continue;
        if (Send(pass.protocol, query, &pass.reply)) {
            TString<char> name;
            if (!ReadXCOPSName(pass.reply, name))
                continue;
            OperatorInfo renamed = m_Operator;
            renamed.name = name;
            SetOperator(renamed);
            return GoOn;
        }
        const bool cancel = pass.cancelRequested && pass.cancelRequested();
        switch (AfterFailedExtendedName(pass.protocol.error.code, cancel)) {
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

InformationCycle::Step InformationCycle::ReadOperator(Pass& pass)
{
    if (!m_pCOPS)
        return GoOn;
    ReadOperatorCodes(pass);
    // Extended names only once the modem has answered their list query.
    if (!m_bFirstCycleDone || !HasExtendedNames())
        return GoOn;
    return ReadExtendedName(pass);
}

InformationCycle::Step InformationCycle::Query(Pass& pass, const ATCommandPtr& command,
                                               const std::function<void()>& read)
{
    if (!command)
        return GoOn;
    if (Send(pass.protocol, command, &pass.reply)) {
        read();
        return GoOn;
    }
    return OnFailure(pass.protocol, pass.cancelRequested);
}

void InformationCycle::RegisterRefreshTrigger(ComCore::ATProtocol& protocol,
                                              const std::function<bool()>& registerRefreshTrigger)
{
    if (m_bTriggerRegistered || m_Model.m_strRefreshToken.empty() || !registerRefreshTrigger ||
        !registerRefreshTrigger())
        return;
    m_bTriggerRegistered = true;
    if (m_pActivateUnsolDevInfo)
        Send(protocol, m_pActivateUnsolDevInfo);
}

InformationCycle::Step InformationCycle::ReadIndicators(Pass& pass)
{
    return Query(pass, m_pCIND, [&] { ReadCIND(m_Model, pass.reply, m_Values, pass.unknown); });
}

const InformationCycle::Fallback InformationCycle::c_Fallbacks[] = {
    {InfoQuery::Battery, &InformationCycle::m_pCBC, &InformationCycle::ReadBattery},
    {InfoQuery::Signal, &InformationCycle::m_pCSQ, &InformationCycle::ReadSignal},
    {InfoQuery::Registration, &InformationCycle::m_pCREG, &InformationCycle::ReadRegistration},
    {InfoQuery::NetworkType, &InformationCycle::m_pGetNetworkType, &InformationCycle::ReadNetworkType},
};

// The queries for what the indicators left unknown, in their order.
InformationCycle::Step InformationCycle::ReadFallbacks(Pass& pass)
{
    for (InfoQuery q = NextInfoQuery(pass.unknown, InfoQuery::Indicators); q != InfoQuery::None;
         q = NextInfoQuery(pass.unknown, q)) {
        const Fallback* fallback = nullptr;
        for (const Fallback& f : c_Fallbacks)
            if (f.query == q)
                fallback = &f;
        if (!fallback || !(this->*fallback->command))
            continue;
        bool read = Send(pass.protocol, this->*fallback->command, &pass.reply);
        if (read)
            read = (this->*fallback->read)(pass);
        else if (q == InfoQuery::NetworkType)
            pass.unknown.networkType = m_Values.networkType == NetworkTypeUnknown;
        if (!read && OnFailure(pass.protocol, pass.cancelRequested) == Abort)
            return Abort;
    }
    return GoOn;
}

bool InformationCycle::ReadBattery(Pass& pass)
{
    ReadCBC(pass.reply, m_Values, pass.unknown);
    return true;
}

bool InformationCycle::ReadSignal(Pass& pass)
{
    if (ReadCSQ(m_Model, pass.reply, m_Values, pass.unknown))
        return true;
    KX_LOG_WARNING(__func__ << ": signal reply without its value: " << m_pCSQ->GetLogText());
    return false;
}

bool InformationCycle::ReadRegistration(Pass& pass)
{
    if (ReadCREG(pass.reply, m_Values, pass.unknown))
        return true;
    KX_LOG_WARNING(__func__ << ": registration reply without its status: " << m_pCREG->GetLogText());
    return false;
}

bool InformationCycle::ReadNetworkType(Pass& pass)
{
    Devices::ReadNetworkType(m_Model, pass.reply, m_Values, pass.unknown);
    return true;
}

// The persistent flight mode, and the radio mode unless the modem is in
// flight for good.
InformationCycle::Step InformationCycle::ReadRadioMode(Pass& pass)
{
    bool flight = false;
    if (Query(pass, m_pGetPersistentFlightMode,
              [&] { flight = ReadPersistentFlightMode(m_Model, pass.reply, m_Values); }) == Abort)
        return Abort;
    if (flight)
        return GoOn;
    return Query(pass, m_pGetNetworkMode, [&] { ReadCFUN(m_Model, pass.reply, m_Values); });
}

InformationCycle::Step InformationCycle::ReadSelectionMode(Pass& pass)
{
    return Query(pass, m_pGetNetworkSelectionMode, [&] { ReadNetworkSelectionMode(m_Model, pass.reply, m_Values); });
}

// A model without the query offers the menu; a modem that refuses it has
// none to ask for (the query is dropped for good).
InformationCycle::Step InformationCycle::ReadSelectionMenu(Pass& pass)
{
    if (!m_pGetNetworkSelectionMenu) {
        m_Values.networkSelectionMenu = 1;
        return GoOn;
    }
    if (Send(pass.protocol, m_pGetNetworkSelectionMenu, &pass.reply)) {
        ReadNetworkSelectionMenu(pass.reply, m_Values);
        return GoOn;
    }
    const bool cancel = pass.cancelRequested && pass.cancelRequested();
    switch (AfterFailedSelectionMenu(pass.protocol.error.code, cancel)) {
    case SelectionMenuFailure::DropQuery:
        KX_LOG_WARNING(__func__ << ": the modem has no network selection menu query, not asked again");
        m_pGetNetworkSelectionMenu = ATCommandPtr();
        m_Values.networkSelectionMenu = 1;
        return GoOn;
    case SelectionMenuFailure::Abort:
        return Abort;
    case SelectionMenuFailure::GoOn:
        break;
    }
    return GoOn;
}

const InformationCycle::StepFunction InformationCycle::c_Steps[] = {
    &InformationCycle::ReadIndicators,    &InformationCycle::ReadFallbacks,     &InformationCycle::ReadRadioMode,
    &InformationCycle::ReadSelectionMode, &InformationCycle::ReadSelectionMenu, &InformationCycle::ReadOperator,
};

InformationCycle::Outcome InformationCycle::Run(ComCore::ATProtocol& protocol,
                                                const std::function<bool()>& cancelRequested,
                                                const std::function<bool()>& registerRefreshTrigger)
{
    if (!protocol.Open())
        return NotOpened;
    RegisterRefreshTrigger(protocol, registerRefreshTrigger);
    if (!m_bFirstCycleDone)
        ProbeExtendedNames(protocol);
    Pass pass{protocol, cancelRequested, UnknownValues(), ReplyFields()};
    for (StepFunction step : c_Steps) {
        if ((this->*step)(pass) == Abort) {
            protocol.Close();
            return Aborted;
        }
    }
    if (pass.unknown.networkType)
        m_Values.networkType = NetworkTypeOfOperator(m_Operator);
    if (pass.unknown.registration)
        m_Values.registration = RegistrationOfService(m_Values, m_Operator.name);
    protocol.Close();
    return Completed;
}

} // namespace Devices
