#include "liveupdate/FWCommon/FirmwareReadJob.h"

#include "comcore/ATProtocol.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"

namespace FWCommon {

FirmwareReadJob::FirmwareReadJob(const Devices::Parameters& parameters, Devices::ATCmdId command,
                                 const TString<char>& group)
    : Devices::ATCommunicationJob(parameters.GetCommunicationSettings(), 0), m_Commands(parameters.GetATCmdSettings()),
      m_eCommand(command), m_strGroup(group)
{
}

bool FirmwareReadJob::Read()
{
    if (!m_pATProtocol->Open()) {
        KX_LOG_ERROR("Unable to open ATProtocol");
        return false;
    }
    Devices::ATCommandPtr command = m_Commands.GetCommand(m_eCommand);
    if (command) {
        const bool sent = m_pATProtocol->SendCommand(*command);
        if (m_strGroup.empty()) {
            for (const auto& reply : command->replies)
                if (reply)
                    m_Lines.push_back(reply->GetLine());
        } else if (sent && !command->replies.empty() && command->replies.front()) {
            TString<char> value;
            if (command->replies.front()->GetParam(m_strGroup, value))
                m_strValue = value;
        }
    }
    m_pATProtocol->Close();
    return true;
}

} // namespace FWCommon
