#include "liveupdate/FWIceraUpgrader/FWIceraPlugin.h"

#include "liveupdate/Delays.h"
#include "liveupdate/FWCommon/FirmwareReadJob.h"
#include "liveupdate/FWCommon/IceraLibrary.h"
#include "liveupdate/FirmwareJobs.h"

#include "detection/PortManager.h"
#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/PrivateFolder.h"

#include <set>

namespace FWIceraUpgrader {

FWIceraPlugin::FWIceraPlugin()
{
    m_strManufacturer = L"Icera";
    m_strComponentName = L"IceraFirmwareUpdater.plugin";
    m_nUIMode = 1;
    m_nManagmentPortsMode = 2;
}

FWIceraPlugin::~FWIceraPlugin()
{
    m_pUpdater = Toolkit::smart_ptr<UpdaterThread, Toolkit::smart_ptr_policy>();
}

bool FWIceraPlugin::GetFWID(TString<wchar_t>& fwid)
{
    fwid.clear();
    if (!m_pDevice || !m_pDevice->GetParameters())
        return false;
    FWCommon::FirmwareReadJobPtr job(new FWCommon::FirmwareReadJob(
        *m_pDevice->GetParameters(), Devices::ATCmdId::GetFirmwareRevision, "version"));
    if (!LiveUpdateLib::RunFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Jobs))
        return false;
    for (wchar_t c : Toolkit::UTF8::ToUNICODE(job->GetValue()))
        if (c != L'.')
            fwid += c;
    KX_LOG_INFO("rep_ati=" << fwid);
    return !fwid.empty();
}

bool FWIceraPlugin::GetExtFWID(TString<char>& info)
{
    info.clear();
    if (!m_pDevice || !m_pDevice->GetParameters())
        return false;
    FWCommon::FirmwareReadJobPtr job(new FWCommon::FirmwareReadJob(
        *m_pDevice->GetParameters(), Devices::ATCmdId::GetFirmwareExtendedInformation, TString<char>()));
    if (!LiveUpdateLib::RunFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Jobs))
        return false;
    for (const TString<char>& line : job->GetLines())
        info += line + "\r\n";
    KX_LOG_INFO("rep_ifwr=" << info);
    return !info.empty();
}

bool FWIceraPlugin::GetPort()
{
    m_strPort.clear();
    auto table = Toolkit::Instance<Detection::PortManager>();
    if (!m_pDevice || !table)
        return false;
    std::set<unsigned short> ports;
    m_pDevice->GetPortsList(ports);
    for (unsigned short number : ports) {
        Detection::PortLock record(*table, number);
        if (record.Get() && (record->info.features & 0x200)) {
            m_strPort = Toolkit::UTF8::ToUTF8(record->status.nodePath);
            break;
        }
    }
    return !m_strPort.empty();
}

