#include "liveupdate/FWVardoSTEUpgrader/FirmwareUpgradeOperation.h"

#include "liveupdate/FWVardoSTEUpgrader/VardoReplies.h"
#include "liveupdate/Delays.h"

#include "comcore/ATProtocol.h"
#include "device/Device.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

namespace FWVardoSTEUpgrader {

namespace {

const char* TextOf(FirmwareUpgradeOperation::UpgradeOperation operation)
{
    switch (operation) {
    case FirmwareUpgradeOperation::OperationMountPartition: return "AT*EFOTAM=1";
    case FirmwareUpgradeOperation::OperationUnMountPartition: return "AT*EFOTAM=0";
    case FirmwareUpgradeOperation::OperationRequestInit: return "AT*EFREQ=1";
    case FirmwareUpgradeOperation::OperationReboot: return "AT*ESMODE=0";
    default: return nullptr;
    }
}

// Any reply lines up to the final result code; 50 ms to write.
ComCore::ATCommand Command(const char* text)
{
    return ComCore::ATCommand(text, "", 0, 50, true, true, true, false);
}

} // namespace

FirmwareUpgradeOperation::FirmwareUpgradeOperation(Toolkit::smart_ptr<Devices::Device, Toolkit::smart_ptr_policy> device,
                                                   UpgradeOperation operation)
    : Devices::ATCommunicationJob(device->GetParameters()->GetCommunicationSettings(), 0),
      m_eUpgradeOperation(operation), m_bResult(false), m_nProgress(50)
{
}

TString<wchar_t> FirmwareUpgradeOperation::GetPortNode() const
{
    std::lock_guard<std::mutex> lock(m_NodeMutex);
    return m_strPortNode;
}

bool FirmwareUpgradeOperation::Send(const char* text)
{
    ComCore::ATCommand command = Command(text);
    return m_pATProtocol->SendCommand(command);
}

void FirmwareUpgradeOperation::DoOperation()
{
    if (GetSlot()) {
        std::lock_guard<std::mutex> lock(m_NodeMutex);
        m_strPortNode = GetSlot()->m_strDevicePath;
    }
    if (!m_pATProtocol->Open()) {
        KX_LOG_ERROR("Unable to open ATProtocol");
        return;
    }
    if (m_eUpgradeOperation == OperationStartUpdate) {
        Flash();
    } else if (const char* text = TextOf(m_eUpgradeOperation)) {
        m_bResult = Send(text);
    }
    m_pATProtocol->Close();
}

void FirmwareUpgradeOperation::Flash()
{
    if (!Send("AT*EFLASH")) {
        KX_LOG_INFO("SendCommand(AT*EFLASH) failed");
        return;
    }
    const LiveUpdateLib::Delays delays = LiveUpdateLib::Delays::Get();
    const unsigned int start = Toolkit::GetTickCount();
    unsigned int failures = 0;
    for (;;) {
        Toolkit::Thread::Sleep(delays.flashPoll);
        ComCore::ATCommand poll = Command("AT*EFOTAT?");
        if (!m_pATProtocol->SendCommand(poll)) {
            if (++failures >= 3)
                break;
        } else if (!poll.replies.empty() && poll.replies.front()) {
            const FlashState state = ReadFlashState(poll.replies.front()->GetLine());
            if (state == FlashState::Ended)
                break;
            if (state != FlashState::Unknown)
                m_nProgress = PercentOf(state);
        }
        if (Toolkit::GetTickCount() - start > delays.updateSilence) {
            KX_LOG_INFO("Update Timeout !!!! (" << delays.updateSilence / 1000 << ")");
            break;
        }
        if (m_nProgress == 100)
            break;
    }
    m_bResult = m_nProgress == 100;
}

} // namespace FWVardoSTEUpgrader
