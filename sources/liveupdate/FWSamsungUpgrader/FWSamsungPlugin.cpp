#include "liveupdate/FWSamsungUpgrader/FWSamsungPlugin.h"

#include "liveupdate/FWSamsungUpgrader/FileTable.h"
#include "liveupdate/FWCommon/FirmwareReadJob.h"
#include "liveupdate/FirmwareJobs.h"

#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

#include <vector>

namespace FWSamsungUpgrader {

std::mutex FWSamsungPlugin::s_ThisMutex;
FWSamsungPlugin* FWSamsungPlugin::m_pThis = nullptr;

FWSamsungPlugin::FWSamsungPlugin()
{
    m_strManufacturer = L"Samsung";
    m_strComponentName = L"SamsungFirmwareUpdater.plugin";
    m_nUIMode = 1;
}

FWSamsungPlugin::~FWSamsungPlugin()
{
    std::lock_guard<std::mutex> lock(s_ThisMutex);
    if (m_pThis == this)
        m_pThis = nullptr;
}

bool FWSamsungPlugin::GetFWID(TString<wchar_t>& fwid)
{
    fwid.clear();
    if (m_pDevice && m_pDevice->GetParameters()) {
        FWCommon::FirmwareReadJobPtr job(new FWCommon::FirmwareReadJob(
            *m_pDevice->GetParameters(), Devices::ATCmdId::GetFirmwareRevision, "result"));
        if (LiveUpdateLib::RunFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Jobs)) {
            // Without the marker the modem gave no identity of this kind.
            const TString<wchar_t> text = Toolkit::UTF8::ToUNICODE(job->GetValue());
            const size_t marker = text.find(L"A307");
            if (marker != TString<wchar_t>::npos)
                fwid = text.substr(marker + 4);
        }
    }
    KX_LOG_INFO("GetFWID()=<" << fwid << ">");
    return !fwid.empty();
}

