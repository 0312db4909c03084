#include "sms/SmsAdapterLib/ATSmsMonitoring.h"

#include "sms/SmsAdapterLib/ATSmsImport.h"
#include "sms/SmsAdapterLib/SmsATAdapter.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/data/regExp/RegExpException.h"

namespace Messages {

using Devices::ATCmdId;

ATSmsEnableReceivedSmsMonitoring::ATSmsEnableReceivedSmsMonitoring(SmsDeviceAdapter& adapter,
                                                                   const Devices::Parameters& parameters, bool enable)
    : ATSmsOperation(adapter, parameters), m_bEnable(enable)
{
}

void ATSmsEnableReceivedSmsMonitoring::DoOperation()
{
    ATCommandPtr command = Fetch(m_bEnable ? ATCmdId::EnableUnsolicitedSmsEvents : ATCmdId::DisableUnsolicitedSmsEvents);
    if (!command) {
        m_eResult = Data::DataNotConfigured;
        return;
    }
    if (!Open()) {
        m_eResult = Data::DataCommandFailed;
        return;
    }
    if (Send(command)) {
        m_eState = Data::ProgressSucceeded;
        m_eResult = Data::DataOk;
    } else {
        m_eResult = Data::DataCommandFailed;
    }
    Close();
}

TString<char> BareToken(const TString<char>& configured)
{
    static const TString<char> prefixes("+^%*_$");
    if (!configured.empty() && prefixes.find(configured[0]) != TString<char>::npos)
        return TString<char>(configured.substr(1));
    return configured;
}

bool IndicationPattern::Arm(const TString<char>& expression, const char* setting)
{
    Toolkit::smart_ptr<Toolkit::RegExp> compiled(new Toolkit::RegExp(expression));
    bool ok = false;
    try {
        Toolkit::MatchResultPtr probe = compiled->Match(TString<char>());
        ok = probe && probe->m_Error == nullptr;
    } catch (Toolkit::RegExpExceptionPtr&) {
        ok = false;
    }
    if (!ok) {
        KX_LOG_ERROR("The expression of \"" << setting << "\" does not compile: monitoring stays off");
        compiled = Toolkit::smart_ptr<Toolkit::RegExp>();
    }
    Toolkit::MutexLocker lock(m_Lock);
    m_pExpression = compiled;
    return ok;
}

bool IndicationPattern::Match(const TString<char>& text, detail::LineGroups& groups, const TString<char>* names,
                              size_t count) const
{
    Toolkit::smart_ptr<Toolkit::RegExp> expression;
    {
        Toolkit::MutexLocker lock(m_Lock);
        expression = m_pExpression;
    }
    if (!expression)
        return false;
    ComCore::ATReply reply(expression, text);
    if (!reply.IsReplyMatching())
        return false;
    for (size_t i = 0; i < count; ++i) {
        TString<char> value;
        if (reply.GetParam(names[i], value))
            groups[names[i]] = value;
    }
    return true;
}

ATSmsReceivedProtocolEvent::ATSmsReceivedProtocolEvent(Devices::Device& device, const Devices::Parameters& parameters,
                                                       AdapterLinkPtr link)
    : Devices::ProtocolUnsolicitedReplyEventHandler(BareToken(parameters.GetMessagesSettings().m_strATSmsReceivedTk)),
      m_Device(device), m_Parameters(parameters), m_pLink(link)
{
}

bool ATSmsReceivedProtocolEvent::Arm()
{
    return m_Pattern.Arm(m_Parameters.GetMessagesSettings().m_strATSmsReceivedExp, "ATSmsReceivedExp");
}

void ATSmsReceivedProtocolEvent::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    if (reply.GetLines().empty())
        return;
    static const TString<char> names[] = {OperationStrings::c_strMemory, OperationStrings::c_strId};
    detail::LineGroups groups;
    if (!m_Pattern.Match(reply.GetLines().front(), groups, names, 2) || !groups.count(OperationStrings::c_strMemory) ||
        !groups.count(OperationStrings::c_strId)) {
        KX_LOG_AS(Toolkit::LogWarning, "DoEvent", "Error while parsing SMS received event");
        return;
    }
    const Devices::DeviceSettings& settings = m_Parameters.GetDeviceSettings();
    const TString<char>& storage = groups[OperationStrings::c_strMemory];
    PduMemory memory = NoMemory;
    if (storage == settings.m_strSimMem)
        memory = SimMemory;
    else if (storage == settings.m_strDeviceMem)
        memory = DeviceMemory;
    const unsigned long long number = detail::DecimalOrZero(groups[OperationStrings::c_strId]);
    const unsigned int index = number > 0xFFFFFFFFULL ? 0 : static_cast<unsigned int>(number);

    Toolkit::MutexLocker lock(m_pLink->m_Lock);
    SmsATAdapter* adapter = m_pLink->m_pAdapter;
    if (!adapter)
        return;
    SmsDeviceAdapterOperationPtr job(new ATSmsImportReceived(*adapter, m_Parameters, memory, index));
    if (!adapter->QueueOperation(job, true))
        KX_LOG_AS(Toolkit::LogWarning, "DoEvent",
                  "SMS retrieval operation has not been added on " << m_Device.GetModel().c_str()
                                                                    << " features : " << m_Device.GetFeatures());
}

ATSmsAckReceivedProtocolEvent::ATSmsAckReceivedProtocolEvent(Devices::Device& device,
                                                             const Devices::Parameters& parameters, AdapterLinkPtr link)
    : Devices::ProtocolUnsolicitedReplyEventHandler(BareToken(parameters.GetMessagesSettings().m_strATSmsAckReceivedTk)),
      m_Device(device), m_Parameters(parameters), m_pLink(link)
{
}

bool ATSmsAckReceivedProtocolEvent::Arm()
{
    return m_Pattern.Arm(m_Parameters.GetMessagesSettings().m_strATSmsAckReceivedExp, "ATSmsAckReceivedExp");
}

void ATSmsAckReceivedProtocolEvent::DoEvent(const ComCore::UnsolicitedReply& reply)
{
    if (reply.GetLines().empty())
        return;
    TString<char> joined;
    for (const TString<char>& line : reply.GetLines())
        joined += line + " ";
    static const TString<char> names[] = {OperationStrings::c_strData};
    detail::LineGroups groups;
    if (!m_Pattern.Match(joined, groups, names, 1) || !groups.count(OperationStrings::c_strData)) {
        KX_LOG_AS(Toolkit::LogWarning, "DoEvent", "Error while parsing SMS ACK received event");
        return;
    }
    SmsAckPtr ack = SmsAck::Create(groups[OperationStrings::c_strData]);
    Toolkit::MutexLocker lock(m_pLink->m_Lock);
    if (SmsATAdapter* adapter = m_pLink->m_pAdapter)
        adapter->SendSmsAckReceived(ack);
}

} // namespace Messages
