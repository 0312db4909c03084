#include "UI/plugins/firmwareupgrade/UpdaterOperation.h"

#include "UI/plugins/firmwareupgrade/CheckFirmwareAvailableOperation.h"
#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "device/configuration/CommunicationSettings.h"
#include "liveupdate/FWCommon/IceraLibrary.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <chrono>

namespace UIFirmwareUpgrade {

namespace {

void SendError(int code)
{
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->SendProgressError(code);
}

} // namespace

std::atomic<unsigned int> UpdaterOperation::s_uPortHoldMs(UpdaterOperation::c_uPortHoldMs);

UpdaterOperationPtr UpdaterOperation::Create(const Devices::DevicePtr& device, const TString<char>& file)
{
    if (!device || !device->GetParameters())
        return UpdaterOperationPtr();
    return UpdaterOperationPtr(new UpdaterOperation(device->GetParameters(), file));
}

UpdaterOperation::UpdaterOperation(const Devices::ParametersPtr& parameters, const TString<char>& file)
    : Devices::CommunicationJob(0), m_strFirmwareFile(file), m_nPort(PortWithChannel), m_PortReleased(true, false),
      m_pParameters(parameters),
      m_pATProtocol(new ComCore::ATProtocol(parameters->GetCommunicationSettings().m_pATProtocolConfiguration)),
      m_pDialupProtocol(new ComCore::DialupProtocol)
{
    m_pProtocol = m_pATProtocol;
    m_pDialupProtocol->lowerChannel = m_pATProtocol;
    Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy> library(
        new Toolkit::DynamicLibrary(VendorLibraryPath()));
    if (library->IsLoaded())
        m_pLibrary = library;
}

UpdaterOperation::~UpdaterOperation() {}

void UpdaterOperation::EnableLog()
{
    if (m_pLibrary)
        FWCommon::IceraEnableLog(*m_pLibrary);
}

void UpdaterOperation::GetProgress(int& step, int& percent)
{
    if (!m_pLibrary) {
        KX_LOG_ERROR("Unable to Load firmware.plugin");
        SendError(FirmwareControler::c_nErrorNotQueued);
        return;
    }
    FWCommon::IceraProgress(*m_pLibrary, step, percent);
}

void UpdaterOperation::ReleasePort()
{
    m_nPort = PortReleased;
    m_PortReleased.Signal();
}

void UpdaterOperation::OnOperationCanceledRequested()
{
    // The channel goes (the modem was unplugged, or detection stops for a
    // close): nobody is left to acknowledge the outcome.
    ReleasePort();
}

void UpdaterOperation::SetPortHoldBound(unsigned int ms)
{
    s_uPortHoldMs = ms;
}

void UpdaterOperation::WaitForPortRelease()
{
    const unsigned int bound = s_uPortHoldMs;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound);
    while (m_nPort == PortHeld) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            KX_LOG_WARNING("The flash's outcome was not acknowledged within " << bound / 1000
                                                                              << " s: the port goes back to AT use");
            return;
        }
        m_PortReleased.Wait(static_cast<unsigned int>(left));
    }
}

void UpdaterOperation::DoOperation()
{
    if (!m_pLibrary) {
        KX_LOG_ERROR("Unable to Load firmware.plugin");
        SendError(FirmwareControler::c_nErrorNotQueued);
        return;
    }
    // Closes the job's AT protocol and with it the port, which the vendor
    // then opens itself.
    if (!m_pDialupProtocol->Open()) {
        KX_LOG_ERROR("Unable to open DialupProtocol Firmware Updater");
        SendError(FirmwareControler::c_nErrorNotQueued);
        return;
    }
    int withChannel = PortWithChannel;
    m_nPort.compare_exchange_strong(withChannel, PortHeld);
    EnableLog();
    const TString<char> port = m_pSlot ? Toolkit::UTF8::ToUTF8(m_pSlot->m_strDevicePath) : TString<char>();
    int result = 0;
    FWCommon::IceraRunUpdater(*m_pLibrary, m_strFirmwareFile, port, result);
    KX_LOG_INFO("Firmware updater returned " << result);
    if (result == c_nFlashed) {
        if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
            controler->SendProgressEnd();
    } else {
        SendError(result);
    }
    // The modem restarts after a flash: the AT channel gets the port back
    // only once the screen no longer shows the flash's outcome (or nobody
    // can acknowledge it any more).
    WaitForPortRelease();
    m_pDialupProtocol->Close();
}

} // namespace UIFirmwareUpgrade