bool FWIceraPlugin::CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state,
                              TString<wchar_t>& description, TString<wchar_t>& name, TString<wchar_t>& version,
                              unsigned long long& downloaded, unsigned long long& fileSize)
{
    m_strRevisionInfo.clear();
    m_strPort.clear();
    bool result = false;
    state = LiveUpdateLib::NONE;
    description.clear();
    name.clear();
    version.clear();
    downloaded = 0;
    fileSize = 0;
    KX_LOG_INFO(">>> FWIceraPlugin::CheckFile( " << file << " )");
    TString<wchar_t> fwid;
    if (!Toolkit::PathManager::FileExists(file) ||
        !LiveUpdateLib::DescriptorsManager::Current()->LoadFirmwareDescriptor(file, "FWDescriptor", m_pDescriptor)) {
        result = false;
    } else if (!GetFWID(fwid)) {
        KX_LOG_INFO("GetFWID failed");
    } else if (!GetExtFWID(m_strRevisionInfo)) {
        KX_LOG_ERROR("Failed when getting firmware revision");
    } else {
        result = CheckVersion(REVISION, fwid, TString<wchar_t>(), state, description, name, version, downloaded,
                              fileSize);
        if (state != LiveUpdateLib::NONE && m_pDescriptor) {
            Toolkit::PathManager::AppendPath(m_strPackage, m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
            // An update that no port can carry is a failed check.
            result = GetPort();
        }
    }
    KX_LOG_INFO("<<< FWIceraPlugin::CheckFile()=" << result << ", upgradeState=" << static_cast<int>(state));
    return result;
}

TString<char> FWIceraPlugin::GetFirmwareFiles(const TString<wchar_t>& folder)
{
    return FWCommon::IceraCandidates(folder);
}

bool FWIceraPlugin::CheckFirmwareVersion(const TString<char>& files, TString<char>& toFlash)
{
    toFlash.clear();
    bool result = false;
    if (!m_pComponent || !m_pComponent->GetSymbol(L"CheckFirmwareVersion")) {
        KX_LOG_INFO("CheckFirmwareVersion function no found");
    } else if (m_strRevisionInfo.empty()) {
        KX_LOG_ERROR("Revision string empty");
    } else {
        KX_LOG_INFO("CheckFirmwareVersion: rev=" << m_strRevisionInfo << "files=" << files);
        FWCommon::IceraChooseFirmware(*m_pComponent, m_strRevisionInfo, files, toFlash);
        result = !toFlash.empty();
    }
    KX_LOG_INFO("<<< FWIceraPlugin::CheckFirmwareVersion()=" << result);
    return result;
}

bool FWIceraPlugin::Start()
{
    KX_LOG_INFO(">>> Launch firmware updater : " << m_strPackage);
    SetProgressValues(LiveUpdateLib::PROGRESS_NONE, 0, 100, 0);
    TString<wchar_t> folder;
    if (!GetUniqueTempFolder(L"Icera-", folder)) {
        SetProgressStatus(LiveUpdateLib::FAILED);
    } else {
        Flash(folder);
        // The updater is done with the files: Flash waited for its thread.
        if (!RemoveDirectory(folder))
            KX_LOG_INFO("Unable to remove directory \"" << folder << "\"");
    }
    const bool result = GetProgressStatus() == LiveUpdateLib::UPGRADED_RESTART;
    KX_LOG_INFO("<<< FWIceraPlugin::Start()=" << result);
    return result;
}

void FWIceraPlugin::Flash(const TString<wchar_t>& folder)
{
    TString<wchar_t> package;
    int count = 0;
    if (!VerifyPackage(package) || !ExtractZipFileIntoDirectory(false, package, folder, count)) {
        KX_LOG_INFO("ExtractZipFileIntoDirectory failed:" << m_strPackage << "," << folder);
        SetProgressStatus(LiveUpdateLib::FAILED);
        return;
    }
    SetProgressStatus(LiveUpdateLib::EXTRACTED);
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    TString<wchar_t> library;
    Toolkit::PathManager::AppendPath(library, paths ? paths->m_strPluginsPath : TString<wchar_t>(), m_strComponentName);
    if (!Toolkit::PrivateFolder::IsFile(library)) {
        KX_LOG_INFO("LoadFirmwareUpgraderComponent failed:" << library << " not found");
        SetProgressStatus(LiveUpdateLib::FAILED);
        return;
    }
    m_pComponent = Toolkit::smart_ptr<Toolkit::DynamicLibrary, Toolkit::smart_ptr_policy>(new Toolkit::DynamicLibrary(library));
    TString<char> toFlash;
    if (!CheckFirmwareVersion(GetFirmwareFiles(folder), toFlash)) {
        SetProgressStatus(LiveUpdateLib::NO_FIRMWARE);
        KX_LOG_INFO("CheckFirmwareVersion failed");
        return;
    }
    m_pUpdater = Toolkit::smart_ptr<UpdaterThread, Toolkit::smart_ptr_policy>(new UpdaterThread(toFlash, m_strPort, m_pComponent));
    m_pUpdater->Start();
    const unsigned int poll = LiveUpdateLib::Delays::Get().flashPoll;
    int step = 1;
    while (m_pUpdater->IsRunning() && step != 0) {
        step = 1;
        int value = 0;
        // Woken at once when the updater returns.
        m_pUpdater->WaitFor(poll);
        if (!m_pUpdater->GetProgress(step, value)) {
            KX_LOG_INFO("GetProgress() failed");
            step = 1;
            continue;
        }
        SetProgressValue(static_cast<unsigned long long>(value < 0 ? 0 : value));
        KX_LOG_INFO("UpdaterThread step:" << step << ", value=" << value);
        if (step >= 1 && step <= 4)
            SetProgressStatus(LiveUpdateLib::UPGRADING);
        else if (step == 5)
            SetProgressStatus(LiveUpdateLib::UPGRADED_RESTART);
        else if (step == 0)
            SetProgressStatus(LiveUpdateLib::FAILED);
    }
    // The unpacked files are the updater's until it returns.
    m_pUpdater->Wait();
    if (GetProgressValue() >= 100) {
        SetProgressStatus(LiveUpdateLib::UPGRADED_RESTART);
    } else {
        KX_LOG_INFO("Progress() incomplete");
        SetProgressStatus(LiveUpdateLib::FAILED);
    }
}

} // namespace FWIceraUpgrader