bool FWSamsungPlugin::CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state,
                                TString<wchar_t>& description, TString<wchar_t>& name, TString<wchar_t>& version,
                                unsigned long long& downloaded, unsigned long long& fileSize)
{
    bool result = false;
    state = LiveUpdateLib::NONE;
    description.clear();
    name.clear();
    version.clear();
    downloaded = 0;
    fileSize = 0;
    KX_LOG_INFO(">>> FWSamsungPlugin::CheckFile()");
    if (Toolkit::PathManager::FileExists(file) &&
        LiveUpdateLib::DescriptorsManager::Current()->LoadFirmwareDescriptor(file, "FWDescriptor", m_pDescriptor)) {
        TString<wchar_t> fwid;
        if (!GetFWID(fwid)) {
            KX_LOG_INFO("GetFWID failed");
        } else {
            result = CheckVersion(IDENTIFIER, fwid, TString<wchar_t>(), state, description, name, version, downloaded,
                                  fileSize);
            if (state != LiveUpdateLib::NONE && m_pDescriptor) {
                Toolkit::PathManager::AppendPath(m_strUpdateFile, m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
                result = true;
            }
        }
    }
    KX_LOG_INFO("<<< FWSamsungPlugin::CheckFile()=" << result << ", upgradeState=" << static_cast<int>(state));
    return result;
}

bool FWSamsungPlugin::Start()
{
    KX_LOG_INFO(">>> Launch firmware updater : " << m_strUpdateFile);
    SetProgressValues(LiveUpdateLib::PROGRESS_NONE, 0, 100, 0);
    {
        std::lock_guard<std::mutex> lock(s_ThisMutex);
        m_pThis = this;
    }
    TString<wchar_t> folder;
    const bool made = GetUniqueTempFolder(L"Samsung-", folder);
    bool result = false;
    if (!made) {
        SetProgressStatus(LiveUpdateLib::FAILED);
    } else {
        result = Flash(folder);
        if (!RemoveDirectory(folder))
            KX_LOG_INFO("Unable to remove directory \"" << folder << "\"");
    }
    {
        std::lock_guard<std::mutex> lock(s_ThisMutex);
        if (m_pThis == this)
            m_pThis = nullptr;
    }
    KX_LOG_INFO("<<< FWSamsungPlugin::Start()=" << result);
    return result;
}

bool FWSamsungPlugin::Flash(const TString<wchar_t>& folder)
{
    TString<wchar_t> package;
    int count = 0;
    if (!VerifyPackage(package) || !ExtractZipFileIntoDirectory(false, package, folder, count)) {
        KX_LOG_INFO("ExtractZipFileIntoDirectory failed:" << m_strUpdateFile << "," << folder);
        SetProgressStatus(LiveUpdateLib::FAILED);
        return false;
    }
    SetProgressStatus(LiveUpdateLib::EXTRACTED);
    std::vector<TString<wchar_t>> paths(m_pExtractedFiles.get(), m_pExtractedFiles.get() + count);
    FileTable table;
    if (!table.Fill(paths)) {
        KX_LOG_ERROR("Package of " << count << " files, or a path over " << FileTable::c_uMaxPathChars
                                   << " characters: more than the component takes");
        SetProgressStatus(LiveUpdateLib::FAILED);
        return false;
    }
    if (!LoadFirmwareUpgraderComponent(m_strComponentName)) {
        KX_LOG_INFO("LoadFirmwareUpgraderComponent failed:" << m_strComponentName);
        SetProgressStatus(LiveUpdateLib::FAILED);
        return false;
    }
    const int header = m_pfnHeaderVersion();
    if (header != c_nHeaderVersion) {
        KX_LOG_INFO("HeaderVersion() return invalid value:" << header);
        SetProgressStatus(LiveUpdateLib::FAILED);
        return false;
    }
    const int check = m_pfnCheck(0, table.Get());
    if (check != 3) {
        KX_LOG_INFO("Check()() return value:" << check);
        SetProgressStatus(check == 2 ? LiveUpdateLib::NO_FIRMWARE : LiveUpdateLib::FAILED);
        return false;
    }
    const int code = m_pfnUpdate(0, table.Get(), &FWSamsungPlugin::UpgradeProgress);
    KX_LOG_INFO("Update()=" << code);
    switch (code) {
    case 0:
        KX_LOG_INFO("UPDATE_SUCCESS");
        SetProgressStatus(LiveUpdateLib::UPGRADED);
        break;
    case 1:
        m_nManagmentPortsMode = 2;
        KX_LOG_INFO("UPDATE_SUCCESS_DEVICE_REBOOT");
        SetProgressStatus(LiveUpdateLib::UPGRADED_RESTART);
        break;
    case 2:
        KX_LOG_INFO("UPDATE_SUCCESS_OS_REBOOT");
        SetProgressStatus(LiveUpdateLib::UPGRADED);
        break;
    case 3:
        KX_LOG_INFO("UPDATE_ERROR");
        SetProgressStatus(LiveUpdateLib::FAILED);
        break;
    default:
        SetProgressStatus(LiveUpdateLib::FAILED);
        KX_LOG_INFO("Unknown update result:" << code);
        break;
    }
    // A failed flash is no success, whatever was called.
    return code >= 0 && code <= 2;
}

void FWSamsungPlugin::UpgradeProgress(int min, int max, int value, int step)
{
    std::lock_guard<std::mutex> lock(s_ThisMutex);
    FWSamsungPlugin* self = m_pThis;
    if (!self)
        return;
    LiveUpdateLib::ProgressStatus status = LiveUpdateLib::FAILED;
    if (step == 0 || step == 1)
        status = LiveUpdateLib::UPGRADING;
    else if (step == 2)
        status = value == max && value != 0 ? LiveUpdateLib::UPGRADED : LiveUpdateLib::UPGRADING;
    self->SetProgressValues(status, static_cast<unsigned long long>(static_cast<long long>(min)),
                            static_cast<unsigned long long>(static_cast<long long>(max)),
                            static_cast<unsigned long long>(static_cast<long long>(value)));
    KX_LOG_INFO("UpgradeProgress Min=" << min << ",Max=" << max << ",Value=" << value
                                       << ",Step=" << static_cast<int>(status));
}

} // namespace FWSamsungUpgrader
