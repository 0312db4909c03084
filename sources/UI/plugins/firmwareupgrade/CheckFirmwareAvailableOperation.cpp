#include "UI/plugins/firmwareupgrade/CheckFirmwareAvailableOperation.h"

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "liveupdate/FWCommon/IceraLibrary.h"
#include "toolkit/core/DynamicLibrary.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace UIFirmwareUpgrade {

namespace {

void SendNoFirmware()
{
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->SendNoFirmwareAvailable();
}

} // namespace

TString<wchar_t> FirmwareFolder()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths)
        return TString<wchar_t>();
    TString<wchar_t> folder;
    Toolkit::PathManager::AppendPath(folder, paths->m_strApplicationRessourcesPath, L"firmwares");
    return folder + paths->m_strPathSeparator;
}

TString<wchar_t> VendorLibraryPath()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, paths ? paths->m_strPluginsPath : TString<wchar_t>(),
                                     L"icerafirmware.plugin");
    return path;
}

Devices::CommunicationJobPtr CheckFirmwareAvailableOperation::Create(const Devices::DevicePtr& device)
{
    if (!device || !device->GetParameters())
        return Devices::CommunicationJobPtr();
    return Devices::CommunicationJobPtr(new CheckFirmwareAvailableOperation(device->GetParameters()));
}

CheckFirmwareAvailableOperation::CheckFirmwareAvailableOperation(const Devices::ParametersPtr& parameters)
    : FWCommon::FirmwareReadJob(*parameters, Devices::ATCmdId::GetFirmwareExtendedInformation, TString<char>()),
      m_pParameters(parameters)
{
}

void CheckFirmwareAvailableOperation::DoOperation()
{
    // A model without the command, or a modem that does not answer, still
    // gets its candidates with the identity it gave (maybe none).
    if (!Read()) {
        SendNoFirmware();
        return;
    }
    TString<char> identity;
    for (const TString<char>& line : GetLines())
        identity += line + "\r\n";
    const TString<char> candidates = FWCommon::IceraCandidates(FirmwareFolder());
    if (candidates.empty()) {
        SendNoFirmware();
        return;
    }
    Toolkit::DynamicLibrary library(VendorLibraryPath());
    KX_LOG_INFO("Checking firmware files: " << candidates);
    TString<char> chosen;
    FWCommon::IceraChooseFirmware(library, identity, candidates, chosen);
    FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>();
    if (chosen.empty()) {
        KX_LOG_INFO("No suitable firmware file found for current device");
        if (controler)
            controler->SendNoFirmwareAvailable();
    } else {
        KX_LOG_INFO("Suitable firmware file found for current device");
        if (controler)
            controler->SendFirmwareAvailable(chosen);
    }
}

} // namespace UIFirmwareUpgrade
