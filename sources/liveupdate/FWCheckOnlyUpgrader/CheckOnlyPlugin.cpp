#include "liveupdate/FWCheckOnlyUpgrader/CheckOnlyPlugin.h"

#include "liveupdate/FWCheckOnlyUpgrader/FirmwareIdentity.h"
#include "liveupdate/FWCommon/FirmwareReadJob.h"
#include "liveupdate/FirmwareJobs.h"

#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"

namespace FWCheckOnlyUpgrader {

using LiveUpdateLib::FWPlugin;

const Vendor Vendor::Sierra = {L"Sierra", true, 0, FWPlugin::VERSION, "FWSierraPlugin", false};
const Vendor Vendor::Huawei = {L"Huawei", false, L'.', FWPlugin::VERSION, "FWHuaweiPlugin", false};
const Vendor Vendor::LGE = {L"LGE", false, L'V', FWPlugin::TEXT, "FWLGEPlugin", true};

CheckOnlyPlugin::CheckOnlyPlugin(const Vendor& vendor) : m_Vendor(vendor)
{
    m_strManufacturer = vendor.manufacturer;
}

bool CheckOnlyPlugin::Start()
{
    KX_LOG_INFO("Launch firmware updater : " << m_strUpdateFile);
    KX_LOG_INFO(m_Vendor.className << "::Start()=" << 0);
    return false;
}

bool CheckOnlyPlugin::CheckFile(TString<wchar_t> file, LiveUpdateLib::UpgradeState& state,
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
    if (!m_Vendor.logsEmptyIdentity)
        KX_LOG_INFO(">>> " << m_Vendor.className << "::CheckFile()");
    if (Toolkit::PathManager::FileExists(file) &&
        LiveUpdateLib::DescriptorsManager::Current()->LoadFirmwareDescriptor(file, "FWDescriptor", m_pDescriptor)) {
        TString<wchar_t> fwid, btid;
        if (!GetFWID(fwid)) {
            KX_LOG_INFO("GetFWID failed");
        } else {
            if (m_Vendor.asksModem && !GetBTID(btid)) {
                KX_LOG_INFO("GetBTID failed");
                btid.clear();
            }
            result = CheckVersion(m_Vendor.method, fwid, btid, state, description, name, version, downloaded, fileSize);
            if (state != LiveUpdateLib::NONE && m_pDescriptor) {
                Toolkit::PathManager::AppendPath(m_strUpdateFile, m_strDownloadDir, m_pDescriptor->FileRelativeUrl);
                result = true;
            }
        }
    }
    if (m_Vendor.logsEmptyIdentity)
        KX_LOG_INFO("<<< CheckFile()=" << result << ", upgradeState=" << static_cast<int>(state));
    else
        KX_LOG_INFO("<<< " << m_Vendor.className << "::CheckFile()=" << result
                           << ", upgradeState=" << static_cast<int>(state));
    return result;
}

bool CheckOnlyPlugin::GetFWID(TString<wchar_t>& fwid)
{
    fwid.clear();
    if (m_Vendor.asksModem)
        return AskModem(static_cast<int>(Devices::ATCmdId::GetFirmwareRevision), L"AP", "GetFWID()=<", fwid);
    if (!m_pDevice)
        return false;
    const TString<wchar_t> revision = m_pDevice->GetFirmwareRevision();
    if (revision.empty()) {
        if (m_Vendor.logsEmptyIdentity)
            KX_LOG_INFO("GetFWID()=<>");
        return false;
    }
    fwid = AfterFirst(revision, m_Vendor.separator);
    KX_LOG_INFO("GetFWID()=<" << fwid << ">");
    return !fwid.empty();
}

bool CheckOnlyPlugin::GetBTID(TString<wchar_t>& btid)
{
    btid.clear();
    return AskModem(static_cast<int>(Devices::ATCmdId::GetBootStrapRevision), L"BT", "GetBTID()=<", btid);
}

bool CheckOnlyPlugin::AskModem(int id, const wchar_t* marker, const char* logText, TString<wchar_t>& identity)
{
    if (!m_pDevice || !m_pDevice->GetParameters())
        return false;
    FWCommon::FirmwareReadJobPtr job(
        new FWCommon::FirmwareReadJob(*m_pDevice->GetParameters(), static_cast<Devices::ATCmdId>(id), "result"));
    if (!LiveUpdateLib::RunFirmwareJob(*m_pDevice, Devices::CommunicationJobPtr(job), m_Jobs))
        return false;
    const TString<wchar_t> text = Toolkit::UTF8::ToUNICODE(job->GetValue());
    if (text.empty())
        return false;
    identity = BetweenMAndMarker(text, marker);
    KX_LOG_INFO(logText << identity << ">");
    return !identity.empty();
}

} // namespace FWCheckOnlyUpgrader
