#include "sms/SmsAdapterLib/ATSmsOperation.h"

#include "toolkit/core/ILogger.h"

namespace Messages {

const TString<char> OperationStrings::c_strMemory("mem");
const TString<char> OperationStrings::c_strMax("max");
const TString<char> OperationStrings::c_strUsed("used");
const TString<char> OperationStrings::c_strId("id");
const TString<char> OperationStrings::c_strStatus("status");
const TString<char> OperationStrings::c_strData("data");
const TString<char> OperationStrings::c_strLength("len");

ATSmsOperation::ATSmsOperation(SmsDeviceAdapter& adapter, const Devices::Parameters& parameters, unsigned int period)
    : SmsDeviceAdapterOperation(adapter, period), m_Parameters(parameters),
      m_pATProtocol(new ComCore::ATProtocol(parameters.GetCommunicationSettings().m_pATProtocolConfiguration))
{
    m_pProtocol = m_pATProtocol;
}

ATCommandPtr ATSmsOperation::Fetch(Devices::ATCmdId id) const
{
    return m_Parameters.GetATCmdSettings().GetCommand(id);
}

bool ATSmsOperation::Send(const ATCommandPtr& command)
{
    return command && m_pATProtocol->SendCommand(*command);
}

bool ATSmsOperation::WasSilent() const
{
    return m_pATProtocol->error.code == ComCore::ComErrorProtocolIO;
}

bool ATSmsOperation::Group(const ATCommandPtr& command, const TString<char>& name, TString<char>& value)
{
    if (!command || command->replies.empty() || !command->replies.front())
        return false;
    ComCore::ATReply& first = *command->replies.front();
    if (!first.match && !first.IsReplyMatching())
        return false;
    return first.GetParam(name, value);
}

unsigned long long ATSmsOperation::Number(const ATCommandPtr& command, const TString<char>& name,
                                          unsigned long long absent)
{
    TString<char> text;
    unsigned long long value = 0;
    if (!Group(command, name, text) || !detail::ReadDecimal(text, value))
        return absent;
    return value;
}

std::vector<detail::LineGroups> ATSmsOperation::Lines(const ATCommandPtr& command)
{
    static const TString<char> names[] = {OperationStrings::c_strStatus, OperationStrings::c_strId,
                                          OperationStrings::c_strData};
    std::vector<detail::LineGroups> lines;
    if (!command)
        return lines;
    for (const ComCore::ATCommand::ATReplyPtr& reply : command->replies) {
        detail::LineGroups groups;
        if (reply && (reply->match || reply->IsReplyMatching()) && reply->match->m_Count >= 0) {
            for (const TString<char>& name : names) {
                TString<char> value;
                if (reply->GetParam(name, value))
                    groups[name] = value;
            }
        }
        lines.push_back(groups);
    }
    return lines;
}

const TString<char>& ATSmsOperation::StorageName(PduMemory memory) const
{
    const Devices::DeviceSettings& device = m_Parameters.GetDeviceSettings();
    return memory == SimMemory ? device.m_strSimMem : device.m_strDeviceMem;
}

unsigned int ATSmsOperation::FirstIndex(PduMemory memory) const
{
    const Devices::MessagesSettings& messages = m_Parameters.GetMessagesSettings();
    return memory == SimMemory ? messages.m_uSmsSimBaseIndex : messages.m_uSmsDeviceBaseIndex;
}

unsigned int ATSmsOperation::Bounded(unsigned long long count, PduMemory memory, const char* what) const
{
    bool cut = false;
    const unsigned int bounded = detail::BoundSlots(count, cut);
    if (cut)
        KX_LOG_WARNING("Memory " << static_cast<unsigned int>(memory) << " reports " << what << " " << count
                                 << ": only " << bounded << " slots are used");
    return bounded;
}

void ATSmsOperation::SetResultFromState()
{
    m_eResult = Data::ResultOfEndState(m_eState, m_eResult);
}

} // namespace Messages
